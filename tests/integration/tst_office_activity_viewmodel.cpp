/*
 * Tests the office activity view model against a reference server: duration parsing, activity
 * types served from break_types.json, expiry with its dialog, extension, and what reaches the
 * server. Time inside the app runs on a virtual clock that the tests advance, while reports travel
 * over real sockets, so the tests wait for them in real time by polling the server's export. The
 * Activity helper signs in and loads the types. init deletes break_types.json before every test,
 * so the server serves its default types unless a test writes the file. Reports pile up on the
 * shared server, so each test counts from the number present when it starts.
 */
#include "core/services/session_tracker_service.h"
#include "features/office_activity/office_activity_expired_dialog_viewmodel.h"
#include "features/office_activity/office_activity_viewmodel.h"
#include "virtual_app.h"

#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace std::chrono_literals;

// Office activities: durations, types from the server, expiry, extension and the reports.
class TestOfficeActivityViewModel : public QObject
{
    Q_OBJECT
    ReferenceServer m_server;

    static QDateTime morning() { return QDateTime(QDate(2026, 12, 15), QTime(10, 0)); }

    // The office activities the server has received so far, as "type minutes".
    QStringList reported()
    {
        QStringList out;
        for (const auto &item : m_server.exportAll().value("office_activities").toArray()) {
            const auto body = item.toObject().value("body").toObject();
            const auto source = body.isEmpty() ? item.toObject() : body;
            out << QStringLiteral("%1 %2").arg(source.value("break_type").toString()).arg(source.value("duration_minutes").toInt());
        }
        return out;
    }

    // Waits (real time) until the server has n reports.
    QStringList waitForReports(qsizetype n)
    {
        QStringList now;
        for (int i = 0; i < 200; ++i) {
            now = reported();
            if (now.size() >= n) {
                break;
            }
            QTest::qWait(25);
        }
        return now;
    }

    void setTypes(const QByteArray &json)
    {
        QFile file(m_server.dataDir() + "/break_types.json");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
    }

