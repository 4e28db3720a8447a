/*
 * Drives the login view model through a VirtualApp connected to a reference server. The server is
 * started once for the whole case and reads a fault file, so single tests can delay its answers.
 * setFaults overwrites that file, and cleanup empties it after every test so that one test's delay
 * never reaches the next. Each test builds its own VirtualApp at a fixed morning time and runs
 * submitAsync to completion with app.drive.
 */
#include "core/database/dao/session_dao.h"
#include "core/services/session_tracker_service.h"
#include "features/auth/login_viewmodel.h"
#include "virtual_app.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

// The sign-in screen's state against the real reference server.
class TestLoginViewModel : public QObject
{
    Q_OBJECT
    ReferenceServer m_server;

    // A fixed date and time keep the session and clock state the same on every run.
    static QDateTime morning() { return QDateTime(QDate(2026, 12, 15), QTime(10, 0)); }

    // Truncates and rewrites the whole rule file. A QVERIFY failure here only leaves this helper,
    // not the calling test.
    void setFaults(const QByteArray &rules)
    {
        QFile file(m_server.dataDir() + "/faults.json");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(rules);
    }

private slots:
    void initTestCase()
    {
        // The file is written before start so it exists when the server is given its path.
        setFaults("[]");
        QString error;
        QVERIFY2(m_server.start({"--fault-file", m_server.dataDir() + "/faults.json"}, &error), qPrintable(error));
    }
    void cleanup() { setFaults("[]"); }

    void missingInput_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::newRow("email of spaces") << "   " << "secret";
        QTest::newRow("no password") << "ada@example.org" << "";
    }
    void missingInput()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        VirtualApp app(m_server, morning());
        auto &vm = app.graph->loginViewModel();
        vm.setEmail(email);
        vm.setPassword(password);
        app.drive(vm.submitAsync(), std::chrono::milliseconds(0));
        QCOMPARE(vm.errorText(), QStringLiteral("Email and password are required."));
        QVERIFY(!vm.loading());
        // Validation stops the submit before any request, so no credentials are stored.
        QVERIFY(app.credentials.values.empty());
    }

    void refusedSignInShowsTheServersMessage()
    {
        VirtualApp app(m_server, morning());
        auto &vm = app.graph->loginViewModel();
        vm.setEmail("ada@example.org");
        vm.setPassword("wrong password");
        QSignalSpy changes(&vm, &LoginViewModel::changed);
        app.drive(vm.submitAsync(), std::chrono::milliseconds(0));
        QCOMPARE(vm.errorText(), QStringLiteral("Invalid email or password."));
        QVERIFY(!vm.loginSucceeded());
        QCOMPARE(vm.password(), QStringLiteral("wrong password")); // inputs keep their text
        // Exactly two change notifications: loading turned on, then one emission for the error
        // together with loading turned off.
        QCOMPARE(changes.size(), 2); // loading on, then the outcome
    }

    void successAttachesTheTrackerAndClearsThePassword()
    {
        VirtualApp app(m_server, morning());
        auto &vm = app.graph->loginViewModel();
        // Leading and trailing spaces do not prevent sign-in, yet the field keeps the text as
        // typed, as the email check below shows.
        vm.setEmail("  ada@example.org ");
        vm.setPassword(ReferenceServer::Password);
        app.drive(vm.submitAsync(), std::chrono::milliseconds(0));
        QCOMPARE(vm.errorText(), QString());
        QVERIFY(vm.loginSucceeded());
        QVERIFY(vm.password().isEmpty());
        QCOMPARE(vm.email(), QStringLiteral("  ada@example.org "));
        auto &tracker = app.graph->sessionTrackerService();
        const auto sessionId = tracker.currentSessionId();
        QVERIFY(sessionId.has_value());
        // After sign-in the tracker holds a session in OFFLINE status and its timer is not running
        // yet.
        QCOMPARE(app.graph->sessionDao().getSessionById(*sessionId)->status, QStringLiteral("OFFLINE"));
        QVERIFY(!tracker.isTimerRunning());
        // Acknowledging clears the success flag, so the success is reported once.
        vm.acknowledgeLoginSuccess();
        QVERIFY(!vm.loginSucceeded());

        // Signing in again reuses the open session and restores it.
        vm.setPassword(ReferenceServer::Password);
        app.drive(vm.submitAsync(), std::chrono::milliseconds(0));
        // A second sign-in leaves the tracker on the same session id instead of opening a new one.
        QCOMPARE(tracker.currentSessionId(), sessionId);
    }

    // Quitting while the server has not answered yet: the request is cancelled during the
    // tear-down and the sign-in finishes with an error while everything it uses still exists.
    void quittingDuringASignInEndsItCleanly()
    {
        // Only the login path is delayed, by 3 s. That is longer than the 2 s the tear-down is
        // allowed to take below.
        setFaults("[{\"path\": \"/api/auth/user/login\", \"delay_ms\": 3000}]");
        VirtualApp app(m_server, morning());
        auto &vm = app.graph->loginViewModel();
        vm.setEmail(ReferenceServer::Email);
        vm.setPassword(ReferenceServer::Password);
        QSignalSpy changes(&vm, &LoginViewModel::changed);
        vm.submit();
        QVERIFY(vm.loading());
        // 200 ms of real time lets the request go out before the tear-down starts.
        QTest::qWait(200); // the request is on the wire
        QElapsedTimer clock;
        clock.start();
        app.graph->tearDown();
        QVERIFY(clock.elapsed() < 2000); // did not wait for the server
        QCOMPARE(changes.size(), 2);      // loading, then the failure
        // The failed sign-in stores no token or other credential.
        QVERIFY(app.credentials.values.empty());
    }
};

QTEST_GUILESS_MAIN(TestLoginViewModel)
#include "tst_login_viewmodel.moc"
