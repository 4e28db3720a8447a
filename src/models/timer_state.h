#pragma once

#include <QMetaType>
#include <QString>

// The timer's mode: which counter advances each second.
enum class TimerStatus { Working, BreakTime, Idle, TrackingInterrupted, Stopped };

inline QString timerStatusText(TimerStatus status)
{
    switch (status) {
    case TimerStatus::Working:
        return QStringLiteral("TimerStatus.working");
    case TimerStatus::BreakTime:
        return QStringLiteral("TimerStatus.breakTime");
    case TimerStatus::Idle:
        return QStringLiteral("TimerStatus.idle");
    case TimerStatus::TrackingInterrupted:
        return QStringLiteral("TimerStatus.trackingInterrupted");
    case TimerStatus::Stopped:
        break;
    }
    return QStringLiteral("TimerStatus.stopped");
}

// A snapshot of the three running totals, in whole seconds.
struct TimerState
{
    qint64 workSeconds = 0;
    qint64 breakSeconds = 0;
    qint64 idleSeconds = 0;
    bool operator==(const TimerState &) const = default;
};
Q_DECLARE_METATYPE(TimerState)
