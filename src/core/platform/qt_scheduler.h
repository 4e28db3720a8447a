#pragma once

#include "core/platform/scheduler.h"

#include <QObject>

#include <unordered_map>

class QTimer;

// Scheduler on Qt's event loop; timers are precise so that one-second ticks do not drift.
class QtScheduler final : public QObject, public Scheduler
{
    Q_OBJECT
public:
    explicit QtScheduler(QObject *parent = nullptr);
    ~QtScheduler() override;

    TimerId singleShot(std::chrono::milliseconds delay, Callback callback) override;
    TimerId periodic(std::chrono::milliseconds interval, Callback callback) override;
    void cancel(TimerId id) override;
    [[nodiscard]] bool isActive(TimerId id) const override;

private:
    TimerId start(std::chrono::milliseconds interval, bool repeat, Callback callback);

    TimerId m_nextId = 1;
    std::unordered_map<TimerId, QTimer *> m_timers;
};
