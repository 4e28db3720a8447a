/*
 * Checks TrackingInterruptionDialogViewModel on a VirtualClock. It covers the gap text format, a
 * gap that grows with clock ticks until the dialog closes, and the resume and end-session actions,
 * which run as coroutines. slowAction serves as each action: it counts calls, sleeps two seconds
 * on the scheduler and can throw. Advancing the clock therefore decides when each action finishes.
 */
#include "core/platform/virtual_clock.h"
#include "features/dashboard/tracking_interruption_dialog_viewmodel.h"

#include <QSignalSpy>
#include <QtTest>

#include <stdexcept>

using namespace std::chrono_literals;

// The "Tracking Interrupted" dialog's state on a virtual clock.
class TestInterruptionDialog : public QObject
{
    Q_OBJECT

    static QCoro::Task<> slowAction(Scheduler &scheduler, int *calls, bool fail)
    {
        // Counts the call before sleeping, so a call is recorded even when the action later fails.
        ++*calls;
        // Finishes only once the virtual clock has moved two seconds ahead.
        co_await scheduler.sleep(2s);
        if (fail) {
            throw std::runtime_error("the server refused the break");
        }
    }

private slots:
    // Under a minute shows seconds only, and under an hour shows minutes and seconds. From an hour
    // on it shows hours and minutes with the seconds dropped, and hours never roll into days: 3661
    // s gives 1h 1m, and 30 h gives 30h 0m.
    void gapFormat_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << "0s";
        QTest::newRow("seconds") << qint64(42) << "42s";
        QTest::newRow("last second before a minute") << qint64(59) << "59s";
        QTest::newRow("one minute") << qint64(60) << "1m 0s";
        QTest::newRow("last second before an hour") << qint64(3599) << "59m 59s";
        QTest::newRow("one hour") << qint64(3600) << "1h 0m";
        QTest::newRow("hour, minute, second") << qint64(3661) << "1h 1m";
        QTest::newRow("no days") << qint64(30 * 3600) << "30h 0m";
        QTest::newRow("a day and more") << qint64(26 * 3600 + 5 * 60 + 59) << "26h 5m";
    }
    void gapFormat()
    {
        QFETCH(qint64, seconds);
        QTEST(TrackingInterruptionDialogViewModel::formatGap(seconds), "text");
    }

    void theGapGrowsOneSecondPerTick()
    {
        VirtualClock clock(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
        // Starts at 59 s. Empty callbacks are enough because no action is pressed.
        TrackingInterruptionDialogViewModel dialog(59, clock, {}, {});
        QCOMPARE(dialog.gapText(), QStringLiteral("59s"));
        clock.advance(1s);
        QCOMPARE(dialog.gapText(), QStringLiteral("1m 0s"));
        clock.advance(1min);
        QCOMPARE(dialog.gapSeconds(), qint64(120));
        // Closing stops the ticking, so the gap stays at 120.
        dialog.dialogClosed();
        clock.advance(10s);
        QCOMPARE(dialog.gapSeconds(), qint64(120));
    }

    void aSecondPressRunsNothing()
    {
        VirtualClock clock(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
        int resumes = 0;
        int ends = 0;
        TrackingInterruptionDialogViewModel dialog(
            40, clock, [&] { return slowAction(clock, &resumes, false); },
            [&] { return slowAction(clock, &ends, false); });
        QSignalSpy closing(&dialog, &TrackingInterruptionDialogViewModel::closeRequested);
        // The first press starts the resume action and sets busy. The second resume and the
        // endSession are ignored while busy.
        dialog.resume();
        QVERIFY(dialog.busy());
        dialog.resume();
        dialog.endSession();
        clock.advance(1s);
        QVERIFY(dialog.busy()); // ticks go on while the action runs
        // 40 plus one tick gives 41.
        QCOMPARE(dialog.gapSeconds(), qint64(41));
        // The total of 3 s passes the 2 s sleep, so resume completes, requests close once and
        // hides the dialog.
        clock.advance(2s);
        QCOMPARE(resumes, 1);
        QCOMPARE(ends, 0);
        QCOMPARE(closing.size(), 1);
        QVERIFY(!dialog.isShown());
    }

    void aFailureKeepsTheDialogAndReportsIt()
    {
        VirtualClock clock(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
        int ends = 0;
        TrackingInterruptionDialogViewModel dialog(
            40, clock, {}, [&] { return slowAction(clock, &ends, true); });
        QSignalSpy closing(&dialog, &TrackingInterruptionDialogViewModel::closeRequested);
        QSignalSpy failures(&dialog, &TrackingInterruptionDialogViewModel::failed);
        // The action throws after 2 s. The dialog stays shown, clears busy and emits failed with
        // the error text wrapped in a fixed message.
        dialog.endSession();
        clock.advance(3s);
        QCOMPARE(ends, 1);
        QCOMPARE(closing.size(), 0);
        QVERIFY(!dialog.busy());
        QVERIFY(dialog.isShown());
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures.at(0).at(0).toString(),
                 QStringLiteral("Something went wrong while processing the interruption: the server refused the "
                                "break\n\nPlease try again."));
        dialog.endSession(); // can choose again
        clock.advance(3s);
        QCOMPARE(ends, 2);
    }

    void aResultAfterTheDialogWentChangesNothing()
    {
        VirtualClock clock(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
        int ends = 0;
        TrackingInterruptionDialogViewModel dialog(
            40, clock, {}, [&] { return slowAction(clock, &ends, true); });
        QSignalSpy failures(&dialog, &TrackingInterruptionDialogViewModel::failed);
        dialog.endSession();
        // Closing before the action finishes means its later exception emits no failed signal.
        dialog.dialogClosed();
        clock.advance(3s);
        QCOMPARE(failures.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestInterruptionDialog)
#include "tst_interruption_dialog.moc"
