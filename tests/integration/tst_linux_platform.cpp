/*
 * Runs the Linux platform layer against live services on this machine. The freedesktop notifier
 * talks to a notification daemon started from a Python fixture, which appends each notification it
 * receives to a JSON-lines log that the test reads back. The idle-time source reads an X display
 * that xdotool nudges, and the load source, the scheduler and the host info read this machine
 * directly. Tests that need a session bus or DISPLAY skip themselves when either is missing. The
 * temporary directory lives as long as the test object and holds the daemon's log.
 */
#include "core/platform/linux/freedesktop_notifier.h"
#include "core/platform/linux/linux_idle_time_source.h"
#include "core/platform/linux/proc_system_load_source.h"
#include "core/platform/qt_host_info.h"
#include "core/platform/qt_scheduler.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <QCoroTask>

// The Linux implementations against the real thing: a session bus with a stand-in
// notification daemon, an X server (Xvfb) with xdotool as the user, and this machine's /proc.
class TestLinuxPlatform : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Parses each non-empty line of the daemon's log into a JSON object. A log that cannot be
    // opened yet gives an empty list, so QTRY_ polling before the daemon has written anything just
    // retries. A line that is not valid JSON becomes an empty object rather than being skipped, so
    // it still counts toward the size.
    QList<QJsonObject> notifications(const QString &log)
    {
        QList<QJsonObject> out;
        QFile file(log);
        if (file.open(QIODevice::ReadOnly)) {
            // Splitting on '\n' leaves an empty element after the final newline, which the isEmpty
            // check drops.
            for (const QByteArray &line : file.readAll().split('\n')) {
                if (!line.isEmpty()) {
                    out << QJsonDocument::fromJson(line).object();
                }
            }
        }
        return out;
    }

private slots:
    void notificationsWithAnActionClick()
    {
        if (!QDBusConnection::sessionBus().isConnected()) {
            QSKIP("needs a session bus (scripts/test provides one)");
        }
        const QString log = m_dir.filePath("notifications.jsonl");
        // The daemon receives the log path as its argument. The test waits up to 10 s for its
        // first output line and requires it to read "ready" before showing any notification.
        QProcess daemon;
        daemon.start("/usr/bin/python3", {QStringLiteral(TALLYVANE_FIXTURES "/fake_notifications.py"), log});
        QVERIFY(daemon.waitForReadyRead(10000));
        QCOMPARE(daemon.readLine().trimmed(), QByteArray("ready"));

        FreedesktopNotifier notifier;
        int clicked = -1;
        // The first notification has no actions and no callback. It is only counted, and the
        // checks below look at the second one.
        notifier.show("Working Session Started", "Your working session has started successfully.", {}, {});
        // The body carries CLICK:1, and the test then expects the callback to receive index 1 with
        // no other input, so the fixture invokes that action itself.
        notifier.show("Break Reminder", "Still on a break? CLICK:1", {"Resume Work", "Snooze"},
                      [&](int index) { clicked = index; });
        QTRY_COMPARE(notifications(log).size(), 2);
        const auto second = notifications(log).at(1);
        QCOMPARE(second.value("app").toString(), QStringLiteral("Tallyvane"));
        QCOMPARE(second.value("summary").toString(), QStringLiteral("Break Reminder"));
        // The freedesktop actions list alternates identifier and label, and the identifier is the
        // button's index as text: "0", "Resume Work", "1", "Snooze".
        QCOMPARE(second.value("actions").toVariant().toStringList(),
                 (QStringList{"0", "Resume Work", "1", "Snooze"}));
        QTRY_COMPARE(clicked, 1);
        // The daemon is stopped so that the next test, which runs after this one in declaration
        // order, finds no notification service on the bus.
        daemon.kill();
        daemon.waitForFinished();
    }

    void missingDaemonNeverBlocks()
    {
        if (!QDBusConnection::sessionBus().isConnected()) {
            QSKIP("needs a session bus (scripts/test provides one)");
        }
        // Polls until the name leaves the bus, because the daemon killed in the previous test may
        // not be gone yet.
        QTRY_VERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered("org.freedesktop.Notifications"));
        FreedesktopNotifier notifier;
        QElapsedTimer timer;
        timer.start();
        notifier.show("Title", "Body", {"A"}, [](int) {});
        QVERIFY(timer.elapsed() < 500); // handed off without waiting for an answer
        // Keeps the event loop running for 100 ms while the notifier still exists, so any reply to
        // the outstanding call is handled before destruction.
        QTest::qWait(100);
    }

    void x11IdleTimeFollowsInput()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            QSKIP("needs an X server (scripts/test provides Xvfb)");
        }
        LinuxIdleTimeSource source;
        // Waits up to 5 s for 600 ms without input on the display. Moving the pointer one pixel
        // must then bring the idle time back below that.
        QTRY_VERIFY_WITH_TIMEOUT(source.idleTime() >= std::chrono::milliseconds(600), 5000);
        QCOMPARE(QProcess::execute("xdotool", {"mousemove_relative", "--", "1", "1"}), 0);
        // Checked once with no retry, so the input has to show up in the very next read after
        // xdotool exits.
        QVERIFY(source.idleTime() < std::chrono::milliseconds(600));
        source.release();
        source.release(); // releasing twice is harmless
        QVERIFY(source.idleTime() < std::chrono::seconds(5)); // reopens on demand
    }

    void withoutAnyDisplayIdleReadsZero()
    {
        // Saves DISPLAY so it can be put back afterwards. If DISPLAY was unset to begin with, it
        // stays unset.
        const QByteArray display = qgetenv("DISPLAY");
        qunsetenv("DISPLAY");
        LinuxIdleTimeSource source;
        // With no display to open, the idle time reads as zero instead of failing.
        QCOMPARE(source.idleTime(), std::chrono::milliseconds(0));
        if (!display.isEmpty()) {
            qputenv("DISPLAY", display);
        }
    }

    void procLoadOfThisMachine()
    {
        QtScheduler scheduler;
        ProcSystemLoadSource source(scheduler);
        const auto cpu = source.cpuTimes();
        QVERIFY(cpu.has_value());
        // The check expects kernel time to include idle time, so idle can never exceed it.
        QVERIFY(cpu->kernel >= cpu->idle);
        const auto memory = source.memory();
        QVERIFY(memory && memory->totalBytes > memory->availableBytes);
        std::optional<LoadReadings::Throughput> measured;
        bool done = false;
        // The coroutine takes pointers instead of capturing, because a capturing lambda's captures
        // die with the lambda temporary once the coroutine first suspends. The locals they point
        // to outlive the task because the test waits for done before it returns.
        auto task = [](ProcSystemLoadSource *s, std::optional<LoadReadings::Throughput> *out, bool *d) -> QCoro::Task<> {
            *out = co_await s->measureThroughput();
            *d = true;
        }(&source, &measured, &done);
        // QTRY_ spins the event loop for up to 5 s, so the asynchronous measurement can finish.
        QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
        QVERIFY(measured.has_value());
        QVERIFY(measured->diskRead >= 0 && measured->networkSent >= 0);
    }

    void hostFacts()
    {
        QtHostInfo host;
        QVERIFY(!host.hostName().isEmpty());
        // The operating system name is reported in lower case.
        QCOMPARE(host.operatingSystemName(), QStringLiteral("linux"));
        QVERIFY(!host.operatingSystemVersion().isEmpty());
        QVERIFY(!host.architecture().isEmpty());
        QVERIFY(!host.interfaces().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLinuxPlatform)
#include "tst_linux_platform.moc"
