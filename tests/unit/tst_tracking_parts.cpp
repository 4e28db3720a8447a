#include "tracker_fixture.h"

#include "core/services/shift_validation_service.h"

#include <QtTest>

#include <nlohmann/json.hpp>

using namespace std::chrono_literals;

namespace {
QDateTime at(int day, int h, int m, int s = 0, int ms = 0)
{
    return QDateTime(QDate(2026, 12, day), QTime(h, m, s, ms));
}
} // namespace

class TestTrackingParts : public QObject
{
    Q_OBJECT
private slots:
    void cutoff_data()
    {
        QTest::addColumn<QDateTime>("login");
        QTest::addColumn<QDateTime>("cutoff");
        QTest::newRow("morning") << at(15, 8, 15) << at(15, 20, 0);
        QTest::newRow("exactly 20:00") << at(15, 20, 0) << at(15, 23, 59, 59, 999);
        QTest::newRow("late evening") << at(15, 21, 30) << at(15, 23, 59, 59, 999);
        QTest::newRow("a millisecond before") << at(15, 19, 59, 59, 999) << at(15, 20, 0);
    }
    void cutoff()
    {
        QFETCH(QDateTime, login);
        QFETCH(QDateTime, cutoff);
        QCOMPARE(AutoCheckoutService::cutoffFor(login), cutoff);
        QCOMPARE(AutoCheckoutService::endOfDayFor(login), at(15, 23, 59, 59, 999));
    }

    void pastCutoffAtTheInstant()
    {
        TrackerFixture f(at(15, 20, 0));
        QVERIFY(f.autoCheckout.isPastCutoff(at(15, 9, 0)));
        f.t.clock.setNow(at(15, 19, 59, 59, 999));
        QVERIFY(!f.autoCheckout.isPastCutoff(at(15, 9, 0)));
        QCOMPARE(f.autoCheckout.durationUntilCutoff(at(15, 9, 0)), 1ms);
    }

