// The Windows layer of the platform code, cross-compiled with mingw-w64 and run under wine.
// Plain C++ (no Qt): the same sources the Windows build links.
#include "core/platform/system_load.h"
#include "core/platform/win32/idle_time_win32.h"
#include "core/platform/win32/system_load_win32.h"

#include <cstdio>
#include <string>

namespace {
int passed = 0;
int failed = 0;

void check(bool condition, const char *what)
{
    if (condition) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAIL: %s\n", what);
    }
}
} // namespace

int main()
{
    // Arithmetic around GetLastInputInfo (which always reads 0 under wine).
    check(IdleTimeWin32::idleMillis(5000, 2000) == 3000, "idle difference");
    check(IdleTimeWin32::idleMillis(100, 4294967000u) == 0, "wrapped tick counter gives zero");
    const auto idle = IdleTimeWin32::queryIdleMillis();
    check(idle < 1000ULL * 60 * 60 * 24 * 50, "live idle query answers a plausible value");

    // GetSystemTimes: kernel time includes idle time.
    const auto first = SystemLoadWin32::readSystemTimes();
    check(first.has_value(), "GetSystemTimes answers");
    if (first) {
        check(first->kernel >= first->idle, "kernel time includes idle time");
        const auto second = SystemLoadWin32::readSystemTimes();
        const double percent = second ? LoadReadings::cpuPercent(*first, *second) : -1;
        check(percent >= 0 && percent <= 100, "CPU percentage within 0..100");
    }
    check(LoadReadings::cpuPercent({10, 20, 30}, {10, 20, 30}) == 0, "no time elapsed gives 0 %");

    // GlobalMemoryStatusEx.
    const auto memory = SystemLoadWin32::readMemoryStatus();
    check(memory.has_value() && memory->totalBytes > 0, "GlobalMemoryStatusEx answers");
    if (memory) {
        check(memory->availableBytes <= memory->totalBytes, "available memory within total");
        check(memory->loadPercent >= 0 && memory->loadPercent <= 100, "memory load within 0..100");
    }

    // Get-Counter's output.
    const auto parsed = SystemLoadWin32::parseCounterSamples(
        R"([{"Path":"\\\\h\\network interface(a)\\bytes sent/sec","CookedValue":2048},)"
        R"({"Path":"\\\\h\\network interface(b)\\bytes sent/sec","CookedValue":1024}])");
    check(parsed.throughput && parsed.throughput->networkSent / 1024.0 == 3.0, "network sent summed over interfaces");
    check(!SystemLoadWin32::parseCounterSamples("nope").throughput, "malformed output refused");
    check(SystemLoadWin32::combine(1, 2) == 0x200000001ULL, "FILETIME combined");

    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
