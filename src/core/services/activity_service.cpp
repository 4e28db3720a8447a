/*
 * Turns the source's idle-time readings into Idle and Active transitions, polling once a second
 * through a scheduled timer.
 */
#include "core/services/activity_service.h"

#include "core/platform/idle_time_source.h"
#include "core/utils/log_categories.h"

using namespace std::chrono_literals;

ActivityService::ActivityService(IdleTimeSource &source, Scheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_source(source)
    , m_poll(scheduler)
{
}

void ActivityService::startMonitoring()
{
    // Starting from not idle means a first reading of five minutes or more emits Idle, even if the
    // previous run ended idle.
    m_isIdle = false;
    m_poll.startPeriodic(1s, [this] { poll(); });
}

void ActivityService::stopMonitoring()
{
    m_poll.cancel();
    closeLinuxDisplay();
}

void ActivityService::closeLinuxDisplay()
{
    m_source.release();
}

void ActivityService::poll()
{
    std::chrono::milliseconds idle{0};
    // A failed read counts as zero idle time, so it is taken as activity.
    try {
        idle = m_source.idleTime();
    } catch (const std::exception &error) {
        qCWarning(lcTracking).noquote() << "ActivityService: reading the idle time failed:" << error.what();
    }
    // The limit itself counts as idle: 299,999 ms stays active, and 300,000 ms is idle.
    const bool idleNow = idle >= IdleThreshold;
    if (idleNow && !m_isIdle) {
        m_isIdle = true;
        emit activityChanged(ActivityStatus::Idle);
    } else if (!idleNow && m_isIdle) {
        m_isIdle = false;
        emit activityChanged(ActivityStatus::Active);
    }
}
