/*
 * Declares the event-log DAO. It has no failure counter, so events are only flagged as synced, and
 * it keeps a reference to an AppDatabase that must outlive it.
 */
#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/tracking_events_table.h"

#include <vector>

// Appends to and maintains "tracking_events", the event log.
class TrackingDao
{
public:
    explicit TrackingDao(AppDatabase &db)
        : m_db(db)
    {
    }

    qint64 insertEvent(const TrackingEventsTableCompanion &row);
    std::optional<TrackingEventsTableData> getEventById(qint64 id);
    void markMultipleAsSynced(const std::vector<qint64> &ids);
    int deleteSyncedOlderThan(const QDateTime &cutoff);

private:
    AppDatabase &m_db;
};
