/*
 * Scheduler on the Qt event loop. Each timer is a QTimer child of this object, stored by id in
 * m_timers, and a timer is active exactly while its id is in the map. Single-shot timers drop
 * their entry before the callback runs, and cancel() stops the timer, schedules its deletion and
 * drops the entry.
 */
#include "core/platform/qt_scheduler.h"

#include <QTimer>

QtScheduler::QtScheduler(QObject *parent)
    : QObject(parent)
{
}

QtScheduler::~QtScheduler()
{
    // Deleting the children here also removes them from QObject's child list, so they are not
    // deleted twice.
    for (auto &[id, timer] : m_timers) {
        delete timer;
    }
}

TimerId QtScheduler::singleShot(std::chrono::milliseconds delay, Callback callback)
{
    return start(delay, false, std::move(callback));
}

TimerId QtScheduler::periodic(std::chrono::milliseconds interval, Callback callback)
{
    return start(interval, true, std::move(callback));
}

TimerId QtScheduler::start(std::chrono::milliseconds interval, bool repeat, Callback callback)
{
    // Ids start at 1 and only grow, so 0 is never handed out.
    const TimerId id = m_nextId++;
    auto *timer = new QTimer(this);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(!repeat);
    // Negative delays are clamped to zero.
    timer->setInterval(std::max<std::chrono::milliseconds>(interval, std::chrono::milliseconds(0)));
    connect(timer, &QTimer::timeout, this, [this, id, repeat, callback = std::move(callback)]() {
        if (!repeat) {
            // Forget the timer before running the callback so the callback may re-arm freely.
            if (auto it = m_timers.find(id); it != m_timers.end()) {
                // deleteLater is used because this timer is the sender of the signal being
                // delivered right now.
                it->second->deleteLater();
                m_timers.erase(it);
            }
        }
        callback();
    });
    m_timers.emplace(id, timer);
    timer->start();
    return id;
}

void QtScheduler::cancel(TimerId id)
{
    if (auto it = m_timers.find(id); it != m_timers.end()) {
        it->second->stop();
        it->second->deleteLater();
        m_timers.erase(it);
    }
}

bool QtScheduler::isActive(TimerId id) const
{
    return m_timers.contains(id);
}