    // The constructor signs in before loading the types, because loading them needs the token that
    // sign-in stores. vm points into app's graph, so it stays valid only while app exists.
    struct Activity
    {
        explicit Activity(const ReferenceServer &server)
            : app(server, morning())
        {
            app.signIn();
            vm = &app.graph->officeActivityViewModel();
            app.drive(vm->loadBreakTypesAsync(), 0ms);
        }
        VirtualApp app;
        OfficeActivityViewModel *vm = nullptr;
    };

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_server.start({}, &error), qPrintable(error));
    }
    void init() { QFile::remove(m_server.dataDir() + "/break_types.json"); }

    // Options 0 to 2 are the fixed 10, 20 and 30 minutes and ignore the text. Option 3 takes the
    // text, which must be a plain non-negative integer with no upper bound. Anything else,
    // including "-5", "2.5", letters and the empty string, gives 0.
    void durations_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("custom");
        QTest::addColumn<int>("minutes");
        QTest::newRow("10 Minutes") << 0 << "" << 10;
        QTest::newRow("20 Minutes") << 1 << "" << 20;
        QTest::newRow("30 Minutes") << 2 << "" << 30;
        QTest::newRow("custom 45") << 3 << "45" << 45;
        QTest::newRow("custom, no upper limit") << 3 << "600" << 600;
        QTest::newRow("custom 0") << 3 << "0" << 0;
        QTest::newRow("custom negative") << 3 << "-5" << 0;
        QTest::newRow("custom letters") << 3 << "abc" << 0;
        QTest::newRow("custom empty") << 3 << "" << 0;
        QTest::newRow("custom fraction") << 3 << "2.5" << 0;
    }
    void durations()
    {
        QFETCH(int, option);
        QFETCH(QString, custom);
        VirtualApp app(m_server, morning());
        // QTEST compares the result with the "minutes" column of the current row.
        QTEST(app.graph->officeActivityViewModel().minutesFor(option, custom), "minutes");
    }

    void typesComeFromTheServerAndSurviveFailures()
    {
        setTypes("[\"Workshop\", \"Stand-up\"]");
        Activity a(m_server);
        QCOMPARE(a.vm->activityTypes(), QStringList({"Workshop", "Stand-up"}));
        // A type that is not in the list falls back to the first entry, "Workshop". A listed type
        // is returned unchanged.
        QCOMPARE(a.vm->effectiveType("Gone"), QStringLiteral("Workshop"));
        QCOMPARE(a.vm->effectiveType("Stand-up"), QStringLiteral("Stand-up"));

        // An empty answer keeps the list and shows no error.
        setTypes("[]");
        a.app.drive(a.vm->loadBreakTypesAsync(), 0ms);
        QCOMPARE(a.vm->activityTypes(), QStringList({"Workshop", "Stand-up"}));
        QVERIFY(a.vm->typesError().isEmpty());

        // A refusal keeps the list and sets the error text.
        a.app.credentials.values.erase("auth_token");
        a.app.drive(a.vm->loadBreakTypesAsync(), 0ms);
        QCOMPARE(a.vm->activityTypes(), QStringList({"Workshop", "Stand-up"}));
        QVERIFY(!a.vm->typesError().isEmpty());
        QVERIFY(!a.vm->typesLoading());
    }

    void minutesAreReportedTruncatedAndAtLeastOne()
    {
        const qsizetype before = reported().size();
        Activity a(m_server);
        // With no break_types.json the list equals the built-in defaults.
        QCOMPARE(a.vm->activityTypes(), OfficeActivityViewModel::defaultTypes());
        auto &tracker = a.app.graph->sessionTrackerService();

        // An empty type resolves to "Training", as the next check shows.
        a.vm->startActivity(10, a.vm->effectiveType({}));
        QVERIFY(tracker.isInOfficeActivity());
        QCOMPARE(a.vm->activityType(), QStringLiteral("Training"));
        // 20 s truncates to 0 minutes, but the report is raised to at least 1, which gives
        // "Training 1".
        a.app.clock.advance(20s);
        a.vm->endActivity();
        QVERIFY(!tracker.isInOfficeActivity());
        QVERIFY(!a.vm->isRunning());
        QVERIFY(!a.vm->isExpiryArmed());

        a.vm->startActivity(10, "Tea");
        // 3 min 59 s truncates to 3 minutes, which gives "Tea 3".
        a.app.clock.advance(3min + 59s);
        a.vm->endActivity();
        // Two reports in flight at once may arrive in either order.
        QStringList reports = waitForReports(before + 2).mid(before);
        // Sorted because the two reports may arrive in either order.
        reports.sort();
        QCOMPARE(reports, QStringList({"Tea 3", "Training 1"}));
    }

    void anUnansweredExpiryEndsTheActivityAfterTenSeconds()
    {
        const qsizetype before = reported().size();
        Activity a(m_server);
        a.vm->startActivity(10, "Meeting");
        QSignalSpy changes(a.vm, &OfficeActivityViewModel::changed);
        // Expiry fires exactly at the chosen 10 minutes: not expired at 9 min 59 s, expired at 10
        // min, with a single change emitted.
        a.app.clock.advance(10min - 1s);
        QVERIFY(!a.vm->expired());
        a.app.clock.advance(1s);
        QVERIFY(a.vm->expired());
        QCOMPARE(changes.size(), 1);

        // takeExpired hands over the dialog once and clears the expired flag, so a second call
        // returns null. The unique_ptr owns the dialog from here on.
        std::unique_ptr<OfficeActivityExpiredDialogViewModel> dialog(a.vm->takeExpired());
        QVERIFY(dialog);
        QVERIFY(!a.vm->expired());
        QVERIFY(!a.vm->takeExpired());
        QSignalSpy closing(dialog.get(), &OfficeActivityExpiredDialogViewModel::closeRequested);
        // The dialog counts down 10 seconds. After 9 s one second is left and the activity is
        // still running. At 10 s the dialog asks to close and the activity ends.
        a.app.clock.advance(9s);
        QCOMPARE(dialog->secondsLeft(), 1);
        QVERIFY(a.vm->isRunning());
        a.app.clock.advance(1s);
        QCOMPARE(closing.size(), 1);
        QVERIFY(!a.vm->isRunning());
        // Letting more time pass produces no second close request.
        a.app.clock.advance(30s);
        QCOMPARE(closing.size(), 1);
        // 10 min 10 s of activity truncates to the reported 10 minutes.
        QCOMPARE(waitForReports(before + 1).mid(before), QStringList({"Meeting 10"}));
        // Waits 100 ms of real time so that any duplicate report would have reached the server
        // before the count is checked.
        QTest::qWait(100);
        QCOMPARE(reported().size(), before + 1); // once
    }

    void anExtensionCountsFromTheFirstStart()
    {
        const qsizetype before = reported().size();
        Activity a(m_server);
        a.vm->startActivity(10, "Lunch");
        a.app.clock.advance(10min);
        std::unique_ptr<OfficeActivityExpiredDialogViewModel> dialog(a.vm->takeExpired());
        QVERIFY(dialog);
        a.app.clock.advance(3s);
        // Choosing to extend stops the countdown for good, so the activity is still running 20 s
        // later.
        dialog->chooseExtend();
        QVERIFY(dialog->extendMode());
        QCOMPARE(dialog->extendMinutes(), 10); // the default before the selector is touched
        a.app.clock.advance(20s);               // the countdown is gone for good
        QVERIFY(a.vm->isRunning());
        dialog->setExtendMinutes(0);
        // An extension of 0 minutes is ignored and the activity keeps running.
        dialog->confirmExtend(); // no duration: nothing happens
        QVERIFY(a.vm->isRunning());
        dialog->setExtendMinutes(20);
        QSignalSpy closing(dialog.get(), &OfficeActivityExpiredDialogViewModel::closeRequested);
        dialog->confirmExtend();
        QCOMPARE(closing.size(), 1);
        QVERIFY(!a.vm->expired());

        // The new expiry comes 20 minutes after the confirmation. The report covers the whole time
        // since the first start: 10 min + 3 s + 20 s + 20 min = 30 min 23 s, which truncates to
        // "Lunch 30".
        a.app.clock.advance(20min - 1s);
        QVERIFY(!a.vm->expired());
        a.app.clock.advance(1s);
        QVERIFY(a.vm->expired());
        a.vm->endActivity();
        QCOMPARE(waitForReports(before + 1).mid(before), QStringList({"Lunch 30"}));
    }

    void startingAgainReplacesTheRunningActivity()
    {
        const qsizetype before = reported().size();
        Activity a(m_server);
        a.vm->startActivity(10, "Training");
        a.app.clock.advance(2min);
        // The second start replaces the first. At 12 minutes the first 10-minute timer would
        // already have fired, but the new 30-minute one has not.
        a.vm->startActivity(30, "Personal");
        QCOMPARE(a.vm->activityType(), QStringLiteral("Personal"));
        a.app.clock.advance(10min);
        QVERIFY(!a.vm->expired()); // the first timer was replaced
        a.app.clock.advance(5min);
        a.vm->endActivity();
        // Only the replacing activity is reported, covering 15 minutes from its own start. The
        // replaced Training activity sends nothing.
        QCOMPARE(waitForReports(before + 1).mid(before), QStringList({"Personal 15"}));
        QTest::qWait(100);
        QCOMPARE(reported().size(), before + 1);
    }
};

QTEST_GUILESS_MAIN(TestOfficeActivityViewModel)
#include "tst_office_activity_viewmodel.moc"
