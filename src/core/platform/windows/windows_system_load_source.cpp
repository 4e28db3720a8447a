/*
 * Samples CPU times and memory through the Win32 helpers, and measures disk and network throughput
 * by running the counter script in PowerShell once per call. The running process is kept in a
 * guarded pointer so that cancelMeasurement can kill it. Its JSON output goes to
 * parseCounterSamples.
 */
#include "core/platform/windows/windows_system_load_source.h"

#include "core/platform/win32/system_load_win32.h"
#include "core/utils/log_categories.h"

#include <QCoroProcess>
#include <QProcess>

std::optional<LoadReadings::CpuTimes> WindowsSystemLoadSource::cpuTimes()
{
    return SystemLoadWin32::readSystemTimes();
}

std::optional<LoadReadings::MemoryStatus> WindowsSystemLoadSource::memory()
{
    return SystemLoadWin32::readMemoryStatus();
}

QCoro::Task<std::optional<LoadReadings::Throughput>> WindowsSystemLoadSource::measureThroughput()
{
    // Created without a parent, so deleteLater below is what frees it. The QPointer clears itself
    // once the process is freed, so cancelMeasurement then sees null. Each call overwrites it, so
    // only the latest run can be cancelled.
    auto *process = new QProcess;
    m_process = process;
    process->setProgram(QStringLiteral("powershell.exe"));
    process->setArguments({QStringLiteral("-NoProfile"), QStringLiteral("-NonInteractive"), QStringLiteral("-Command"),
                           QString::fromStdString(SystemLoadWin32::counterScript())});
    std::optional<LoadReadings::Throughput> result;
    auto coProcess = qCoro(*process);
    if (!co_await coProcess.start()) {
        qCWarning(lcPlatform).noquote() << "ResourceUsageService: Get-Counter could not start:" << process->errorString();
    } else {
        const bool finished = co_await coProcess.waitForFinished(std::chrono::milliseconds(CounterTimeoutMs));
        if (!finished) {
            process->kill();
        }
        // Timeouts and kills both map to -1: a timeout leaves finished false, and a killed process
        // ends with a crash exit status.
        const int code = finished && process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
        const QString out = QString::fromLocal8Bit(process->readAllStandardOutput()).trimmed();
        // A failed run logs stderr, while a clean run with empty output leaves the result empty
        // without a warning.
        if (code != 0) {
            qCWarning(lcPlatform).noquote() << "ResourceUsageService: Get-Counter exited with" << code << ":"
                                            << QString::fromLocal8Bit(process->readAllStandardError());
        } else if (!out.isEmpty()) {
            const auto parsed = SystemLoadWin32::parseCounterSamples(out.toStdString());
            if (parsed.throughput) {
                result = parsed.throughput;
            } else {
                qCWarning(lcPlatform).noquote() << "ResourceUsageService: Get-Counter output unreadable:"
                                                << QString::fromStdString(parsed.error);
            }
        }
    }
    // The coroutine can resume inside the process's own finished signal, so deletion is deferred
    // to the event loop.
    process->deleteLater();
    co_return result;
}

void WindowsSystemLoadSource::cancelMeasurement()
{
    // Only a run still in progress is killed; a process that has already ended, or has been freed,
    // is left alone.
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->kill();
    }
}
