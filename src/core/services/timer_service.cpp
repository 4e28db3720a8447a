/*
 * Keeps three second counters and a current mode. A one-second periodic ticker, started by start()
 * and cancelled by stop(), calls tick(). Each tick increments the counter of the current mode and
 * emits the totals.
 */
#include "core/services/timer_service.h"

using namespace std::chrono_literals;

TimerService::TimerService(Scheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_ticker(scheduler)
{
}

void TimerService::start(TimerStatus status)
{
    m_status = status;
    // Switching modes keeps the running ticker, so the one-second rhythm never restarts.
    if (!m_ticker.isActive()) {
        m_ticker.startPeriodic(1s, [this] { tick(); });
    }
}

void TimerService::stop()
{
    m_ticker.cancel();
    m_status = TimerStatus::Stopped;
}

void TimerService::reset()
{
    stop();
    m_work = m_break = m_idle = 0;
}

void TimerService::restore(qint64 workSeconds, qint64 breakSeconds, qint64 idleSeconds)
{
    // The ticker and the mode stay as they are; the next tick counts on from these values.
    m_work = workSeconds;
    m_break = breakSeconds;
    m_idle = idleSeconds;
}

void TimerService::tick()
{
    switch (m_status) {
    case TimerStatus::Working:
        ++m_work;
        break;
    case TimerStatus::BreakTime:
        ++m_break;
        break;
    case TimerStatus::Idle:
        ++m_idle;
        break;
    // These modes still tick and publish but add to no counter.
    case TimerStatus::TrackingInterrupted:
    case TimerStatus::Stopped:
        break;
    }
    emit ticked(state());
}
