#pragma once

#include "core/platform/scheduler.h"
#include "repositories/sync_trigger.h"

#include <QObject>

class ConnectivityService;
class DatabaseMaintenanceService;
class SyncQueueProcessor;

// Decides when a sync runs: at start-up, every 300 seconds, when the connection returns and at
// sign-out; only one runs at a time and concurrent callers share its result.
class SyncManager : public QObject, public SyncTrigger
{
    Q_OBJECT
public:
    static constexpr std::chrono::seconds AutoSyncInterval{300};

    SyncManager(SyncQueueProcessor &processor, ConnectivityService &connectivity,
                DatabaseMaintenanceService &maintenance, Scheduler &scheduler, QObject *parent = nullptr);

    QCoro::Task<SyncRunResult> syncNow(bool manual = false) override;
    void startAutoSync();
    void dispose();
    [[nodiscard]] bool isRunning() const { return m_running; }

signals:
    void runFinished(const SyncRunResult &result);

private:
    QCoro::Task<> fireSync();

    SyncQueueProcessor &m_processor;
    ConnectivityService &m_connectivity;
    DatabaseMaintenanceService &m_maintenance;
    Scheduler &m_scheduler;
    ScopedTimer m_autoSync;
    QMetaObject::Connection m_connectivitySubscription;
    bool m_running = false;
};
Q_DECLARE_METATYPE(SyncRunResult)
