#pragma once

#include <QString>

#include <optional>

class Clock;
class SyncQueueDao;
class TrackingDao;

// The event log: each event is written with its queue row holding the payload for the server.
class TrackingRepository
{
public:
    TrackingRepository(TrackingDao &trackingDao, SyncQueueDao &syncQueueDao, const Clock &clock);

    // Returns the new event's local id.
    qint64 logEvent(qint64 sessionId, qint64 employeeId, const QString &eventType, const QString &deviceName,
                    const QString &operatingSystem, const QString &ipAddress,
                    const std::optional<QString> &metadata = std::nullopt);

private:
    TrackingDao &m_trackingDao;
    SyncQueueDao &m_syncQueueDao;
    const Clock &m_clock;
};
