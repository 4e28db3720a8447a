#include "core/platform/scheduler.h"

namespace {

// Resumes the awaiting coroutine from the scheduler's callback.
struct SleepAwaiter
{
    Scheduler *scheduler;
    std::chrono::milliseconds delay;

    bool await_ready() const noexcept { return delay.count() <= 0; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        scheduler->singleShot(delay, [handle]() { handle.resume(); });
    }
    void await_resume() const noexcept {}
};

} // namespace

QCoro::Task<> Scheduler::sleep(std::chrono::milliseconds delay)
{
    co_await SleepAwaiter{this, delay};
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
    return m_id != 0 && m_scheduler->isActive(m_id);
}
