/*
 * Checks DashboardViewModel against a single reference server started once for the whole class.
 * Each test builds its own VirtualApp fixed at a time of day on a virtual clock and signs in where
 * needed. It drives the async calls through app.drive. Session rows are edited directly through
 * sessionDao to act as outside changes. Time moves only through app.clock.advance, so durations
 * compare exactly. Because the server is shared, data a test leaves on it is visible to later
 * tests.
 */
#include "core/database/dao/session_dao.h"
#include "core/services/session_tracker_service.h"
#include "core/utils/duration_formatter.h"
#include "features/dashboard/dashboard_viewmodel.h"
#include "features/dashboard/tracking_interruption_dialog_viewmodel.h"
#include "virtual_app.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace std::chrono_literals;

namespace {
// A fixed date makes times of day deterministic; 8:15 is used as a moment before the shift window
// and 10:00 or 11:00 as moments inside it.
QDateTime today(int h, int m)
{
    return QDateTime(QDate(2026, 12, 15), QTime(h, m));
}
} // namespace

// The dashboard's state against the real reference server, on a virtual clock.
class TestDashboardViewModel : public QObject
{
    Q_OBJECT
    ReferenceServer m_server;

    // Dereferences the optional unchecked, so it is only valid after signIn.
    static qint64 sessionOf(VirtualApp &app) { return *app.graph->sessionTrackerService().currentSessionId(); }

private slots:
    void initTestCase()
    {
        QString error;
        // Every test depends on this one server; a failed start fails here with its reason.
        QVERIFY2(m_server.start({}, &error), qPrintable(error));
    }

    void nobodySignedInShowsTheEmptyState()
    {
        VirtualApp app(m_server, today(10, 0));
        auto &vm = app.graph->dashboardViewModel();
        QVERIFY(vm.loading());
        app.drive(vm.initializeAsync(), 0ms);
        QVERIFY(!vm.loading());
        QVERIFY(!vm.hasData());
        QVERIFY(vm.errorText().isEmpty());
        QVERIFY(!vm.isSessionActive());
    }

    void aLoadFailureOffersRetryInsteadOfAnEndlessLoader()
    {
        QTemporaryDir notAFile;
        VirtualApp app(m_server, today(10, 0), notAFile.path()); // a folder cannot be opened as a database
        // With credentials present the view model goes on to open the database and hits the
        // failure, rather than showing the signed-out state.
        app.credentials.values["auth_token"] = "t";
        app.credentials.values["current_employee_id"] = "7";
        auto &vm = app.graph->dashboardViewModel();
        app.drive(vm.initializeAsync(), 0ms);
        QVERIFY(!vm.loading());
        QVERIFY(!vm.hasData());
        QVERIFY(!vm.errorText().isEmpty());
    }

