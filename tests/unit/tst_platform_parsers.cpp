/*
 * Checks the pure parsing and arithmetic helpers behind platform load and idle readings. It covers
 * the Linux /proc parsers for CPU, memory, disk and network figures, and the filter that picks
 * whole-disk names. It also covers the JSON parser and script text used for Windows performance
 * counters, plus two small Windows integer helpers. Every case feeds in literal text or numbers,
 * so no real system is read.
 */
#include "core/platform/linux/proc_parsers.h"
#include "core/platform/win32/idle_time_win32.h"
#include "core/platform/win32/system_load_win32.h"

#include <QtTest>

class TestPlatformParsers : public QObject
{
    Q_OBJECT
private slots:
    void procStat()
    {
        // Only the aggregate cpu line counts and the per-core line is ignored. User is user plus
        // nice, 100 + 20 = 120, and idle is idle plus iowait, 400 + 50 = 450. Kernel adds system,
        // irq, softirq and steal to that idle, so it includes idle time.
        const auto t = ProcParsers::parseStat("cpu  100 20 30 400 50 6 7 8 0 0\ncpu0 1 2 3 4 5 6 7 8 0 0\n");
        QVERIFY(t.has_value());
        QCOMPARE(t->user, quint64(120));
        QCOMPARE(t->idle, quint64(450));
        QCOMPARE(t->kernel, quint64(30 + 6 + 7 + 8 + 450));
        // Text with no cpu line yields no reading at all.
        QVERIFY(!ProcParsers::parseStat("intr 1 2 3\n").has_value());
        // Two readings: 50 ticks of user time out of 200 in all.
        const LoadReadings::CpuTimes a{450, 501, 120};
        const LoadReadings::CpuTimes b{600, 651, 170};
        // From a to b the three fields grow by 150, 150 and 50; the expected 25 is 50 busy ticks
        // out of 200, the busy part being the total less the idle growth.
        QCOMPARE(LoadReadings::cpuPercent(a, b), 25.0);
    }

