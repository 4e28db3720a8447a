/*
 * Tests SessionTrackerService through TrackerFixture, which pairs the tracker with a virtual clock
 * and recording fakes for the session and office APIs, notifier, idle source, activity and
 * resource monitors, and sync. Time moves only when a test advances the clock, and the timers that
 * fall due on the way then fire, so idle thresholds, periodic row writes, the 20:00 cutoff and the
 * end-of-day boundary are reached deterministically. Tracker coroutines are driven with f.run
 * before state is checked. A tracker acts only after startSession attaches it to an employee and a
 * session row; the restore tests attach it through restoreSession with stored totals instead.
 */
#include "tracker_fixture.h"

#include <QSignalSpy>
#include <QtTest>

using namespace std::chrono_literals;

namespace {
// Every test uses one fixed date, so wall times such as 20:00 and 23:59:59.999 fall on the same
// day as the check-in.
QDateTime today(int h, int m, int s = 0, int ms = 0)
{
    return QDateTime(QDate(2026, 12, 15), QTime(h, m, s, ms));
}
} // namespace

class TestSessionTracker : public QObject
{
    Q_OBJECT
private slots:
    void checkInWaitCheckOut()
    {
        TrackerFixture f(today(10, 0));
        const qint64 id = f.newOfflineSession();
        f.tracker.startSession(7, id);
        f.run(f.tracker.startTracking());
        QCOMPARE(f.session(id).status, QStringLiteral("ACTIVE"));
        // Check-in arms both the 20:00 cutoff and the end-of-day boundary.
        QVERIFY(f.tracker.isAutoCheckoutArmed());
        QVERIFY(f.tracker.isDayBoundaryArmed());
        QCOMPARE(f.sampleCount(), 1); // the first sample is stored at check-in
        f.t.clock.advance(8s);
        QVERIFY(f.session(id).totalWorkSeconds >= 7); // the row trails the timer by at most 8 seconds
        f.t.clock.advance(12s);
        f.run(f.tracker.stopTracking());
        const SessionModel row = f.session(id);
        // 8 s plus 12 s; the stop writes the exact total instead of the trailing periodic value.
        QCOMPARE(row.totalWorkSeconds, 20);
        // A manual checkout returns the row to OFFLINE with no logout time, unlike the automatic
        // cutoffs, which set LOGOUT and a logout time.
        QCOMPARE(row.status, QStringLiteral("OFFLINE"));
        QVERIFY(!row.logoutTime.has_value());
        QCOMPARE(f.sessionApi.calls, (QStringList{"CHECKIN", "CHECKOUT"}));
        QCOMPARE(f.sessionApi.lastPlatform, QStringLiteral("linux"));
        QCOMPARE(f.sessionApi.lastRelease, QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
        // A manual checkout notice carries no stamp, while the cutoff notices send their cutoff
        // time.
        QCOMPARE(f.sessionApi.checkoutStamps.back(), std::nullopt);
        QCOMPARE(f.notifier.titles, (QStringList{"Working Session Started", "Working Session Stopped"}));
        // Check-in and checkout log no tracking events; the event log only grows with breaks, idle
        // and logouts in these tests.
        QVERIFY(f.events().isEmpty());
        QVERIFY(!f.activity.isMonitoring());
        QVERIFY(!f.resourceUsage.isMonitoring());
        QVERIFY(!f.tracker.isAutoCheckoutArmed());

        // A second check-in continues the same session cumulatively.
        f.run(f.tracker.startTracking());
        f.t.clock.advance(5s);
        f.run(f.tracker.stopTracking());
        // 20 s from the first check-in plus 5 s from the second.
        QCOMPARE(f.session(id).totalWorkSeconds, 25);
    }

    void breakCountsBreakSecondsOnly()
    {
        TrackerFixture f(today(10, 0));
        const qint64 id = f.newOfflineSession();
        f.tracker.startSession(7, id);
        f.run(f.tracker.startTracking());
        f.t.clock.advance(60s);
        // The break opens one period that has no end time until endBreak.
        f.run(f.tracker.startBreak());
        QCOMPARE(f.session(id).status, QStringLiteral("BREAK"));
        QCOMPARE(f.periodsOf(id).size(), std::size_t(1));
        QVERIFY(!f.periodsOf(id).front().endTime.has_value());
        f.idleSource.lastInput = f.t.clock.now().addSecs(-3600); // away: no idle during a break
        f.t.clock.advance(120s);
        // Fresh input just before the break ends means the hour-old last input cannot start idle
        // at the moment of return.
        f.idleSource.input();
        f.run(f.tracker.endBreak());
        f.t.clock.advance(10s);
        f.run(f.tracker.stopTracking());
        const SessionModel row = f.session(id);
        // 60 s before the break plus 10 s after it; the 120 s break adds nothing to work.
        QCOMPARE(row.totalWorkSeconds, 70);
        QCOMPARE(row.totalBreakSeconds, 120);
        QCOMPARE(row.totalIdleSeconds, 0);
        QCOMPARE(f.events(), (QStringList{"BREAK_START", "BREAK_END"}));
        const auto period = f.periodsOf(id).front();
        QCOMPARE(period.type, QStringLiteral("BREAK"));
        QCOMPARE(period.durationSeconds, 120);
        QCOMPARE(f.sessionApi.calls, (QStringList{"CHECKIN", "BREAK_START", "BREAK_END", "CHECKOUT"}));
    }

    void fiveMinutesWithoutInputTurnIdleAndBack()
    {
        TrackerFixture f(today(10, 0));
        const qint64 id = f.newOfflineSession();
        f.tracker.startSession(7, id);
        f.idleSource.input();
        f.run(f.tracker.startTracking());
        // Input came at check-in, so after 299 s the five-minute threshold is still one second
        // away.
        f.t.clock.advance(299s);
        QCOMPARE(f.session(id).status, QStringLiteral("ACTIVE"));
        f.t.clock.advance(1s);
        QCOMPARE(f.session(id).status, QStringLiteral("IDLE"));
        QCOMPARE(f.events(), QStringList{"IDLE_START"});
        f.t.clock.advance(10min);
        QCOMPARE(f.events(), QStringList{"IDLE_START"}); // one crossing, one value
        f.idleSource.input();
        f.t.clock.advance(1s);
        QCOMPARE(f.session(id).status, QStringLiteral("ACTIVE"));
        QCOMPARE(f.events(), (QStringList{"IDLE_START", "IDLE_END"}));
        const auto period = f.periodsOf(id).front();
        QCOMPARE(period.type, QStringLiteral("IDLE"));
        // Idle began at 300 s and ended at the check one second after the input at 900 s, so 901 -
        // 300 = 601.
        QCOMPARE(period.durationSeconds, 601);
        // mid(1) skips the check-in title. Going idle raises two notices and coming back raises
        // one.
        QCOMPARE(f.notifier.titles.mid(1), (QStringList{"Idle Time Detected", "Idle Session Started", "Welcome Back"}));
        // The server hears the IDLE and ACTIVE status changes, not the event names.
        QCOMPARE(f.sessionApi.calls, (QStringList{"CHECKIN", "IDLE", "ACTIVE"}));
        f.run(f.tracker.stopTracking());
        const SessionModel row = f.session(id);
        QCOMPARE(row.totalWorkSeconds, 300); // the five minutes before idle count as work
        // Idle time is kept out of work, so work stops at the 300 s before idle.
        QCOMPARE(row.totalIdleSeconds, 601);
    }

    // Rows for the two states in which 30 minutes without input must not mark the session idle.
    void idleIsIgnored_data()
    {
        QTest::addColumn<bool>("officeActivity");
        QTest::newRow("during an office activity") << true;
        QTest::newRow("during a break") << false;
    }
    void idleIsIgnored()
    {
        QFETCH(bool, officeActivity);
        TrackerFixture f(today(10, 0));
        const qint64 id = f.newOfflineSession();
        f.tracker.startSession(7, id);
        f.idleSource.input();
        f.run(f.tracker.startTracking());
        if (officeActivity) {
            // Called directly, not through f.run, and the status stays ACTIVE rather than
            // changing.
            f.tracker.startOfficeActivity();
        } else {
            f.run(f.tracker.startBreak());
        }
        f.t.clock.advance(30min);
        QCOMPARE(f.session(id).status, officeActivity ? QStringLiteral("ACTIVE") : QStringLiteral("BREAK"));
        QVERIFY(!f.events().contains("IDLE_START"));
    }

    void checkOutWhileIdleClosesThePeriodWithoutAnEvent()
    {
        TrackerFixture f(today(10, 0));
        const qint64 id = f.newOfflineSession();
        f.tracker.startSession(7, id);
        f.idleSource.input();
        f.run(f.tracker.startTracking());
        // Six minutes without input crosses the idle threshold before the checkout.
        f.t.clock.advance(6min);
        f.run(f.tracker.stopTracking());
        // The checkout ends the open idle period at the checkout time but logs no IDLE_END.
        QCOMPARE(f.events(), QStringList{"IDLE_START"});
        QCOMPARE(f.periodsOf(id).front().endTime, f.t.clock.now());
    }

    void autoCheckoutWithoutNotice()
    {
        TrackerFixture f(today(10, 0));
        const qint64 id = f.newOfflineSession();
        f.tracker.startSession(7, id);
        f.run(f.tracker.startTracking());
        // With these arguments the stop sends no CHECKOUT and no stop notice, leaving only the
        // check-in traces.
        f.run(f.tracker.stopTracking(true, false));
        QCOMPARE(f.sessionApi.calls, QStringList{"CHECKIN"});
        QCOMPARE(f.notifier.titles, QStringList{"Working Session Started"});
    }

    void detachedTrackerDoesNothing()
    {
        // startSession is never called, so every action below must leave the server, the notifier
        // and the timer untouched.
        TrackerFixture f(today(10, 0));
        f.run(f.tracker.startTracking());
        f.run(f.tracker.startBreak());
        f.run(f.tracker.endBreak());
        f.run(f.tracker.stopTracking());
        f.run(f.tracker.resumeFromInterruption());
        QVERIFY(f.sessionApi.calls.isEmpty());
        QVERIFY(f.notifier.titles.isEmpty());
        QVERIFY(!f.tracker.isTimerRunning());
    }

    void aWholeDayEndsAtTheCutoffAndTheDayBoundary()
    {
        TrackerFixture f(today(9, 40));
        const qint64 first = f.newOfflineSession();
        f.tracker.startSession(7, first);
        f.run(f.tracker.startTracking());
        f.idleSource.input();
        // advanceTo fires every timer due on the way, so hours of writes and idle checks pass
        // inside these calls.
        f.t.clock.advanceTo(today(12, 0));
        f.idleSource.input();
        f.t.clock.advanceTo(today(20, 0).addMSecs(-1));
        // One millisecond before 20:00 the first session is still current.
        QCOMPARE(f.tracker.currentSessionId(), first);

        f.t.clock.advanceTo(today(20, 0));
        const SessionModel closed = f.session(first);
        QCOMPARE(closed.status, QStringLiteral("LOGOUT"));
        // The cutoff closes the row at exactly 20:00 with status LOGOUT, logs the reason, stamps
        // the notice, and attaches a fresh OFFLINE session with the timer stopped.
        QCOMPARE(closed.logoutTime, today(20, 0));
        QCOMPARE(f.events(first).last(), QStringLiteral("LOGOUT:AUTO_CHECKOUT_LIVE_8PM_CUTOFF"));
        QCOMPARE(f.sessionApi.checkoutStamps.back(), today(20, 0));
        QCOMPARE(f.notifier.titles.last(), QStringLiteral("Working Session Ended"));
        const qint64 second = f.tracker.currentSessionId().value();
        QVERIFY(second != first);
        QCOMPARE(f.session(second).status, QStringLiteral("OFFLINE"));
        QVERIFY(!f.tracker.isTimerRunning());

        // Overtime on the fresh session starts from zero, not from the closed session's totals.
        f.t.clock.advanceTo(today(20, 30));
        f.idleSource.input();
        f.run(f.tracker.startTracking());
        f.t.clock.advance(17s);
        // Check-in at 20:30 and 17 s later about 16 s are on the row, with one second of slack for
        // write timing.
        QVERIFY(qAbs(f.session(second).totalWorkSeconds - 16) <= 1);
        QCOMPARE(f.tracker.loginTime(), today(20, 30));

        // A check-in after 20:00 is cut at the end of the day.
        f.t.clock.advanceTo(today(23, 59, 59, 999));
        QCOMPARE(f.session(second).status, QStringLiteral("LOGOUT"));
        QCOMPARE(f.session(second).logoutTime, today(23, 59, 59)); // stored in whole seconds
        QVERIFY(f.session(second).totalWorkSeconds > 0); // written at the checkout
        const qint64 third = f.tracker.currentSessionId().value();
        QVERIFY(third != second);
        // Even though the day boundary closed it, a check-in made after 20:00 is logged with the
        // 8PM cutoff reason, after the idle that began five minutes into the overtime.
        QCOMPARE(f.events(second), (QStringList{"IDLE_START", "LOGOUT:AUTO_CHECKOUT_LIVE_8PM_CUTOFF"}));
    }

    void overtimeKeepsOnlyTheDayBoundary()
    {
        TrackerFixture f(today(10, 0));
        const qint64 id = f.newOfflineSession();
        f.tracker.startSession(7, id);
        f.run(f.tracker.startTracking());
        // Only the 20:00 cutoff is disarmed; the day boundary stays armed.
        f.tracker.cancelAutoCheckoutForOvertime();
        f.idleSource.input();
        f.t.clock.advanceTo(today(21, 0));
        QCOMPARE(f.session(id).status, QStringLiteral("IDLE")); // nothing happened at 20:00
        f.t.clock.advanceTo(today(23, 59, 59, 999));
        QCOMPARE(f.session(id).status, QStringLiteral("LOGOUT"));
        QCOMPARE(f.events(id).last(), QStringLiteral("LOGOUT:AUTO_CHECKOUT_LIVE_DAY_BOUNDARY"));
        // The notice carries the full 23:59:59.999, while the row's logout time keeps whole
        // seconds, as the whole-day test shows.
        QCOMPARE(f.sessionApi.checkoutStamps.back(), today(23, 59, 59, 999));
    }

    void refusedCheckoutNoticeIsTriedThreeTimes()
    {
        TrackerFixture f(today(19, 59));
        const qint64 id = f.newOfflineSession();
        // The fake session API refuses every call, so the checkout notice is retried.
        f.sessionApi.accept = false;
        f.tracker.startSession(7, id);
        f.run(f.tracker.startTracking());
        f.t.clock.advanceTo(today(20, 0));
        QCOMPARE(f.sessionApi.calls.count("CHECKOUT"), 1);
        f.t.clock.advance(2s);
        // Retries come 2 s and then 4 s after the previous attempt and stop after the third try.
        QCOMPARE(f.sessionApi.calls.count("CHECKOUT"), 2);
        f.t.clock.advance(4s);
        QCOMPARE(f.sessionApi.calls.count("CHECKOUT"), 3);
        f.t.clock.advance(60s);
        QCOMPARE(f.sessionApi.calls.count("CHECKOUT"), 3);
        // A refused notice does not undo the local close.
        QCOMPARE(f.session(id).status, QStringLiteral("LOGOUT"));
    }

    // Each stored status is paired with a gap of 25 s or 31 s between the last write and the
    // restore. A 25 s gap is added to work (ACTIVE, IDLE) or to break (BREAK). A 31 s gap raises
    // an interruption and leaves the stored 1000 and 200. OFFLINE rows neither count the gap nor
    // interrupt.
    void restore_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("gap");
        QTest::addColumn<qint64>("work");
        QTest::addColumn<qint64>("breakSeconds");
        QTest::addColumn<bool>("interrupted");
        QTest::addColumn<bool>("monitoring");
        QTest::newRow("ACTIVE 25 s") << "ACTIVE" << 25 << qint64(1025) << qint64(200) << false << true;
        QTest::newRow("ACTIVE 31 s") << "ACTIVE" << 31 << qint64(1000) << qint64(200) << true << false;
        QTest::newRow("BREAK 25 s") << "BREAK" << 25 << qint64(1000) << qint64(225) << false << false;
        QTest::newRow("BREAK 31 s") << "BREAK" << 31 << qint64(1000) << qint64(200) << true << false;
        QTest::newRow("IDLE 25 s") << "IDLE" << 25 << qint64(1025) << qint64(200) << false << true;
        QTest::newRow("IDLE 31 s") << "IDLE" << 31 << qint64(1000) << qint64(200) << true << false;
        QTest::newRow("OFFLINE 25 s") << "OFFLINE" << 25 << qint64(1000) << qint64(200) << false << false;
        QTest::newRow("OFFLINE 31 s") << "OFFLINE" << 31 << qint64(1000) << qint64(200) << false << false;
    }
    void restore()
    {
        QFETCH(QString, status);
        QFETCH(int, gap);
        QFETCH(qint64, work);
        QFETCH(qint64, breakSeconds);
        QFETCH(bool, interrupted);
        QFETCH(bool, monitoring);
        TrackerFixture f(today(11, 0));
        const qint64 id = f.newOfflineSession();
        f.t.db->sessionDao().updateStatus(id, status);
        // Stored totals of 1000 work, 200 break and 50 idle seconds, matching the snapshot passed
        // to restoreSession below.
        f.t.db->sessionDao().updateDurations(id, 1000, 200, 50);
        if (status == "BREAK") {
            // A BREAK row needs its open break period, which an interruption then has to close.
            f.periods.startBreak(7, id);
        }
        const QDateTime lastWrite = f.t.clock.now();
        // This gap between the last write and now decides between bridging the gap and raising an
        // interruption.
        f.t.clock.setNow(lastWrite.addSecs(gap));
        QSignalSpy raised(&f.tracker, &SessionTrackerService::interruptionRaised);
        f.run(f.tracker.restoreSession({id, 7, status, 1000, 200, 50, today(9, 40), lastWrite}));

        // Even an IDLE restore adds the gap to work, while idle stays at 50.
        QCOMPARE(f.timer.state(), (TimerState{work, breakSeconds, 50}));
        QCOMPARE(raised.size(), interrupted ? 1 : 0);
        QCOMPARE(f.tracker.pendingInterruption().has_value(), interrupted);
        // In these rows the monitors run only for the bridged ACTIVE and IDLE restores.
        QCOMPARE(f.activity.isMonitoring(), monitoring);
        // Every restore except OFFLINE arms the auto-checkout, whether interrupted or not.
        QCOMPARE(f.tracker.isAutoCheckoutArmed(), status != "OFFLINE");
        QCOMPARE(f.session(id).status, status); // a restore rewrites no status
        if (interrupted) {
            QCOMPARE(f.tracker.pendingInterruption()->startedAt, lastWrite);
            // The interruption opens a TRACKING_INTERRUPTED period starting at lastWrite.
            QCOMPARE(f.timer.status(), TimerStatus::TrackingInterrupted);
            const auto periods = f.periodsOf(id);
            const auto open = std::find_if(periods.begin(), periods.end(), [](auto &p) { return !p.endTime; });
            QVERIFY(open != periods.end());
            QCOMPARE(open->type, QStringLiteral("TRACKING_INTERRUPTED"));
            QCOMPARE(open->startTime, lastWrite);
            for (const auto &p : periods) {
                if (p.isBreak()) {
                    QCOMPARE(p.endTime, lastWrite); // an open break ends where the program last wrote
                }
            }
        }
        if (status == "OFFLINE") {
            QVERIFY(!f.tracker.isTimerRunning());
            // A later check-in continues the stored totals and persists them.
            f.run(f.tracker.startTracking());
            f.t.clock.advance(9s);
            // 1000 stored seconds plus about 8 s after the new check-in.
            QVERIFY(qAbs(f.session(id).totalWorkSeconds - 1008) <= 1);
        } else {
            f.t.clock.advance(9s);
            // Interrupted and BREAK restores leave work at 1000, while running restores gain about
            // 8 of the 9 seconds, within one second.
            const qint64 expected = interrupted || status == "BREAK" ? 1000 : work + 8;
            QVERIFY(qAbs(f.session(id).totalWorkSeconds - expected) <= 1);
        }
    }

