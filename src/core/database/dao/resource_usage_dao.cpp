/*
 * Stores machine-load samples and keeps their upload bookkeeping. getPendingSyncUsage hands out
 * the oldest 50 unsynced samples with fewer than 5 retries, and the caller then reports each batch
 * through markMultipleAsSynced or each failure through markSyncFailed.
 */
#include "core/database/dao/resource_usage_dao.h"

#include "core/database/dao/sql_list.h"

qint64 ResourceUsageDao::insertUsage(const ResourceUsageTableCompanion &row)
{
    return m_db.insert(ResourceUsageTable::info(), row.columns());
}

std::vector<ResourceUsageTableData> ResourceUsageDao::getPendingSyncUsage()
{
    return m_db.select<ResourceUsageTableData>(
        "SELECT * FROM resource_usage WHERE is_synced = 0 AND retry_count < 5 ORDER BY recorded_at ASC LIMIT 50");
}

void ResourceUsageDao::markMultipleAsSynced(const std::vector<qint64> &ids)
{
    // An empty id list returns before any SQL is built; otherwise n ids bind to n placeholders.
    if (ids.empty()) {
        return;
    }
    const std::string sql =
        "UPDATE resource_usage SET is_synced = 1 WHERE id IN (" + Sql::placeholders(ids.size()) + ")";
    m_db.execute(sql.c_str(), Sql::idArgs(ids));
}

void ResourceUsageDao::markSyncFailed(qint64 id, const QString &error)
{
    // The retry count is read first and written back plus one; once it reaches 5 the sample drops
    // out of getPendingSyncUsage and stays unsynced.
    const auto row = m_db.selectOne<ResourceUsageTableData>("SELECT * FROM resource_usage WHERE id = ?", {id});
    if (!row) {
        throw DatabaseError("Resource usage sample " + std::to_string(id) + " not found.");
    }
    m_db.execute("UPDATE resource_usage SET retry_count = ?, sync_error = ? WHERE id = ?",
                 {row->retryCount + 1, error, id});
}

int ResourceUsageDao::deleteSyncedOlderThan(const QDateTime &cutoff)
{
    return m_db.execute("DELETE FROM resource_usage WHERE is_synced = 1 AND recorded_at < ?", {Sql::toSql(cutoff)});
}
