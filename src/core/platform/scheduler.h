#pragma once

#include <QCoroTask>

#include <chrono>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Identifies one armed timer of a Scheduler; 0 is never a valid id.
using TimerId = std::uint64_t;

// Every timer goes through a Scheduler: production runs on Qt timers, tests on a
// virtual clock that fires due timers in order.
class Scheduler
{
public:
    using Callback = std::function<void()>;

    virtual ~Scheduler() = default;

    // Runs callback once after delay. The returned id cancels it.
    virtual TimerId singleShot(std::chrono::milliseconds delay, Callback callback) = 0;
    // Runs callback every interval until cancelled.
    virtual TimerId periodic(std::chrono::milliseconds interval, Callback callback) = 0;
    // Cancels an armed timer; unknown or already fired ids are ignored.
    virtual void cancel(TimerId id) = 0;
    [[nodiscard]] virtual bool isActive(TimerId id) const = 0;

    // Awaitable pause of the given length on this scheduler's time line.
    QCoro::Task<> sleep(std::chrono::milliseconds delay);
    // Shutting down: pending pauses end now and later ones do not wait, so that the coroutines
    // behind them finish while everything they use still exists. Timers are left alone.
    void drainSleeps();
    [[nodiscard]] bool isDraining() const { return m_draining; }

private:
    friend struct SchedulerSleepAwaiter;
    std::vector<std::pair<TimerId, std::coroutine_handle<>>> m_sleepers;
    bool m_draining = false;
};

// Owns one timer id and cancels it when it goes out of scope or is re-armed, so a
// service cannot forget to stop its timer.
class ScopedTimer
{
public:
    explicit ScopedTimer(Scheduler &scheduler)
        : m_scheduler(&scheduler)
    {
    }
    ~ScopedTimer() { cancel(); }
    ScopedTimer(const ScopedTimer &) = delete;
    ScopedTimer &operator=(const ScopedTimer &) = delete;

    void startSingleShot(std::chrono::milliseconds delay, Scheduler::Callback callback);
    void startPeriodic(std::chrono::milliseconds interval, Scheduler::Callback callback);
    void cancel();
    [[nodiscard]] bool isActive() const;

private:
    Scheduler *m_scheduler;
    TimerId m_id = 0;
};