    void restartWithAnOpenInterruptionShowsItAgain()
    {
        TrackerFixture f(today(11, 0));
        const qint64 id = f.newOfflineSession();
        f.t.db->sessionDao().updateStatus(id, "ACTIVE");
        // The restore must pick up this interruption, open since 10:15, even though the last write
        // at 10:59:55 is only 5 s old.
        f.periods.startTrackingInterrupted(7, id, today(10, 15));
        f.run(f.tracker.restoreSession({id, 7, "ACTIVE", 500, 0, 0, today(9, 40), today(10, 59, 55)}));
        QCOMPARE(f.tracker.pendingInterruption()->startedAt, today(10, 15));
        QCOMPARE(f.periodsOf(id).size(), std::size_t(1)); // no second period
        QCOMPARE(f.timer.state().workSeconds, 500);
    }

    void resolvingAnInterruption()
    {
        TrackerFixture f(today(11, 0));
        const qint64 id = f.newOfflineSession();
        f.t.db->sessionDao().updateStatus(id, "ACTIVE");
        // The last write is an hour old, so the restore raises an interruption starting at 10:00.
        f.run(f.tracker.restoreSession({id, 7, "ACTIVE", 500, 0, 0, today(9, 40), today(10, 0)}));

        // Without the server nothing local changes and the interruption stays.
        f.officeApi.failWith = QStringLiteral("No Internet Connection");
        // The office API failure comes out of resumeFromInterruption as an exception.
        QVERIFY_THROWS_EXCEPTION(OfficeActivityApiException, f.run(f.tracker.resumeFromInterruption()));
        QVERIFY(f.tracker.pendingInterruption().has_value());
        QCOMPARE(f.timer.status(), TimerStatus::TrackingInterrupted);

        f.officeApi.failWith.reset();
        f.t.clock.advance(30s);
        f.run(f.tracker.resumeFromInterruption());
        QCOMPARE(f.officeApi.breaks.size(), std::size_t(1));
        // 10:00 to 11:00:30 is 3630 s, reported as one break that starts where the interruption
        // began.
        QCOMPARE(f.officeApi.breaks.front().seconds, 3630);
        QCOMPARE(f.officeApi.breaks.front().start, today(10, 0));
        QVERIFY(!f.tracker.pendingInterruption().has_value());
        QCOMPARE(f.session(id).status, QStringLiteral("ACTIVE"));
        // The same 3630 s closes the local interruption period.
        QCOMPARE(f.periodsOf(id).front().durationSeconds, 3630);
        QCOMPARE(f.timer.state().workSeconds, 500); // the gap counts nowhere
        QVERIFY(f.activity.isMonitoring());
        QVERIFY(f.events().isEmpty());
        QCOMPARE(f.sessionApi.calls, QStringList{}); // no session notice for a resume
        QCOMPARE(f.notifier.titles.last(), QStringLiteral("Working Session Resumed"));
        f.run(f.tracker.resumeFromInterruption()); // nothing pending: nothing happens
        QCOMPARE(f.officeApi.breaks.size(), std::size_t(1));
    }

