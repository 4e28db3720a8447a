#pragma once

#include "core/platform/scheduler.h"
#include "models/timer_state.h"

#include <QObject>

// The three running second counters of the current session. One tick per second advances the
// counter of the current mode and publishes the totals; the timer never touches the database.
class TimerService : public QObject
{
    Q_OBJECT
public:
    explicit TimerService(Scheduler &scheduler, QObject *parent = nullptr);

    void startWork() { start(TimerStatus::Working); }
    void startBreak() { start(TimerStatus::BreakTime); }
    void startIdle() { start(TimerStatus::Idle); }
    void startTrackingInterrupted() { start(TimerStatus::TrackingInterrupted); }
    // Stops ticking; the counters keep their values.
    void stop();
    // stop(), then zero the counters.
    void reset();
    // Overwrites the counters without publishing or touching the mode.
    void restore(qint64 workSeconds, qint64 breakSeconds, qint64 idleSeconds);

    [[nodiscard]] TimerStatus status() const { return m_status; }
    [[nodiscard]] TimerState state() const { return {m_work, m_break, m_idle}; }
    [[nodiscard]] bool isTicking() const { return m_ticker.isActive(); }

signals:
    // Published after every tick, also when the totals did not change.
    void ticked(const TimerState &state);

private:
    void start(TimerStatus status);
    void tick();

    ScopedTimer m_ticker;
    TimerStatus m_status = TimerStatus::Stopped;
    qint64 m_work = 0;
    qint64 m_break = 0;
    qint64 m_idle = 0;
};
