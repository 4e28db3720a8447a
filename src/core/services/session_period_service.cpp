/*
 * Stamps each period start or end with a kind string and a time, and passes it to the repository.
 * Breaks and idle periods use the clock's current time, while tracking-interrupted periods take
 * times from the caller so that a gap can be backdated. Ends are addressed by session and kind,
 * not by period id.
 */
#include "core/services/session_period_service.h"

#include "core/platform/clock.h"
#include "repositories/session_period_repository.h"

namespace {
// The kind strings are built once from the model's constants and reused by every call.
const QString kBreak = QString::fromLatin1(SessionPeriodModel::Break);
const QString kIdle = QString::fromLatin1(SessionPeriodModel::Idle);
const QString kInterrupted = QString::fromLatin1(SessionPeriodModel::TrackingInterrupted);
} // namespace

SessionPeriodService::SessionPeriodService(SessionPeriodRepository &repository, const Clock &clock)
    : m_repository(repository)
    , m_clock(clock)
{
}

void SessionPeriodService::startBreak(qint64 employeeId, qint64 sessionId)
{
    m_repository.startPeriod(employeeId, sessionId, kBreak, m_clock.now());
}

void SessionPeriodService::endBreak(qint64 sessionId)
{
    m_repository.endPeriod(sessionId, kBreak, m_clock.now());
}

void SessionPeriodService::startIdle(qint64 employeeId, qint64 sessionId)
{
    m_repository.startPeriod(employeeId, sessionId, kIdle, m_clock.now());
}

void SessionPeriodService::endIdle(qint64 sessionId)
{
    m_repository.endPeriod(sessionId, kIdle, m_clock.now());
}

void SessionPeriodService::startTrackingInterrupted(qint64 employeeId, qint64 sessionId, const QDateTime &startTime)
{
    // The caller's start time is used as given; restore passes the last persisted change.
    m_repository.startPeriod(employeeId, sessionId, kInterrupted, startTime);
}

void SessionPeriodService::endTrackingInterrupted(qint64 sessionId, const QDateTime &endTime)
{
    m_repository.endPeriod(sessionId, kInterrupted, endTime);
}

std::optional<SessionPeriodModel> SessionPeriodService::getOpenTrackingInterruption(qint64 sessionId)
{
    return m_repository.getOpenPeriod(sessionId);
}

void SessionPeriodService::closeOpenPeriods(qint64 sessionId, std::optional<QDateTime> at)
{
    // Without an explicit time, open periods are closed at the current clock time. restoreSession
    // passes the last persisted change instead.
    m_repository.closeOpenPeriods(sessionId, at.value_or(m_clock.now()));
}
