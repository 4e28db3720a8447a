/*
 * Assembles the session tracker with its real repositories and services over a TestDatabase. Fakes
 * stand in only for idle time, system load, host details, notifications, the server APIs and the
 * sync trigger. Members are built in declaration order, so every collaborator exists before the
 * tracker takes references to it. Helpers create offline sessions and read back events, periods
 * and sample counts. run() drives a coroutine to completion by stepping the shared virtual clock.
 */
#pragma once

#include "core/services/activity_service.h"
#include "core/services/auto_checkout_service.h"
#include "core/services/desktop_notification_service.h"
#include "core/services/ip_service.h"
#include "core/services/resource_usage_service.h"
#include "core/services/session_period_service.h"
#include "core/services/session_tracker_service.h"
#include "core/services/system_info_service.h"
#include "core/services/timer_service.h"
#include "core/storage/preference_service.h"
#include "repositories/resource_usage_repository.h"
#include "repositories/session_period_repository.h"
#include "repositories/session_repository.h"
#include "repositories/tracking_repository.h"
#include "test_database.h"
#include "tracking_fakes.h"

#include <SQLiteCpp/Statement.h>

// The tracker with every real collaborator over a real database file on a virtual clock; only
// the operating system and the server are fakes.
struct TrackerFixture
{
    // t.clock is handed to every time-aware collaborator, sometimes in two argument slots, so all
    // of them read the one time line that run() advances.
    explicit TrackerFixture(QDateTime start = QDateTime(QDate(2026, 12, 15), QTime(9, 45)))
        : t(std::move(start))
        , prefs(PreferenceService::fileStore(t.dir.filePath(QStringLiteral("prefs.conf"))))
        , idleSource(t.clock)
        , sessions(t.db->sessionDao(), t.clock)
        , tracking(t.db->trackingDao(), t.db->syncQueueDao(), t.clock)
        , periodRepository(t.db->sessionPeriodDao(), t.clock)
        , periods(periodRepository, t.clock)
        , usageRepository(t.db->resourceUsageDao(), t.clock)
        , timer(t.clock)
        , activity(idleSource, t.clock)
        , systemInfo(host)
        , ip(host)
        , notifications(notifier, prefs)
        , resourceUsage(usageRepository, load, t.clock, t.clock)
        , autoCheckout(sessions, tracking, sessionApi, systemInfo, ip, notifications, t.clock, t.clock)
        , tracker({activity, timer, t.db->sessionDao(), tracking, sync, systemInfo, ip, resourceUsage, periods,
                   sessionApi, officeApi, autoCheckout, notifications, t.clock, t.clock})
    {
        // Preferences are loaded only after the notification service already holds a reference to
        // them.
        prefs.init();
    }

    qint64 newOfflineSession(qint64 employeeId = 7)
    {
        SessionModel model;
        model.employeeId = employeeId;
        model.loginTime = t.clock.now();
        model.status = QStringLiteral("OFFLINE");
        model.deviceName = QStringLiteral("desk-7");
        model.operatingSystem = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
        model.ipAddress = QStringLiteral("192.168.10.7");
        model.createdAt = model.updatedAt = t.clock.now();
        return sessions.createSession(model);
    }

    SessionModel session(qint64 id) { return *sessions.getSessionById(id); }

    // With no id, the parameter stays unbound and SQLite treats it as NULL, so "?1 IS NULL" lets
    // every row through. Each entry is the event type, followed by a colon and the metadata when
    // the metadata is not empty; an event with empty metadata gives just its type.
    QStringList events(std::optional<qint64> sessionId = std::nullopt)
    {
        auto raw = t.raw();
        SQLite::Statement q(raw, "SELECT event_type, IFNULL(metadata, '') FROM tracking_events "
                                 "WHERE ?1 IS NULL OR session_id = ?1 ORDER BY id");
        if (sessionId) {
            q.bind(1, static_cast<int64_t>(*sessionId));
        }
        QStringList out;
        while (q.executeStep()) {
            QString text = QString::fromStdString(q.getColumn(0).getString());
            const std::string metadata = q.getColumn(1).getString();
            if (!metadata.empty()) {
                text += QLatin1Char(':') + QString::fromStdString(metadata);
            }
            out << text;
        }
        return out;
    }

    std::vector<SessionPeriodModel> periodsOf(qint64 sessionId)
    {
        std::vector<SessionPeriodModel> out;
        // Asks for a date range wide enough to hold any test time for employee 7, then keeps only
        // the given session's periods.
        for (auto &p : periodRepository.getPeriodsByDateRange(7, QDateTime(QDate(2000, 1, 1), QTime(0, 0)),
                                                              QDateTime(QDate(2100, 1, 1), QTime(0, 0)))) {
            if (p.sessionId == sessionId) {
                out.push_back(p);
            }
        }
        return out;
    }

    int sampleCount()
    {
        auto raw = t.raw();
        return raw.execAndGet("SELECT COUNT(*) FROM resource_usage").getInt();
    }

    // Runs a coroutine operation to completion on the virtual time line; its error is rethrown.
    void run(QCoro::Task<> task)
    {
        std::exception_ptr error;
        bool done = false;
        // Keeps the wrapping coroutine's task in scope while the clock is stepped.
        auto waiter = awaitInto(std::move(task), &error, &done);
        for (int i = 0; i < 100 && !done; ++i) {
            t.clock.advance(std::chrono::milliseconds(100));
        }
        if (!done) {
            throw std::runtime_error("operation did not finish");
        }
        if (error) {
            std::rethrow_exception(error);
        }
    }
    // Catches whatever the awaited task throws so run() can rethrow it in the caller. Marks
    // completion whether or not the task failed.
    static QCoro::Task<> awaitInto(QCoro::Task<> task, std::exception_ptr *error, bool *done)
    {
        try {
            co_await std::move(task);
        } catch (...) {
            *error = std::current_exception();
        }
        *done = true;
    }

    TestDatabase t;
    PreferenceService prefs;
    FakeIdleSource idleSource;
    FakeLoadSource load;
    FakeHostInfo host;
    FakeNotifier notifier;
    FakeSessionApi sessionApi;
    FakeOfficeActivityApi officeApi;
    FakeSyncTrigger sync;
    SessionRepository sessions;
    TrackingRepository tracking;
    SessionPeriodRepository periodRepository;
    SessionPeriodService periods;
    ResourceUsageRepository usageRepository;
    TimerService timer;
    ActivityService activity;
    SystemInfoService systemInfo;
    IpService ip;
    DesktopNotificationService notifications;
    ResourceUsageService resourceUsage;
    AutoCheckoutService autoCheckout;
    SessionTrackerService tracker;
};
