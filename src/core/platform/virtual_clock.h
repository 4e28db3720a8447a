#pragma once

#include "core/platform/clock.h"
#include "core/platform/scheduler.h"

#include <map>
#include <utility>

// A clock and scheduler on a virtual time line. advance() moves time forward and fires every
// due timer in order of its due time (ties in arming order), setting now() to each timer's
// due time while it runs, so a whole day of one-second ticks runs in milliseconds.
class VirtualClock final : public Clock, public Scheduler
{
public:
    explicit VirtualClock(QDateTime start);

    [[nodiscard]] QDateTime now() const override { return m_now; }

    TimerId singleShot(std::chrono::milliseconds delay, Callback callback) override;
    TimerId periodic(std::chrono::milliseconds interval, Callback callback) override;
    void cancel(TimerId id) override;
    [[nodiscard]] bool isActive(TimerId id) const override;

    // Moves time forward by `by`, firing due timers on the way.
    void advance(std::chrono::milliseconds by);
    // Moves time forward to `target` (never backwards), firing due timers on the way.
    void advanceTo(const QDateTime &target);
    // Sets the time without firing anything, e.g. to model a clock change or a sleeping machine.
    void setNow(const QDateTime &now) { m_now = now; }
    [[nodiscard]] std::size_t pendingTimers() const { return m_timers.size(); }

private:
    struct Entry
    {
        std::chrono::milliseconds interval;
        bool repeat;
        Callback callback;
    };
    using Key = std::pair<qint64, TimerId>; // due time in ms since epoch, arming order

    TimerId arm(std::chrono::milliseconds interval, bool repeat, Callback callback);

    QDateTime m_now;
    TimerId m_nextId = 1;
    std::map<Key, TimerId> m_queue;
    std::map<TimerId, std::pair<Key, Entry>> m_timers;
};