    void endingFromAnInterruption()
    {
        TrackerFixture f(today(11, 0));
        const qint64 id = f.newOfflineSession();
        f.t.db->sessionDao().updateStatus(id, "BREAK");
        f.run(f.tracker.restoreSession({id, 7, "BREAK", 500, 40, 0, today(9, 40), today(10, 0)}));
        // Ending from an interruption restored in BREAK checks out like a manual stop: OFFLINE, no
        // logout time and one CHECKOUT notice.
        f.run(f.tracker.endSessionFromInterruption());
        QCOMPARE(f.session(id).status, QStringLiteral("OFFLINE"));
        QVERIFY(!f.session(id).logoutTime.has_value());
        QCOMPARE(f.sessionApi.calls, QStringList{"CHECKOUT"});
        QCOMPARE(f.notifier.titles.last(), QStringLiteral("Working Session Stopped"));
    }

    void restoredBreakRestartsTheMonitorsWhenItEnds()
    {
        TrackerFixture f(today(11, 0));
        const qint64 id = f.newOfflineSession();
        f.t.db->sessionDao().updateStatus(id, "BREAK");
        // A 10 s gap is bridged, so this is a running break with no interruption, and the monitors
        // stay off until it ends.
        f.run(f.tracker.restoreSession({id, 7, "BREAK", 500, 40, 0, today(9, 40), today(10, 59, 50)}));
        QVERIFY(!f.activity.isMonitoring());
        f.run(f.tracker.endBreak());
        QVERIFY(f.activity.isMonitoring());
        QVERIFY(f.resourceUsage.isMonitoring());
    }

