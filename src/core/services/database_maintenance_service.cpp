/*
 * Runs retention cleanup over five tables, each through its DAO's deleteSyncedOlderThan with one
 * shared cut-off. The preferences hold the state that spans runs: the last cleanup time, the last
 * vacuum time and the count of rows deleted since that vacuum. maybeRunDailyCleanup gates
 * runCleanup. When rows were removed, runCleanup checkpoints the WAL and then calls maybeVacuum.
 */
#include "core/services/database_maintenance_service.h"

#include "core/database/app_database.h"
#include "core/database/dao/resource_usage_dao.h"
#include "core/database/dao/session_dao.h"
#include "core/database/dao/session_period_dao.h"
#include "core/database/dao/sync_queue_dao.h"
#include "core/database/dao/tracking_dao.h"
#include "core/platform/clock.h"
#include "core/storage/preference_service.h"
#include "core/utils/log_categories.h"

DatabaseMaintenanceService::DatabaseMaintenanceService(AppDatabase &db, PreferenceService &preferences,
                                                       const Clock &clock, ResourceUsageDao &resourceUsageDao,
                                                       TrackingDao &trackingDao, SyncQueueDao &syncQueueDao,
                                                       SessionPeriodDao &sessionPeriodDao, SessionDao &sessionDao)
    : m_db(db)
    , m_preferences(preferences)
    , m_clock(clock)
    , m_resourceUsageDao(resourceUsageDao)
    , m_trackingDao(trackingDao)
    , m_syncQueueDao(syncQueueDao)
    , m_sessionPeriodDao(sessionPeriodDao)
    , m_sessionDao(sessionDao)
{
}

void DatabaseMaintenanceService::maybeRunDailyCleanup()
{
    const auto last = m_preferences.getLastCleanupTime();
    // Spacing is measured from the end of the previous run, and with no recorded run the cleanup
    // goes ahead. Example: a run at 08:00 and a call at 03:00 the next day are 19 hours apart,
    // under 72,000 seconds, so the call is skipped.
    if (last && last->secsTo(m_clock.now()) < MinimumCleanupSpacingSeconds) {
        return;
    }
    runCleanup();
}

qint64 DatabaseMaintenanceService::runCleanup()
{
    // Guards against re-entry. The flag is cleared again even after a caught failure.
    if (m_running) {
        return 0;
    }
    m_running = true;
    qint64 total = 0;
    try {
        const int days = m_preferences.getRetentionDays();
        // E.g. a retention of 30 days puts the cut-off 2,592,000 seconds before now.
        const QDateTime cutoff = m_clock.now().addSecs(-qint64(days) * RetentionDaySeconds);
        qCInfo(lcDatabase).noquote() << QStringLiteral(
                                            "DatabaseMaintenanceService: cleanup start — retentionDays=%1 cutoff=%2.")
                                            .arg(days)
                                            .arg(PreferenceService::formatDateTime(cutoff));

        // Each table goes through safeDelete, so a failing table is logged and skipped without
        // stopping the others.
        total += safeDelete([&] { return m_syncQueueDao.deleteSyncedOlderThan(cutoff); }, QStringLiteral("sync_queue"));
        total += safeDelete([&] { return m_trackingDao.deleteSyncedOlderThan(cutoff); },
                            QStringLiteral("tracking_events"));
        total += safeDelete([&] { return m_resourceUsageDao.deleteSyncedOlderThan(cutoff); },
                            QStringLiteral("resource_usage"));
        total += safeDelete([&] { return m_sessionPeriodDao.deleteSyncedOlderThan(cutoff); },
                            QStringLiteral("session_periods"));
        total += safeDelete([&] { return m_sessionDao.deleteSyncedOlderThan(cutoff); }, QStringLiteral("sessions"));

        // Recorded only when no error escaped above. A failure in the preferences leaves the time
        // unchanged, so the next call tries again.
        m_preferences.setLastCleanupTime(m_clock.now());
        qCInfo(lcDatabase).noquote()
            << QStringLiteral("DatabaseMaintenanceService: cleanup done — %1 row(s) removed.").arg(total);

        // A run that removed nothing changes neither the WAL nor the vacuum counter.
        if (total > 0) {
            checkpointWal();
            // The counter adds up across runs: 3,000 rows now after 2,500 earlier gives 5,500.
            const qint64 counter = m_preferences.getRowsDeletedSinceVacuum() + total;
            m_preferences.setRowsDeletedSinceVacuum(counter);
            maybeVacuum(counter);
        }
    } catch (const std::exception &error) {
        qCCritical(lcDatabase).noquote() << "DatabaseMaintenanceService: cleanup failed —" << error.what();
    }
    m_running = false;
    return total;
}

qint64 DatabaseMaintenanceService::safeDelete(const std::function<int()> &deleteRows, const QString &table)
{
    try {
        // A count of zero or less is returned as it is, without a log line.
        const int count = deleteRows();
        if (count > 0) {
            qCInfo(lcDatabase).noquote()
                << QStringLiteral("DatabaseMaintenanceService: removed %1 old row(s) from %2.").arg(count).arg(table);
        }
        return count;
    } catch (const std::exception &error) {
        qCWarning(lcDatabase).noquote()
            << QStringLiteral("DatabaseMaintenanceService: retention cleanup of %1 failed — skipped.").arg(table)
            << error.what();
        return 0;
    }
}

void DatabaseMaintenanceService::checkpointWal()
{
    try {
        // TRUNCATE mode copies the log back into the database and shrinks the WAL file to zero
        // bytes.
        m_db.customStatement(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    } catch (const std::exception &error) {
        qCWarning(lcDatabase).noquote() << "DatabaseMaintenanceService: wal_checkpoint failed —" << error.what();
    }
}

void DatabaseMaintenanceService::maybeVacuum(qint64 rowsSinceLastVacuum)
{
    // With 5,500 rows the threshold of 5,000 is met. VACUUM then runs if no earlier one is
    // recorded or the last one was at least seven days ago.
    if (rowsSinceLastVacuum < VacuumRowThreshold) {
        return;
    }
    const auto last = m_preferences.getLastVacuumTime();
    if (last && last->secsTo(m_clock.now()) < MinimumVacuumSpacingSeconds) {
        return;
    }
    try {
        qCInfo(lcDatabase).noquote() << QStringLiteral(
                                            "DatabaseMaintenanceService: running VACUUM (%1 row(s) deleted since the "
                                            "last one).")
                                            .arg(rowsSinceLastVacuum);
        m_db.customStatement(QStringLiteral("VACUUM"));
        m_preferences.setLastVacuumTime(m_clock.now());
        // The time and the counter are reset only after VACUUM succeeds. A failure or a spacing
        // skip leaves the counter growing toward the next attempt.
        m_preferences.setRowsDeletedSinceVacuum(0);
        qCInfo(lcDatabase).noquote() << "DatabaseMaintenanceService: VACUUM done.";
    } catch (const std::exception &error) {
        qCWarning(lcDatabase).noquote() << "DatabaseMaintenanceService: VACUUM failed —" << error.what();
    }
}
