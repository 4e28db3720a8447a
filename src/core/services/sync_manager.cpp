/*
 * Runs at most one sync at a time over the queue processor. syncNow checks for a run in progress
 * and for a connection, then awaits the processor and turns its outcome into a SyncRunResult. A
 * caller arriving mid-run awaits runFinished and gets that run's result instead of starting a
 * second batch. The constructor subscribes to connectivity changes and startAutoSync adds a
 * periodic trigger; both go through fireSync, and dispose removes both. After a run that reached
 * the processor's result, daily maintenance is queued on the scheduler.
 */
#include "core/services/sync_manager.h"

#include "core/services/connectivity_service.h"
#include "core/services/database_maintenance_service.h"
#include "core/services/sync_queue_processor.h"
#include "core/utils/log_categories.h"

#include <QCoroSignal>
#include <QPointer>

SyncManager::SyncManager(SyncQueueProcessor &processor, ConnectivityService &connectivity,
                         DatabaseMaintenanceService &maintenance, Scheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_processor(processor)
    , m_connectivity(connectivity)
    , m_maintenance(maintenance)
    , m_scheduler(scheduler)
    , m_autoSync(scheduler)
{
    // Only a change to online starts a run; going offline is ignored. The connection handle is
    // kept so dispose() can remove it.
    m_connectivitySubscription = connect(&m_connectivity, &ConnectivityService::connectivityChanged, this,
                                         [this](bool online) {
                                             if (online) {
                                                 qCInfo(lcSync).noquote() << "SyncManager: back online — syncing.";
                                                 fireSync();
                                             }
                                         });
}

// Lets timer and signal callbacks, which cannot await, start a run; the result is dropped.
QCoro::Task<> SyncManager::fireSync()
{
    co_await syncNow();
}

void SyncManager::startAutoSync()
{
    m_autoSync.startPeriodic(AutoSyncInterval, [this] { fireSync(); });
}

// Afterwards neither the timer nor a reconnection starts a sync; a run already in flight is not
// stopped and still finishes.
void SyncManager::dispose()
{
    m_autoSync.cancel();
    disconnect(m_connectivitySubscription);
}

QCoro::Task<SyncRunResult> SyncManager::syncNow(bool manual)
{
    // Checked before connectivity, so a caller still shares the running batch even if the
    // connection dropped meanwhile.
    if (m_running) {
        qCInfo(lcSync).noquote() << "SyncManager: a sync is already running — sharing its result.";
        const auto shared = co_await qCoro(this, &SyncManager::runFinished);
        co_return shared; // a single-argument signal gives the value itself
    }
    if (!m_connectivity.isConnected()) {
        qCInfo(lcSync).noquote() << "SyncManager: offline — sync skipped.";
        co_return SyncRunResult{false, 0, QStringLiteral("No internet connection.")};
    }
    // Tracks whether the manager is destroyed while process() is suspended.
    QPointer<SyncManager> self(this);
    // Set before the first suspension point, so any syncNow entered while process() is awaited
    // takes the sharing branch.
    m_running = true;
    qCInfo(lcSync).noquote() << QStringLiteral("SyncManager: %1 sync started.").arg(manual ? QStringLiteral("manual")
                                                                                          : QStringLiteral("auto"));
    SyncRunResult result;
    bool completed = false;
    try {
        const auto outcome = co_await m_processor.process();
        // A postponed batch reports failure with the postponement text and zero synced; otherwise
        // the processor's count is reported with no error.
        result = outcome.postponedBecause ? SyncRunResult{false, 0, outcome.postponedBecause}
                                 : SyncRunResult{true, outcome.synced, std::nullopt};
        // A postponed batch also counts as completed; only a thrown error skips maintenance.
        completed = true;
    } catch (const std::exception &error) {
        qCWarning(lcSync).noquote() << "SyncManager: sync failed:" << error.what();
        result = SyncRunResult{false, 0, QString::fromUtf8(error.what())};
    }
    // A destroyed manager's members and signals must not be touched, so the result goes straight
    // back to the caller.
    if (!self) {
        co_return result;
    }
    // Cleared before emitting, so callers woken by runFinished, and any sync they start, see no
    // run in progress.
    m_running = false;
    emit runFinished(result);
    if (completed) {
        // Deferred to the scheduler instead of run inline; a cleanup error is only logged and
        // never changes the returned result.
        m_scheduler.singleShot(std::chrono::milliseconds(0), [this] {
            try {
                m_maintenance.maybeRunDailyCleanup();
            } catch (const std::exception &error) {
                qCWarning(lcSync).noquote() << "SyncManager: maintenance failed:" << error.what();
            }
        });
    }
    co_return result;
}
