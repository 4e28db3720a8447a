/*
 * Coroutine pauses built on any Scheduler. The awaiter arms a single-shot timer whose callback
 * resumes the coroutine, and records the (id, handle) pair in m_sleepers. drainSleeps sets
 * m_draining, then cancels and resumes each recorded sleeper at once. ScopedTimer holds one id,
 * with 0 meaning no timer.
 */
#include "core/platform/scheduler.h"

#include <algorithm>

// Resumes the awaiting coroutine from the scheduler's callback, or at once while draining.
struct SchedulerSleepAwaiter
{
    Scheduler *scheduler;
    std::chrono::milliseconds delay;

    // A zero or negative delay, or a draining scheduler, skips suspension altogether.
    bool await_ready() const noexcept { return delay.count() <= 0 || scheduler->m_draining; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        Scheduler *owner = scheduler;
        const TimerId id = owner->singleShot(delay, [owner, handle]() {
            auto &sleepers = owner->m_sleepers;
            // The entry is removed before resuming, so a later drainSleeps cannot resume the same
            // handle again.
            sleepers.erase(std::remove_if(sleepers.begin(), sleepers.end(),
                                          [handle](const auto &entry) { return entry.second == handle; }),
                           sleepers.end());
            handle.resume();
        });
        owner->m_sleepers.emplace_back(id, handle);
    }
    void await_resume() const noexcept {}
};

QCoro::Task<> Scheduler::sleep(std::chrono::milliseconds delay)
{
    co_await SchedulerSleepAwaiter{this, delay};
}

void Scheduler::drainSleeps()
{
    m_draining = true;
    while (!m_sleepers.empty()) {
        const auto [id, handle] = m_sleepers.front();
        // The entry is removed and its timer cancelled before resuming, so each handle resumes
        // once. Any sleep the coroutine starts now does not suspend, because m_draining is already
        // set.
        m_sleepers.erase(m_sleepers.begin());
        cancel(id);
        handle.resume();
    }
}

void ScopedTimer::startSingleShot(std::chrono::milliseconds delay, Scheduler::Callback callback)
{
    cancel();
    m_id = m_scheduler->singleShot(delay, std::move(callback));
}

void ScopedTimer::startPeriodic(std::chrono::milliseconds interval, Scheduler::Callback callback)
{
    cancel();
    m_id = m_scheduler->periodic(interval, std::move(callback));
}

void ScopedTimer::cancel()
{
    if (m_id != 0) {
        m_scheduler->cancel(m_id);
        m_id = 0;
    }
}

bool ScopedTimer::isActive() const
{
    // A fired single-shot leaves m_id nonzero, so the scheduler is asked whether the timer is
    // still active.
    return m_id != 0 && m_scheduler->isActive(m_id);
}