    void logoutDetaches()
    {
        TrackerFixture f(today(10, 0));
        const qint64 id = f.newOfflineSession();
        f.tracker.startSession(7, id);
        f.run(f.tracker.startTracking());
        f.run(f.tracker.startBreak());
        f.t.clock.advance(3s);
        f.run(f.tracker.logout());
        // Logout runs sync once, recorded as true, and resets the timer to an empty state.
        QCOMPARE(f.sync.runs, std::vector<bool>{true});
        QVERIFY(!f.tracker.isTimerRunning());
        QCOMPARE(f.timer.state(), TimerState{});
        QVERIFY(!f.tracker.currentSessionId().has_value());
        // The 3 s of open break are written and the break period closed before the tracker
        // detaches.
        QCOMPARE(f.session(id).totalBreakSeconds, 3);
        QVERIFY(f.periodsOf(id).front().endTime.has_value());
        QCOMPARE(f.session(id).status, QStringLiteral("BREAK")); // the sign-out writes the rest
    }

    void notificationsFollowThePreference()
    {
        TrackerFixture f(today(10, 0));
        // With notifications off the tracker still checks in but shows no notice.
        f.prefs.setNotificationsEnabled(false);
        const qint64 id = f.newOfflineSession();
        f.tracker.startSession(7, id);
        f.run(f.tracker.startTracking());
        QVERIFY(f.notifier.titles.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSessionTracker)
#include "tst_session_tracker.moc"
