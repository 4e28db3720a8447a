#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class AppDatabase;
class Clock;
class PreferenceService;
class ResourceUsageDao;
class SessionDao;
class SessionPeriodDao;
class SyncQueueDao;
class TrackingDao;

// Keeps the local database from growing without bound: at most about once a day it deletes
// rows the server already has and that are older than the retention period, checkpoints, and
// now and then VACUUMs. It never deletes an unsynced row.
class DatabaseMaintenanceService
{
public:
    static constexpr qint64 MinimumCleanupSpacingSeconds = 20 * 3600;
    static constexpr qint64 RetentionDaySeconds = 86400;
    static constexpr qint64 VacuumRowThreshold = 5000;
    static constexpr qint64 MinimumVacuumSpacingSeconds = 7 * 86400;

    DatabaseMaintenanceService(AppDatabase &db, PreferenceService &preferences, const Clock &clock,
                               ResourceUsageDao &resourceUsageDao, TrackingDao &trackingDao,
                               SyncQueueDao &syncQueueDao, SessionPeriodDao &sessionPeriodDao,
                               SessionDao &sessionDao);

    // Runs a cleanup unless the last one ended less than 20 hours ago. Raises the
    // not-initialised error of the preferences.
    void maybeRunDailyCleanup();
    // Returns the number of rows removed; 0 when a cleanup is already running.
    qint64 runCleanup();

private:
    qint64 safeDelete(const std::function<int()> &deleteRows, const QString &table);
    void checkpointWal();
    void maybeVacuum(qint64 rowsSinceLastVacuum);

    AppDatabase &m_db;
    PreferenceService &m_preferences;
    const Clock &m_clock;
    ResourceUsageDao &m_resourceUsageDao;
    TrackingDao &m_trackingDao;
    SyncQueueDao &m_syncQueueDao;
    SessionPeriodDao &m_sessionPeriodDao;
    SessionDao &m_sessionDao;
    bool m_running = false;
};
