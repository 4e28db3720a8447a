#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/sync_queue_table.h"

#include <vector>

// The durable queue of event payloads waiting for the server.
class SyncQueueDao
{
public:
    static constexpr int MaxRetries = 5;

    explicit SyncQueueDao(AppDatabase &db)
        : m_db(db)
    {
    }

    qint64 addToQueue(const SyncQueueTableCompanion &row);
    std::vector<SyncQueueTableData> getPendingItems();
    void markMultipleSynced(const std::vector<qint64> &ids);
    // Counts a failed attempt; the row is given up ("FAILED") at its fifth failure.
    void markFailed(qint64 id, const QString &error);
    int deleteSyncedOlderThan(const QDateTime &cutoff);

private:
    AppDatabase &m_db;
};
