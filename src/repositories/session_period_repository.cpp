/*
 * Records the typed periods of a session, such as breaks and tracking interruptions, through
 * SessionPeriodDao and converts its rows into SessionPeriodModel values. Each start, end or close
 * takes an optional time and falls back to the clock's current time, so callers can backdate a
 * transition or stamp it on the spot. Reads cover open periods of one type, an employee's periods
 * within a time range, and periods awaiting sync.
 */
#include "repositories/session_period_repository.h"

#include "core/database/dao/session_period_dao.h"
#include "core/platform/clock.h"

namespace {
std::vector<SessionPeriodModel> toModels(const std::vector<SessionPeriodsTableData> &rows)
{
    std::vector<SessionPeriodModel> out;
    out.reserve(rows.size());
    for (const auto &row : rows) {
        out.push_back(SessionPeriodModel::fromDatabase(row));
    }
    return out;
}
std::optional<SessionPeriodModel> toModel(const std::optional<SessionPeriodsTableData> &row)
{
    return row ? std::optional<SessionPeriodModel>(SessionPeriodModel::fromDatabase(*row)) : std::nullopt;
}
} // namespace

SessionPeriodRepository::SessionPeriodRepository(SessionPeriodDao &dao, const Clock &clock)
    : m_dao(dao)
    , m_clock(clock)
{
}

qint64 SessionPeriodRepository::startPeriod(qint64 employeeId, qint64 sessionId, const QString &type,
                                            std::optional<QDateTime> startTime)
{
    return m_dao.startPeriod(employeeId, sessionId, startTime.value_or(m_clock.now()), type);
}

void SessionPeriodRepository::endPeriod(qint64 sessionId, const QString &type, std::optional<QDateTime> endTime)
{
    // The period to end is located by session and type, not by the value startPeriod returned.
    m_dao.endPeriod(endTime.value_or(m_clock.now()), sessionId, type);
}

void SessionPeriodRepository::closeOpenPeriods(qint64 sessionId, std::optional<QDateTime> at)
{
    m_dao.closeOpenPeriodsForSession(sessionId, at.value_or(m_clock.now()));
}

std::optional<SessionPeriodModel> SessionPeriodRepository::getOpenPeriod(qint64 sessionId)
{
    // getOpenPeriod is fixed to the TrackingInterrupted type and getOpenBreakPeriod to Break.
    // Other types can be started and ended but cannot be read back as open here.
    return toModel(m_dao.getOpenPeriod(sessionId, QString::fromLatin1(SessionPeriodModel::TrackingInterrupted)));
}

std::optional<SessionPeriodModel> SessionPeriodRepository::getOpenBreakPeriod(qint64 sessionId)
{
    return toModel(m_dao.getOpenPeriod(sessionId, QString::fromLatin1(SessionPeriodModel::Break)));
}

std::vector<SessionPeriodModel> SessionPeriodRepository::getPeriodsByDateRange(qint64 employeeId, const QDateTime &from,
                                                                               const QDateTime &to)
{
    return toModels(m_dao.getPeriodsByDateRange(employeeId, from, to));
}

std::vector<SessionPeriodModel> SessionPeriodRepository::getPendingSyncPeriods()
{
    return toModels(m_dao.getPendingSyncPeriods());
}

void SessionPeriodRepository::markMultipleAsSynced(const std::vector<qint64> &ids)
{
    m_dao.markMultipleAsSynced(ids);
}

void SessionPeriodRepository::markSyncFailed(qint64 id, const QString &error)
{
    m_dao.markSyncFailed(id, error);
}