    void shiftWindow_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("inside");
        QTest::newRow("09:29:59") << QTime(9, 29, 59) << false;
        QTest::newRow("09:30:00") << QTime(9, 30, 0) << true;
        QTest::newRow("20:00:00.000") << QTime(20, 0, 0) << true;
        QTest::newRow("20:00:00.001") << QTime(20, 0, 0, 1) << false;
        QTest::newRow("20:00:01") << QTime(20, 0, 1) << false;
    }
    void shiftWindow()
    {
        QFETCH(QTime, time);
        QFETCH(bool, inside);
        VirtualClock clock(QDateTime(QDate(2026, 12, 15), time));
        QCOMPARE(ShiftValidationService(clock).isWithinShiftWindow(), inside);
    }

    void missedCheckoutAtStartup()
    {
        TrackerFixture f(at(14, 9, 0));
        const qint64 old = f.newOfflineSession();
        f.t.db->sessionDao().updateStatus(old, "ACTIVE");
        f.t.clock.setNow(at(15, 8, 0));
        std::optional<SessionModel> fresh;
        auto task = [](TrackerFixture *fx, SessionModel s, std::optional<SessionModel> *out) -> QCoro::Task<> {
            *out = co_await fx->autoCheckout.recoverFromMissedCheckout(s);
        }(&f, f.session(old), &fresh);
        QVERIFY(fresh.has_value());
        QCOMPARE(f.session(old).logoutTime, at(14, 20, 0));
        QCOMPARE(f.session(old).status, QStringLiteral("LOGOUT"));
        QCOMPARE(f.events(old), QStringList{"LOGOUT:AUTO_CHECKOUT_MISSED_END_WORKING"});
        QCOMPARE(f.sessionApi.checkoutStamps.back(), at(14, 20, 0));
        QCOMPARE(f.sessionApi.lastPlatform, QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
        QCOMPARE(f.session(*fresh->id).status, QStringLiteral("OFFLINE"));
        QCOMPARE(f.session(*fresh->id).loginTime, at(15, 8, 0));
        QCOMPARE(f.session(*fresh->id).ipAddress, QStringLiteral("192.168.10.7"));
    }

    void liveCutoffOfAClosedSessionCreatesNothing()
    {
        TrackerFixture f(at(15, 20, 0));
        const qint64 id = f.newOfflineSession();
        f.sessions.closeSession(id);
        std::optional<SessionModel> fresh = SessionModel{};
        auto task = [](TrackerFixture *fx, qint64 sid, std::optional<SessionModel> *out) -> QCoro::Task<> {
            *out = co_await fx->autoCheckout.performLiveCutoff(sid);
        }(&f, id, &fresh);
        QVERIFY(!fresh.has_value());
        QCOMPARE(f.t.db->sessionDao().getAllOpenSessions(7).size(), std::size_t(0));
    }

    void openSessionChoice_data()
    {
        QTest::addColumn<QStringList>("statuses"); // oldest first
        QTest::addColumn<int>("chosen");
        QTest::newRow("OFFLINE, ACTIVE, OFFLINE") << QStringList{"OFFLINE", "ACTIVE", "OFFLINE"} << 1;
        QTest::newRow("ACTIVE, BREAK") << QStringList{"ACTIVE", "BREAK"} << 1;
        QTest::newRow("only OFFLINE") << QStringList{"OFFLINE", "OFFLINE"} << 1;
        QTest::newRow("case differs") << QStringList{"Active", "OFFLINE"} << 1;
    }
    void openSessionChoice()
    {
        QFETCH(QStringList, statuses);
        QFETCH(int, chosen);
        TrackerFixture f(at(15, 9, 0));
        std::vector<qint64> ids;
        for (const QString &status : statuses) {
            ids.push_back(f.newOfflineSession());
            f.t.db->sessionDao().updateStatus(ids.back(), status);
            f.t.clock.advance(1min);
        }
        if (statuses.size() > 1) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("multiple open sessions detected"));
        }
        QCOMPARE(f.sessions.getOpenSession(7)->id, ids[std::size_t(chosen)]);
        QCOMPARE(f.sessions.getCurrentSession(7)->id, ids[std::size_t(chosen)]);
        QVERIFY(!f.sessions.getOpenSession(99).has_value());
    }

    void eventPayloadMatchesItsQueueRow()
    {
        TrackerFixture f(at(15, 9, 0, 0, 250));
        const qint64 id = f.tracking.logEvent(3, 7, "BREAK_START", "desk-7", "Debian", "10.0.0.2");
        const auto queued = f.t.db->syncQueueDao().getPendingItems();
        QCOMPARE(queued.size(), std::size_t(1));
        QCOMPARE(queued.front().eventId, id);
        const auto payload = nlohmann::ordered_json::parse(queued.front().payload.toStdString());
        QCOMPARE(payload["id"].get<qint64>(), id);
        QVERIFY(payload["metadata"].is_null());
        QVERIFY(payload["server_event_id"].is_null());
        QCOMPARE(payload["is_synced"].get<bool>(), false);
        QCOMPARE(QString::fromStdString(payload["event_time"]), QStringLiteral("2026-12-15T09:00:00.250"));
        QStringList keys;
        for (auto it = payload.begin(); it != payload.end(); ++it) {
            keys << QString::fromStdString(it.key());
        }
        QCOMPARE(keys, (QStringList{"id", "server_event_id", "session_id", "employee_id", "event_type", "event_time",
                                    "device_name", "operating_system", "ip_address", "metadata", "is_synced",
                                    "created_at"}));
        QVERIFY(!f.t.db->trackingDao().getEventById(id)->metadata.has_value());
    }

    void durationMinutes_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<qint64>("minutes");
        QTest::newRow("90 s") << qint64(90) << qint64(2);
        QTest::newRow("89 s") << qint64(89) << qint64(1);
        QTest::newRow("30 s") << qint64(30) << qint64(1);
        QTest::newRow("29 s") << qint64(29) << qint64(0);
        QTest::newRow("899 s") << qint64(899) << qint64(15);
    }
    void durationMinutes()
    {
        QFETCH(qint64, seconds);
        QFETCH(qint64, minutes);
        QCOMPARE(SessionPeriodModel::roundedMinutes(seconds), minutes);
    }

    void periodWithoutDurationSerialisesNullMinutes()
    {
        SessionPeriodModel p;
        p.startTime = at(15, 10, 0);
        p.endTime = at(15, 10, 5);
        p.createdAt = p.updatedAt = p.startTime;
        QVERIFY(p.toJson()["duration_minutes"].is_null());
        QCOMPARE(p.duration(), 300);
    }

    void timerRules()
    {
        VirtualClock clock(at(15, 9, 0));
        TimerService timer(clock);
        QList<TimerState> published;
        QObject::connect(&timer, &TimerService::ticked, [&](const TimerState &s) { published << s; });
        timer.startWork();
        timer.startBreak(); // before the first tick
        timer.startWork();
        timer.startBreak();
        clock.advance(1s);
        QCOMPARE(published, (QList<TimerState>{{0, 1, 0}})); // one ticker, the mode at the tick
        timer.startTrackingInterrupted();
        clock.advance(2s);
        QCOMPARE(published.size(), 3);
        QCOMPARE(published.last(), (TimerState{0, 1, 0}));
        timer.stop();
        clock.advance(5s);
        QCOMPARE(published.size(), 3);
        QCOMPARE(timer.state(), (TimerState{0, 1, 0}));
        timer.restore(10, 20, 30);
        timer.startWork();
        clock.advance(1s);
        QCOMPARE(published.last(), (TimerState{11, 20, 30}));
        timer.reset();
        QCOMPARE(timer.state(), TimerState{});
        QCOMPARE(timer.status(), TimerStatus::Stopped);
    }

    void idleThreshold_data()
    {
        QTest::addColumn<qint64>("idleMs");
        QTest::addColumn<bool>("idle");
        QTest::newRow("299.999 s") << qint64(299999) << false;
        QTest::newRow("300 s") << qint64(300000) << true;
    }
    void idleThreshold()
    {
        QFETCH(qint64, idleMs);
        QFETCH(bool, idle);
        VirtualClock clock(at(15, 9, 0));
        FakeIdleSource source(clock);
        ActivityService activity(source, clock);
        QList<ActivityStatus> values;
        QObject::connect(&activity, &ActivityService::activityChanged, [&](ActivityStatus s) { values << s; });
        source.lastInput = clock.now().addMSecs(-idleMs + 1000); // one poll later it is idleMs
        activity.startMonitoring();
        clock.advance(1s);
        QCOMPARE(values.size(), idle ? 1 : 0);
        activity.stopMonitoring();
        QCOMPARE(source.releases, 1);
        // Restarting while still away reports idle again.
        if (idle) {
            activity.startMonitoring();
            clock.advance(1s);
            QCOMPARE(values, (QList<ActivityStatus>{ActivityStatus::Idle, ActivityStatus::Idle}));
        }
    }

    void failingIdleQueryNeverReportsIdle()
    {
        VirtualClock clock(at(15, 9, 0));
        FakeIdleSource source(clock);
        source.failing = true;
        ActivityService activity(source, clock);
        int values = 0;
        QObject::connect(&activity, &ActivityService::activityChanged, [&] { ++values; });
        activity.startMonitoring();
        clock.advance(10min);
        QCOMPARE(values, 0);
    }

    void cpuPercent_data()
    {
        QTest::addColumn<quint64>("idle");
        QTest::addColumn<quint64>("kernel");
        QTest::addColumn<quint64>("user");
        QTest::addColumn<double>("percent");
        QTest::newRow("same times twice") << quint64(0) << quint64(0) << quint64(0) << 0.0;
        QTest::newRow("quarter busy") << quint64(150) << quint64(100) << quint64(100) << 25.0;
        QTest::newRow("fully busy") << quint64(0) << quint64(50) << quint64(50) << 100.0;
        QTest::newRow("idle larger than total") << quint64(500) << quint64(100) << quint64(100) << 0.0;
    }
    void cpuPercent()
    {
        QFETCH(quint64, idle);
        QFETCH(quint64, kernel);
        QFETCH(quint64, user);
        QFETCH(double, percent);
        const LoadReadings::CpuTimes before{1000, 5000, 3000};
        const LoadReadings::CpuTimes after{1000 + idle, 5000 + kernel, 3000 + user};
        QCOMPARE(LoadReadings::cpuPercent(before, after), percent);
    }

    void samplerStoresOneSampleAMinute()
    {
        TrackerFixture f(at(15, 10, 0));
        f.run(f.resourceUsage.startMonitoring(7, 3));
        QCOMPARE(f.sampleCount(), 1);
        f.t.clock.advance(10min);
        QCOMPARE(f.sampleCount(), 11);
        QCOMPARE(f.load.measurements, 1 + 5);
        const auto samples = f.usageRepository.getPendingSyncUsage();
        const auto &last = samples.back();
        QCOMPARE(last.cpuUsagePercent, 25.0);
        QCOMPARE(last.totalMemoryMb, 8192.0);
        QCOMPARE(last.ramUsageMb, 2048.0);
        QCOMPARE(last.networkUploadSpeedKbps, 3.0);
        QCOMPARE(last.networkDownloadSpeedKbps, 4.0);
        QCOMPARE(last.diskReadSpeedKbps, 2.0);
        QCOMPARE(last.sessionId, 3);
        QCOMPARE(last.deviceName, QString());
        f.resourceUsage.stopMonitoring();
        f.t.clock.advance(10min);
        QCOMPARE(f.sampleCount(), 11);
        // A failed measurement keeps the last rates.
        f.load.throughput.reset();
        f.run(f.resourceUsage.startMonitoring(7, 4));
        QCOMPARE(f.resourceUsage.lastThroughput().networkSent, 3.0);
        QCOMPARE(f.usageRepository.getPendingSyncUsage().back().cpuUsagePercent, 25.0);
    }

    void localIp_data()
    {
        QTest::addColumn<QStringList>("interfaces"); // "name:addr,addr" ; "lo" is loopback
        QTest::addColumn<QString>("expected");
        QTest::newRow("only loopback") << QStringList{"lo:127.0.0.1"} << "Unknown";
        QTest::newRow("IPv6 first, then IPv4") << QStringList{"lo:127.0.0.1", "wlan0:fe80::1,2001:db8::5", "eth0:10.1.2.3"}
                                               << "10.1.2.3";
        QTest::newRow("link-local skipped") << QStringList{"eth0:169.254.3.4,192.168.1.20"} << "192.168.1.20";
    }
    void localIp()
    {
        QFETCH(QStringList, interfaces);
        QFETCH(QString, expected);
        FakeHostInfo host;
        host.ifaces.clear();
        for (const QString &spec : interfaces) {
            const QString name = spec.section(':', 0, 0);
            HostInfo::Interface iface{name, name == "lo", {}};
            for (const QString &address : spec.section(':', 1).split(',')) {
                iface.addresses << QHostAddress(address);
            }
            host.ifaces << iface;
        }
        QCOMPARE(IpService(host).getLocalIpOrUnknown(), expected);
    }

    void notificationActionsReachTheCaller()
    {
        TrackerFixture f;
        int clicked = -1;
        f.notifications.show("Break Reminder", "Your break has run for 15 minutes.", {"Resume Work", "Snooze"},
                             [&](int index) { clicked = index; });
        QCOMPARE(f.notifier.lastActions, (QStringList{"Resume Work", "Snooze"}));
        f.notifier.lastHandler(1);
        QCOMPARE(clicked, 1);
    }
};

QTEST_GUILESS_MAIN(TestTrackingParts)
#include "tst_tracking_parts.moc"
