/*
 * Time line for tests. m_queue orders pending firings by (due ms, id), and m_timers maps each id
 * to its current key and entry, so cancel can find the queue node. advanceTo pops due entries in
 * order and sets m_now to each due time. Periodic timers are re-armed before their callback runs,
 * and time finally moves to the target.
 */
#include "core/platform/virtual_clock.h"

VirtualClock::VirtualClock(QDateTime start)
    : m_now(std::move(start))
{
}

TimerId VirtualClock::singleShot(std::chrono::milliseconds delay, Callback callback)
{
    return arm(delay, false, std::move(callback));
}

TimerId VirtualClock::periodic(std::chrono::milliseconds interval, Callback callback)
{
    return arm(interval, true, std::move(callback));
}

TimerId VirtualClock::arm(std::chrono::milliseconds interval, bool repeat, Callback callback)
{
    // Negative delays are clamped to zero.
    if (interval.count() < 0) {
        interval = std::chrono::milliseconds(0);
    }
    if (repeat && interval.count() == 0) {
        interval = std::chrono::milliseconds(1); // a zero period would never let time advance
    }
    const TimerId id = m_nextId++;
    // Example: at now 1000 ms, a delay of 500 with id 3 gives key (1500, 3). Equal due times fire
    // in id order, which is arming order.
    const Key key{m_now.toMSecsSinceEpoch() + interval.count(), id};
    m_queue.emplace(key, id);
    m_timers.emplace(id, std::make_pair(key, Entry{interval, repeat, std::move(callback)}));
    return id;
}

void VirtualClock::cancel(TimerId id)
{
    if (auto it = m_timers.find(id); it != m_timers.end()) {
        m_queue.erase(it->second.first);
        m_timers.erase(it);
    }
}

bool VirtualClock::isActive(TimerId id) const
{
    return m_timers.contains(id);
}

void VirtualClock::advance(std::chrono::milliseconds by)
{
    advanceTo(m_now.addMSecs(by.count()));
}

void VirtualClock::advanceTo(const QDateTime &target)
{
    const qint64 targetMs = target.toMSecsSinceEpoch();
    // The queue head is read again on every pass, so timers armed by a callback that fall due
    // before the target fire in the same call.
    while (!m_queue.empty() && m_queue.begin()->first.first <= targetMs) {
        const auto [key, id] = *m_queue.begin();
        m_queue.erase(m_queue.begin());
        auto node = m_timers.find(id);
        // Time never moves backwards: an entry already overdue, for example after setNow, fires at
        // the current now.
        if (key.first > m_now.toMSecsSinceEpoch()) {
            m_now = QDateTime::fromMSecsSinceEpoch(key.first);
        }
        Callback callback;
        if (node->second.second.repeat) {
            // Re-arm before running so the callback may cancel its own timer.
            const Key next{key.first + node->second.second.interval.count(), id};
            node->second.first = next;
            m_queue.emplace(next, id);
            callback = node->second.second.callback;
        } else {
            // The callback is moved out and its entry erased before it runs, so the callback may
            // arm new timers freely.
            callback = std::move(node->second.second.callback);
            m_timers.erase(node);
        }
        callback();
    }
    // A target earlier than now leaves the time unchanged.
    if (targetMs > m_now.toMSecsSinceEpoch()) {
        m_now = target.toLocalTime();
    }
}
