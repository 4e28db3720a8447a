/*
 * Keeps the outbound queue in sync_queue, where sync_status goes from PENDING to SYNCED on
 * success, or to FAILED after MaxRetries failures. getPendingItems reads the oldest 50 PENDING
 * rows.
 */
#include "core/database/dao/sync_queue_dao.h"

#include "core/database/dao/sql_list.h"
#include "core/platform/clock.h"

qint64 SyncQueueDao::addToQueue(const SyncQueueTableCompanion &row)
{
    return m_db.insert(SyncQueueTable::info(), row.columns());
}

std::vector<SyncQueueTableData> SyncQueueDao::getPendingItems()
{
    // id breaks ties between rows queued within the same second.
    return m_db.select<SyncQueueTableData>(
        "SELECT * FROM sync_queue WHERE sync_status = 'PENDING' ORDER BY created_at ASC, id ASC LIMIT 50");
}

void SyncQueueDao::markMultipleSynced(const std::vector<qint64> &ids)
{
    if (ids.empty()) {
        return;
    }
    const std::string sql =
        "UPDATE sync_queue SET sync_status = 'SYNCED' WHERE id IN (" + Sql::placeholders(ids.size()) + ")";
    m_db.execute(sql.c_str(), Sql::idArgs(ids));
}

void SyncQueueDao::markFailed(qint64 id, const QString &error)
{
    const auto row = m_db.selectOne<SyncQueueTableData>("SELECT * FROM sync_queue WHERE id = ?", {id});
    if (!row) {
        throw DatabaseError("Sync queue row " + std::to_string(id) + " not found.");
    }
    // With MaxRetries 5, a row at retry_count 3 becomes 4 and stays PENDING, while one at 4
    // becomes 5 and turns FAILED, so getPendingItems never returns it again.
    const qint64 retries = row->retryCount + 1;
    m_db.execute("UPDATE sync_queue SET retry_count = ?, sync_status = ?, last_retry_at = ?, error_message = ? "
                 "WHERE id = ?",
                 {retries, retries < MaxRetries ? QStringLiteral("PENDING") : QStringLiteral("FAILED"),
                  Sql::toSql(m_db.clock().now()), error, id});
}

int SyncQueueDao::deleteSyncedOlderThan(const QDateTime &cutoff)
{
    // Only SYNCED rows are pruned; FAILED and PENDING ones are kept whatever their age.
    return m_db.execute("DELETE FROM sync_queue WHERE sync_status = 'SYNCED' AND created_at < ?",
                        {Sql::toSql(cutoff)});
}
