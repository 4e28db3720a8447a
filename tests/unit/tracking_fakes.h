/*
 * Fakes for the platform and server interfaces the tracker uses. Each records its calls in public
 * fields and exposes switches that tests flip to steer results. They cover idle time measured on
 * the virtual clock, fixed load and memory readings, fixed host and interface data, captured
 * notifications, session calls that can be accepted or refused, break uploads that can fail, and a
 * sync trigger.
 */
#pragma once

#include "core/platform/desktop_notifier.h"
#include "core/platform/host_info.h"
#include "core/platform/idle_time_source.h"
#include "core/platform/system_load_source.h"
#include "core/platform/virtual_clock.h"
#include "repositories/desktop_session_api.h"
#include "repositories/office_activity_api.h"
#include "repositories/sync_trigger.h"

#include <QStringList>

#include <vector>

// Input idle time on the virtual clock: the time since the last simulated input.
class FakeIdleSource : public IdleTimeSource
{
public:
    explicit FakeIdleSource(const Clock &clock)
        : m_clock(clock)
        , lastInput(clock.now())
    {
    }
    std::chrono::milliseconds idleTime() override
    {
        // Setting failing makes every read throw, as if no display were available.
        if (failing) {
            throw std::runtime_error("no display");
        }
        // Measures from the last input to the clock's now. For example, input() followed by a 5 s
        // clock advance gives 5000 ms.
        return std::chrono::milliseconds(lastInput.msecsTo(m_clock.now()));
    }
    // Only counts calls, so tests can check how often the service released the source.
    void release() override { ++releases; }
    void input() { lastInput = m_clock.now(); }

    const Clock &m_clock;
    QDateTime lastInput;
    bool failing = false;
    int releases = 0;
};

class FakeLoadSource : public SystemLoadSource
{
public:
    std::optional<LoadReadings::CpuTimes> cpuTimes() override
    {
        // The counters grow by the same amounts on every call, so any two successive readings
        // differ by one constant step.
        cpu.kernel += 100;
        cpu.user += 100;
        cpu.idle += 150; // 25 % busy per reading
        return cpu;
    }
    std::optional<LoadReadings::MemoryStatus> memory() override
    {
        // 8ULL << 30 and 6ULL << 30 are 8 and 6 times 2^30.
        return LoadReadings::MemoryStatus{8ULL << 30, 6ULL << 30, 25.0};
    }
    // Counts calls and returns the current throughput field; setting that field to nullopt makes
    // the measurement come back empty.
    QCoro::Task<std::optional<LoadReadings::Throughput>> measureThroughput() override
    {
        ++measurements;
        co_return throughput;
    }
    void cancelMeasurement() override { ++cancels; }

    LoadReadings::CpuTimes cpu;
    std::optional<LoadReadings::Throughput> throughput = LoadReadings::Throughput{2048, 1024, 4096, 3072};
    int measurements = 0;
    int cancels = 0;
};

class FakeHostInfo : public HostInfo
{
public:
    QString hostName() override { return QStringLiteral("desk-7"); }
    QString operatingSystemName() override { return QStringLiteral("linux"); }
    QString operatingSystemVersion() override { return QStringLiteral("Debian GNU/Linux 12 (bookworm)"); }
    QString architecture() override { return QStringLiteral("X86_64"); }
    QList<Interface> interfaces() override { return ifaces; }

    QList<Interface> ifaces{{QStringLiteral("lo"), true, {QHostAddress(QStringLiteral("127.0.0.1"))}},
                            {QStringLiteral("eth0"), false, {QHostAddress(QStringLiteral("192.168.10.7"))}}};
};

class FakeNotifier : public DesktopNotifier
{
public:
    // Keeps every title and body but only the latest actions and handler, so a test can call
    // lastHandler to act as the user choosing an action.
    void show(const QString &title, const QString &body, const QStringList &actions, ActionHandler onAction) override
    {
        titles << title;
        bodies << body;
        lastActions = actions;
        lastHandler = std::move(onAction);
    }
    QStringList titles;
    QStringList bodies;
    QStringList lastActions;
    ActionHandler lastHandler;
};

class FakeSessionApi : public DesktopSessionApi
{
public:
    QCoro::Task<bool> checkIn(QString deviceName, QString ipAddress, QString platform, QString release) override
    {
        calls << QStringLiteral("CHECKIN");
        lastDevice = deviceName;
        lastIp = ipAddress;
        lastPlatform = platform;
        lastRelease = release;
        co_return accept;
    }
    // Unlike checkIn, this leaves lastIp alone, so lastIp still holds the address from the last
    // check-in. Each timestamp, including an absent one, is appended to checkoutStamps.
    QCoro::Task<bool> checkOut(QString deviceName, QString ipAddress, QString platform, QString release,
                               std::optional<QDateTime> timestamp) override
    {
        calls << QStringLiteral("CHECKOUT");
        checkoutStamps.push_back(timestamp);
        lastDevice = deviceName;
        lastPlatform = platform;
        lastRelease = release;
        co_return accept;
    }
    QCoro::Task<bool> breakStart() override { co_return record(QStringLiteral("BREAK_START")); }
    QCoro::Task<bool> breakEnd() override { co_return record(QStringLiteral("BREAK_END")); }
    QCoro::Task<bool> idle() override { co_return record(QStringLiteral("IDLE")); }
    QCoro::Task<bool> active() override { co_return record(QStringLiteral("ACTIVE")); }

    // Shared by the four argument-free calls: appends the kind to calls and answers with accept.
    bool record(const QString &kind)
    {
        calls << kind;
        return accept;
    }

    bool accept = true;
    QStringList calls;
    std::vector<std::optional<QDateTime>> checkoutStamps;
    QString lastDevice, lastIp, lastPlatform, lastRelease;
};

class FakeOfficeActivityApi : public OfficeActivityApi
{
public:
    QCoro::Task<> createBreak(qint64 durationSeconds, QDateTime startTime, QDateTime endTime) override
    {
        // When failWith is set, the call throws OfficeActivityApiException with that text and
        // records no break.
        if (failWith) {
            throw OfficeActivityApiException(failWith->toStdString());
        }
        breaks.push_back({durationSeconds, startTime, endTime});
        co_return;
    }
    struct Break
    {
        qint64 seconds;
        QDateTime start, end;
    };
    std::optional<QString> failWith;
    std::vector<Break> breaks;
};

class FakeSyncTrigger : public SyncTrigger
{
public:
    // Logs whether each run was manual and always returns the same result, SyncRunResult{true, 0,
    // nullopt}.
    QCoro::Task<SyncRunResult> syncNow(bool manual) override
    {
        runs.push_back(manual);
        co_return SyncRunResult{true, 0, std::nullopt};
    }
    std::vector<bool> runs;
};
