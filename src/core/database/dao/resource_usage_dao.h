/*
 * Declares the DAO over resource_usage; it keeps a reference to an AppDatabase that must outlive
 * it.
 */
#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/resource_usage_table.h"

#include <vector>

// Writes and maintains "resource_usage", the machine-load samples.
class ResourceUsageDao
{
public:
    explicit ResourceUsageDao(AppDatabase &db)
        : m_db(db)
    {
    }

    qint64 insertUsage(const ResourceUsageTableCompanion &row);
    // Oldest unsynced samples with fewer than 5 retries, at most 50.
    std::vector<ResourceUsageTableData> getPendingSyncUsage();
    void markMultipleAsSynced(const std::vector<qint64> &ids);
    void markSyncFailed(qint64 id, const QString &error);
    int deleteSyncedOlderThan(const QDateTime &cutoff);

private:
    AppDatabase &m_db;
};
