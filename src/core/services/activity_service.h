#pragma once

#include "core/platform/scheduler.h"

#include <QObject>

#include <chrono>

class IdleTimeSource;

enum class ActivityStatus { Active, Idle };

// Polls the idle time every second while monitoring and publishes each crossing of the
// five-minute line, in either direction, once.
class ActivityService : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds IdleThreshold{300'000};

    ActivityService(IdleTimeSource &source, Scheduler &scheduler, QObject *parent = nullptr);

    void startMonitoring();
    void stopMonitoring();
    [[nodiscard]] bool isMonitoring() const { return m_poll.isActive(); }
    [[nodiscard]] bool isIdle() const { return m_isIdle; }

signals:
    void activityChanged(ActivityStatus status);

private:
    void poll();
    void closeLinuxDisplay();

    IdleTimeSource &m_source;
    ScopedTimer m_poll;
    bool m_isIdle = false;
};
