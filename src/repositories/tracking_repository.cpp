/*
 * Records one tracking event in two writes. First the event row goes in through TrackingDao, then
 * a sync queue row goes in through SyncQueueDao. The queue row's payload is the event's JSON
 * carrying the id the insert returned. Both timestamps come from the injected Clock.
 */
#include "repositories/tracking_repository.h"

#include "core/database/dao/sync_queue_dao.h"
#include "core/database/dao/tracking_dao.h"
#include "core/platform/clock.h"
#include "models/session_event_model.h"

#include <nlohmann/json.hpp>

TrackingRepository::TrackingRepository(TrackingDao &trackingDao, SyncQueueDao &syncQueueDao, const Clock &clock)
    : m_trackingDao(trackingDao)
    , m_syncQueueDao(syncQueueDao)
    , m_clock(clock)
{
}

qint64 TrackingRepository::logEvent(qint64 sessionId, qint64 employeeId, const QString &eventType,
                                    const QString &deviceName, const QString &operatingSystem,
                                    const QString &ipAddress, const std::optional<QString> &metadata)
{
    // A single clock read, so eventTime and createdAt are always equal.
    const QDateTime now = m_clock.now();
    SessionEventModel event;
    event.sessionId = sessionId;
    event.employeeId = employeeId;
    event.eventType = eventType;
    event.eventTime = now;
    event.deviceName = deviceName;
    event.operatingSystem = operatingSystem;
    event.ipAddress = ipAddress;
    event.metadata = metadata;
    event.isSynced = false;
    event.createdAt = now;
    // The event must be inserted first, because the queue row and the payload need its new id.
    const qint64 id = m_trackingDao.insertEvent(event.toCompanion());

    SyncQueueTableCompanion queued;
    queued.eventId = id;
    queued.employeeId = employeeId;
    queued.sessionId = sessionId;
    queued.eventType = eventType;
    // copyWith(id) puts the id returned by insertEvent into the serialized payload.
    queued.payload = QString::fromStdString(event.copyWith(id).toJson().dump());
    m_syncQueueDao.addToQueue(queued);
    return id;
}
