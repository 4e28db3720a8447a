/*
 * Appends events to tracking_events, flags them as synced in batches after upload, and prunes
 * synced ones by event_time.
 */
#include "core/database/dao/tracking_dao.h"

#include "core/database/dao/sql_list.h"

qint64 TrackingDao::insertEvent(const TrackingEventsTableCompanion &row)
{
    return m_db.insert(TrackingEventsTable::info(), row.columns());
}

std::optional<TrackingEventsTableData> TrackingDao::getEventById(qint64 id)
{
    return m_db.selectOne<TrackingEventsTableData>("SELECT * FROM tracking_events WHERE id = ?", {id});
}

void TrackingDao::markMultipleAsSynced(const std::vector<qint64> &ids)
{
    // Nothing runs for an empty list; n ids bind to n placeholders.
    if (ids.empty()) {
        return;
    }
    const std::string sql =
        "UPDATE tracking_events SET is_synced = 1 WHERE id IN (" + Sql::placeholders(ids.size()) + ")";
    m_db.execute(sql.c_str(), Sql::idArgs(ids));
}

int TrackingDao::deleteSyncedOlderThan(const QDateTime &cutoff)
{
    // Unsynced events are kept regardless of age.
    return m_db.execute("DELETE FROM tracking_events WHERE is_synced = 1 AND event_time < ?", {Sql::toSql(cutoff)});
}
