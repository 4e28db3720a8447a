#pragma once

#include <QDateTime>

// An unresolved tracking interruption: the program stopped while a session was working.
struct TrackingInterruptionEvent
{
    QDateTime startedAt;

    // Whole seconds since the start, recomputed at every read; never negative.
    [[nodiscard]] qint64 gapSeconds(const QDateTime &now) const
    {
        const qint64 ms = startedAt.msecsTo(now);
        return ms <= 0 ? 0 : ms / 1000;
    }
    bool operator==(const TrackingInterruptionEvent &) const = default;
};
