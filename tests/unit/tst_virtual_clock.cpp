#include "core/platform/virtual_clock.h"

#include <QtTest>

using namespace std::chrono_literals;

class TestVirtualClock : public QObject
{
    Q_OBJECT
    static QCoro::Task<> retryLoop(Scheduler &scheduler, int *rounds, bool *done)
    {
        for (int i = 0; i < 3; ++i) {
            ++*rounds;
            co_await scheduler.sleep(std::chrono::seconds(10));
        }
        *done = true;
    }

private slots:
    void firesDueTimersInOrderAtTheirDueTime()
    {
        VirtualClock clock(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        QStringList fired;
        clock.singleShot(3s, [&] { fired << "b@" + clock.now().time().toString("HH:mm:ss"); });
        clock.singleShot(1s, [&] { fired << "a@" + clock.now().time().toString("HH:mm:ss"); });
        clock.singleShot(3s, [&] { fired << "c@" + clock.now().time().toString("HH:mm:ss"); });
        clock.singleShot(10s, [&] { fired << "late"; });
        clock.advance(5s);
        QCOMPARE(fired, (QStringList{"a@09:00:01", "b@09:00:03", "c@09:00:03"}));
        QCOMPARE(clock.now().time(), QTime(9, 0, 5));
        QCOMPARE(clock.pendingTimers(), std::size_t(1));
    }

    void periodicTimerRunsAWholeDayAndCanCancelItself()
    {
        VirtualClock clock(QDateTime(QDate(2026, 12, 15), QTime(0, 0)));
        int ticks = 0;
        TimerId id = 0;
        id = clock.periodic(1s, [&] {
            if (++ticks == 86400) {
                clock.cancel(id);
            }
        });
        clock.advance(std::chrono::hours(30));
        QCOMPARE(ticks, 86400);
        QVERIFY(!clock.isActive(id));
    }

    void callbackMayArmATimerThatIsAlsoDue()
    {
        VirtualClock clock(QDateTime(QDate(2026, 12, 15), QTime(8, 0)));
        QList<int> order;
        clock.singleShot(1s, [&] {
            order << 1;
            clock.singleShot(1s, [&] { order << 2; });
        });
        clock.advance(2s);
        QCOMPARE(order, (QList<int>{1, 2}));
    }

    void sleepResumesOnTheVirtualTimeLine()
    {
        VirtualClock clock(QDateTime(QDate(2026, 12, 15), QTime(8, 0)));
        bool done = false;
        auto task = [&]() -> QCoro::Task<> {
            co_await clock.sleep(300s);
            done = true;
        };
        auto running = task();
        clock.advance(299s);
        QVERIFY(!done);
        clock.advance(1s);
        QVERIFY(done);
    }

    // At shutdown the pending pauses end at once and later ones do not wait, so a retry loop
    // runs to its end instead of leaving a suspended coroutine behind; timers stay as they are.
    void drainingEndsPausesAndLeavesTimers()
    {
        VirtualClock clock(QDateTime(QDate(2026, 12, 15), QTime(8, 0)));
        int rounds = 0;
        bool done = false;
        int ticks = 0;
        clock.periodic(1s, [&] { ++ticks; });
        auto running = retryLoop(clock, &rounds, &done);
        QCOMPARE(rounds, 1);
        clock.drainSleeps();
        QVERIFY(done);
        QCOMPARE(rounds, 3);
        QCOMPARE(clock.now(), QDateTime(QDate(2026, 12, 15), QTime(8, 0)));
        clock.advance(2s);
        QCOMPARE(ticks, 2);
    }

    void scopedTimerCancelsOnDestruction()
    {
        VirtualClock clock(QDateTime(QDate(2026, 12, 15), QTime(8, 0)));
        int fired = 0;
        {
            ScopedTimer timer(clock);
            timer.startPeriodic(1s, [&] { ++fired; });
            clock.advance(3s);
        }
        clock.advance(3s);
        QCOMPARE(fired, 3);
        QCOMPARE(clock.pendingTimers(), std::size_t(0));
    }
};

QTEST_GUILESS_MAIN(TestVirtualClock)
#include "tst_virtual_clock.moc"