    // Only OFFLINE shows the stopped strip. Every other status, including an unknown one, counts
    // as an active session. The chip variant maps IDLE to "idle", lower-case "active" to "active",
    // and any unrecognized value to "info".
    void controlsFollowTheStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("onBreak");
        QTest::addColumn<QString>("strip");
        QTest::addColumn<QString>("variant");
        QTest::newRow("offline") << "OFFLINE" << false << false << "Working time is Stopped" << "offline";
        QTest::newRow("active") << "ACTIVE" << true << false << "Working time is Active" << "active";
        QTest::newRow("break") << "BREAK" << true << true << "On Break" << "onBreak";
        QTest::newRow("idle counts as active") << "IDLE" << true << false << "Working time is Active" << "idle";
        QTest::newRow("lower case: chip only") << "active" << true << false << "Working time is Active" << "active";
        QTest::newRow("unknown") << "PAUSED" << true << false << "Working time is Active" << "info";
    }
    void controlsFollowTheStatus()
    {
        QFETCH(QString, status);
        VirtualApp app(m_server, today(10, 0));
        app.signIn();
        app.graph->sessionDao().updateStatus(sessionOf(app), status);
        auto &vm = app.graph->dashboardViewModel();
        app.drive(vm.initializeAsync(), 0ms);
        QVERIFY(vm.hasData());
        // The status text is shown exactly as stored, case included.
        QCOMPARE(vm.statusText(), status);
        QTEST(vm.isSessionActive(), "active");
        QTEST(vm.isOnBreak(), "onBreak");
        QTEST(vm.workingStateText(), "strip");
        QTEST(vm.statusVariant(), "variant");
    }

    void aWorkingDayThroughTheControls()
    {
        VirtualApp app(m_server, today(10, 0));
        app.signIn();
        auto &vm = app.graph->dashboardViewModel();
        app.drive(vm.initializeAsync(), 0ms);
        // The server's profile names the employee.
        QCOMPARE(vm.displayName(), QStringLiteral("Ada Lovelace"));
        QCOMPARE(vm.statusText(), QStringLiteral("OFFLINE"));
        QCOMPARE(vm.workTime(), QStringLiteral("00:00:00"));

        QSignalSpy started(&vm, &DashboardViewModel::trackingStarted);
        QSignalSpy stopped(&vm, &DashboardViewModel::trackingStopped);
        app.drive(vm.checkInAsync());
        QCOMPARE(started.size(), 1);
        QCOMPARE(vm.statusText(), QStringLiteral("ACTIVE"));
        QVERIFY(vm.isSessionActive());

        const qint64 before = vm.workSeconds();
        app.clock.advance(65s);
        // The work clock follows the virtual clock, so advancing 65 s adds exactly 65.
        QCOMPARE(vm.workSeconds(), before + 65);
        QCOMPARE(vm.workTime(), DurationFormatter::hhmmss(before + 65));

        vm.takeBreak();
        // One second lets the break take effect before its status is checked.
        app.clock.advance(1s);
        QCOMPARE(vm.statusText(), QStringLiteral("BREAK"));
        QCOMPARE(vm.workingStateText(), QStringLiteral("On Break"));
        app.clock.advance(30s);
        // At least 30, since the second advanced right after takeBreak may also count.
        QVERIFY(vm.breakSeconds() >= 30);

        vm.resumeWork();
        app.clock.advance(1s);
        QCOMPARE(vm.statusText(), QStringLiteral("ACTIVE"));

        app.drive(vm.checkOutAsync());
        QCOMPARE(stopped.size(), 1);
        QCOMPARE(vm.statusText(), QStringLiteral("OFFLINE"));
        QCOMPARE(vm.workingStateText(), QStringLiteral("Working time is Stopped"));
        // At least, because the clock kept advancing through the break and the resume.
        QVERIFY(vm.workSeconds() >= before + 65);
    }

    void checkInOutsideTheShiftWindowOnlyExplains()
    {
        VirtualApp app(m_server, today(8, 15));
        app.signIn();
        auto &vm = app.graph->dashboardViewModel();
        app.drive(vm.initializeAsync(), 0ms);
        QSignalSpy refused(&vm, &DashboardViewModel::shiftNotStarted);
        QSignalSpy started(&vm, &DashboardViewModel::trackingStarted);
        // At 8:15 the check-in is only refused with shiftNotStarted: no trackingStarted, no timer,
        // and the stored status stays OFFLINE.
        app.drive(vm.checkInAsync());
        QCOMPARE(refused.size(), 1);
        QCOMPARE(started.size(), 0);
        QVERIFY(!app.graph->sessionTrackerService().isTimerRunning());
        QCOMPARE(app.graph->sessionDao().getSessionById(sessionOf(app))->status, QStringLiteral("OFFLINE"));
    }

    void aSessionRowChangeDoesNotMoveRunningClocksBack()
    {
        VirtualApp app(m_server, today(10, 0));
        app.signIn();
        auto &vm = app.graph->dashboardViewModel();
        app.drive(vm.initializeAsync(), 0ms);
        app.drive(vm.checkInAsync());
        app.clock.advance(5s);
        const qint64 shown = vm.workSeconds();
        QVERIFY(shown >= 5);

        // The stored totals lag behind the timer; a write that keeps the status changes nothing shown.
        QSignalSpy changes(&vm, &DashboardViewModel::changed);
        // Stores a work total of 1 s, below what the timer shows; neither the shown value nor any
        // change signal should follow.
        app.graph->sessionDao().updateDurations(sessionOf(app), 1, 0, 0);
        QCOMPARE(vm.workSeconds(), shown);
        QCOMPARE(changes.size(), 0);
        // A status change is shown at once, still without moving the clocks back.
        app.graph->sessionDao().updateStatus(sessionOf(app), QStringLiteral("IDLE"));
        QCOMPARE(vm.statusText(), QStringLiteral("IDLE"));
        QCOMPARE(vm.workSeconds(), shown);
        QCOMPARE(changes.size(), 1);
    }

    void anInterruptionRaisedEarlierIsShownOnceAndResumes()
    {
        VirtualApp app(m_server, today(11, 0));
        app.signIn();
        auto &tracker = app.graph->sessionTrackerService();
        SessionTrackerService::RestoreInput input;
        input.sessionId = sessionOf(app);
        input.employeeId = *tracker.currentEmployeeId();
        input.status = QStringLiteral("ACTIVE");
        input.workSeconds = 600;
        input.loginTime = today(10, 0);
        // The clock reads 11:00, so this last change leaves a 2-minute gap, which the dialog shows
        // as "2m 0s".
        input.lastPersistedChange = today(10, 58); // two minutes of nothing
        app.graph->sessionDao().updateStatus(input.sessionId, input.status);
        app.drive(tracker.restoreSession(input));
        QVERIFY(tracker.pendingInterruption().has_value());

        auto &vm = app.graph->dashboardViewModel();
        app.drive(vm.initializeAsync(), 0ms);
        QVERIFY(vm.hasPendingInterruption());
        // The dialog is handed over to the caller, hence the unique_ptr, and a second take returns
        // null.
        std::unique_ptr<TrackingInterruptionDialogViewModel> dialog(vm.takePendingInterruption());
        QVERIFY(dialog);
        QCOMPARE(dialog->gapText(), QStringLiteral("2m 0s"));
        QVERIFY(!vm.hasPendingInterruption());
        QVERIFY(!vm.takePendingInterruption()); // only once

        QSignalSpy closing(dialog.get(), &TrackingInterruptionDialogViewModel::closeRequested);
        // Resuming through the dialog closes it, clears the pending interruption, restarts the
        // timer and reports exactly one interruption to the server. The count of 1 holds because
        // no other test in this class creates one.
        app.drive(dialog->runAsync([&vm] { return vm.resumeFromInterruption(); }), 0ms);
        QCOMPARE(closing.size(), 1);
        QVERIFY(!tracker.pendingInterruption().has_value());
        QVERIFY(tracker.isTimerRunning());
        QCOMPARE(app.graph->sessionDao().getSessionById(input.sessionId)->status, QStringLiteral("ACTIVE"));
        const auto interruptions = m_server.exportAll().value("interruptions").toArray();
        QCOMPARE(interruptions.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDashboardViewModel)
#include "tst_dashboard_viewmodel.moc"