    void meminfo_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("totalMb");
        QTest::addColumn<double>("availableMb");
        QTest::addColumn<double>("load");
        // Kilobyte figures divided by 1024 give megabytes: 8388608 kB is 8192 MB and 6291456 kB is
        // 6144 MB. Load is the unavailable share, (8192 - 6144) / 8192 = 25 percent.
        QTest::newRow("MemAvailable") << QByteArray("MemTotal:  8388608 kB\nMemFree: 1000 kB\nMemAvailable: 6291456 kB\n")
                                      << 8192.0 << 6144.0 << 25.0;
        // Without MemAvailable, available memory is MemFree plus Buffers plus Cached, 1048576 + 0
        // + 1048576 kB = 2048 MB, which is half of 4096 MB, so load is 50.
        QTest::newRow("old kernel") << QByteArray("MemTotal: 4194304 kB\nMemFree: 1048576 kB\nBuffers: 0 kB\nCached: 1048576 kB\n")
                                    << 4096.0 << 2048.0 << 50.0;
    }
    void meminfo()
    {
        QFETCH(QByteArray, text);
        QFETCH(double, totalMb);
        QFETCH(double, availableMb);
        QFETCH(double, load);
        const auto m = ProcParsers::parseMeminfo(text.toStdString());
        QVERIFY(m.has_value());
        QCOMPARE(double(m->totalBytes) / 1048576.0, totalMb);
        QCOMPARE(double(m->availableBytes) / 1048576.0, availableMb);
        QCOMPARE(m->loadPercent, load);
        // Without MemTotal nothing is returned.
        QVERIFY(!ProcParsers::parseMeminfo("MemFree: 1 kB\n").has_value());
    }

    void wholeDisks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("counted");
        // Whole devices count, while partitions, loop devices and device-mapper nodes do not.
        QTest::newRow("sda") << "sda" << true;
        QTest::newRow("sda1") << "sda1" << false;
        QTest::newRow("vda") << "vda" << true;
        QTest::newRow("nvme0n1") << "nvme0n1" << true;
        QTest::newRow("nvme0n1p2") << "nvme0n1p2" << false;
        QTest::newRow("mmcblk0") << "mmcblk0" << true;
        QTest::newRow("mmcblk0p1") << "mmcblk0p1" << false;
        QTest::newRow("loop3") << "loop3" << false;
        QTest::newRow("dm-0") << "dm-0" << false;
    }
    void wholeDisks()
    {
        QFETCH(QString, name);
        QFETCH(bool, counted);
        QCOMPARE(ProcParsers::isWholeDisk(name.toStdString()), counted);
    }

    void diskstatsAndNetDev()
    {
        // After the device name come reads completed, reads merged, sectors read and time reading,
        // then the same four figures for writes.
        const std::string disks = "   8       0 sda 100 0 2000 10 50 0 4000 20 0 0 0\n"
                                  "   8       1 sda1 90 0 1800 9 40 0 3000 19 0 0 0\n"
                                  " 259       0 nvme0n1 10 0 8 1 5 0 16 2 0 0 0\n"
                                  "   7       0 loop0 5 0 100 1 0 0 0 0 0 0 0\n";
        const auto d = ProcParsers::parseDiskstats(disks);
        // Only sda and nvme0n1 are summed, (2000 + 8) sectors read at 512 bytes each, while sda1
        // and loop0 are left out.
        QCOMPARE(d.bytesRead, quint64((2000 + 8) * 512));
        QCOMPARE(d.bytesWritten, quint64((4000 + 16) * 512));

        // The two header lines are skipped and lo is excluded, leaving eth0 and wlan0: received is
        // 2048 + 1024 = 3072 and sent is 1024 + 1024 = 2048.
        const std::string net = "Inter-|   Receive                            |  Transmit\n"
                                " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets\n"
                                "    lo: 999999 10 0 0 0 0 0 0 999999 10 0 0 0 0 0 0\n"
                                "  eth0: 2048 3 0 0 0 0 0 0 1024 2 0 0 0 0 0 0\n"
                                " wlan0: 1024 1 0 0 0 0 0 0 1024 1 0 0 0 0 0 0\n";
        const auto n = ProcParsers::parseNetDev(net);
        QCOMPARE(n.bytesReceived, quint64(3072));
        QCOMPARE(n.bytesSent, quint64(2048));
    }

    // The Windows layer's counter output, as Get-Counter writes it.
    void counterJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("read");
        QTest::addColumn<double>("sent");
        QTest::addColumn<double>("received");
        // Sent bytes are summed over both interfaces, 2048 + 1024 = 3072, and a fractional value
        // is kept as it is.
        QTest::newRow("two interfaces summed")
            << QByteArray(R"([{"Path":"\\\\HOST\\physicaldisk(_total)\\disk read bytes/sec","CookedValue":4096},)"
                          R"({"Path":"\\\\HOST\\network interface(eth)\\bytes sent/sec","CookedValue":2048},)"
                          R"({"Path":"\\\\HOST\\network interface(wifi)\\bytes sent/sec","CookedValue":1024},)"
                          R"({"Path":"\\\\HOST\\network interface(wifi)\\bytes received/sec","CookedValue":512.5}])")
            << true << 4096.0 << 3072.0 << 512.5;
        // ConvertTo-Json writes a lone sample as an object rather than an array; this mixed-case
        // path still matches, so path matching ignores case.
        QTest::newRow("a single object")
            << QByteArray(R"({"Path":"\\\\HOST\\PhysicalDisk(_Total)\\Disk Read Bytes/sec","CookedValue":10})") << true
            << 10.0 << 0.0 << 0.0;
        // A path matching no known counter is skipped, but the parse still succeeds with zeros.
        QTest::newRow("unknown counters ignored") << QByteArray(R"([{"Path":"\\\\h\\processor\\x","CookedValue":5}])")
                                                  << true << 0.0 << 0.0 << 0.0;
        QTest::newRow("malformed") << QByteArray("[{") << false << 0.0 << 0.0 << 0.0;
        // A string where a number belongs fails the whole parse.
        QTest::newRow("value of the wrong kind") << QByteArray(R"([{"Path":"disk read bytes","CookedValue":"5"}])")
                                                 << false << 0.0 << 0.0 << 0.0;
    }
    void counterJson()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, ok);
        QFETCH(double, read);
        QFETCH(double, sent);
        QFETCH(double, received);
        const auto result = SystemLoadWin32::parseCounterSamples(json.toStdString());
        QCOMPARE(result.throughput.has_value(), ok);
        if (ok) {
            QCOMPARE(result.throughput->diskRead, read);
            QCOMPARE(result.throughput->networkSent, sent);
            QCOMPARE(result.throughput->networkReceived, received);
            QCOMPARE(result.throughput->networkSent / 1024.0, sent / 1024.0);
        } else {
            // Every failure comes with a non-empty error text.
            QVERIFY(!result.error.empty());
        }
    }

    void counterScriptHasItsThreeLines()
    {
        const QString script = QString::fromStdString(SystemLoadWin32::counterScript());
        const QStringList lines = script.split('\n');
        QCOMPARE(lines.size(), 4); // three lines, each ended by a line feed
        QCOMPARE(lines[0], QStringLiteral("$ErrorActionPreference = \"Stop\""));
        QVERIFY(lines[1].startsWith("$result = Get-Counter -Counter @('\\PhysicalDisk(_Total)\\Disk Read Bytes/sec','"));
        QVERIFY(lines[1].endsWith("'\\Network Interface(*)\\Bytes Sent/sec')"));
        QCOMPARE(lines[2], QStringLiteral("$result.CounterSamples | Select-Object Path, CookedValue | ConvertTo-Json -Compress"));
    }

    void win32Arithmetic()
    {
        // Idle time is the current tick count less the last input tick: 5000 - 2000 = 3000.
        QCOMPARE(IdleTimeWin32::idleMillis(5000, 2000), quint64(3000));
        // When the last input tick is larger than the current one, the result is 0 rather than a
        // wrapped-around difference.
        QCOMPARE(IdleTimeWin32::idleMillis(100, 4294967000u), quint64(0)); // the counter wrapped
        // The second argument becomes the high 32 bits and the first the low ones, giving
        // 0x200000001.
        QCOMPARE(SystemLoadWin32::combine(0x1, 0x2), quint64(0x200000001ULL));
    }
};

QTEST_GUILESS_MAIN(TestPlatformParsers)
#include "tst_platform_parsers.moc"
