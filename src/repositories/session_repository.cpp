/*
 * Reads and writes work sessions through SessionDao, converting rows into SessionModel values. One
 * employee can have several open sessions, so every "current" lookup goes through choose, which
 * prefers the last working row in the DAO's list. getOpenSession also logs duplicates and whether
 * a working or an offline session was picked. The watch methods deliver the same choice to a
 * callback on each DAO update, and the writes create, close and mark sessions synced or failed.
 */
#include "repositories/session_repository.h"

#include "core/database/dao/session_dao.h"
#include "core/platform/clock.h"
#include "core/utils/log_categories.h"

#include <QStringList>

namespace {
std::vector<SessionModel> toModels(const std::vector<SessionsTableData> &rows)
{
    std::vector<SessionModel> out;
    out.reserve(rows.size());
    for (const auto &row : rows) {
        out.push_back(SessionModel::fromDatabase(row));
    }
    return out;
}
std::optional<SessionModel> toModel(const std::optional<SessionsTableData> &row)
{
    return row ? std::optional<SessionModel>(SessionModel::fromDatabase(*row)) : std::nullopt;
}
} // namespace

SessionRepository::SessionRepository(SessionDao &dao, const Clock &clock)
    : m_dao(dao)
    , m_clock(clock)
{
}

// ACTIVE, BREAK and IDLE count as working; any other status, such as OFFLINE, does not.
bool SessionRepository::isWorkingStatus(const QString &status)
{
    return status == QLatin1String("ACTIVE") || status == QLatin1String("BREAK") || status == QLatin1String("IDLE");
}

// The scan runs from the back, so for rows [A ACTIVE, B OFFLINE, C IDLE] it picks C. For [A
// OFFLINE, B OFFLINE] no row is working, so it falls back to B, the last row.
std::optional<SessionsTableData> SessionRepository::choose(const std::vector<SessionsTableData> &open)
{
    if (open.empty()) {
        return std::nullopt;
    }
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (isWorkingStatus(it->status)) {
            return *it;
        }
    }
    return open.back();
}

std::optional<SessionModel> SessionRepository::getOpenSession(qint64 employeeId)
{
    const auto open = m_dao.getAllOpenSessions(employeeId);
    if (open.empty()) {
        qCInfo(lcTracking).noquote() << QStringLiteral("SessionRepository: no open session found for employeeId=%1.")
                                            .arg(employeeId);
        return std::nullopt;
    }
    // choose always yields a row here because open was checked non-empty just above.
    const SessionsTableData chosen = *choose(open);
    // Duplicate open sessions are only logged with each id and status; none of them is closed
    // here.
    if (open.size() > 1) {
        QStringList list;
        for (const auto &row : open) {
            list << QStringLiteral("%1 %2").arg(row.id).arg(row.status);
        }
        qCWarning(lcTracking).noquote()
            << QStringLiteral("SessionRepository: multiple open sessions detected. employeeId=%1 openSessions=[%2] "
                              "selectedSession=%3 (%4)")
                   .arg(employeeId)
                   .arg(list.join(QStringLiteral(", ")))
                   .arg(chosen.id)
                   .arg(chosen.status);
    }
    if (isWorkingStatus(chosen.status)) {
        qCInfo(lcTracking).noquote()
            << QStringLiteral("SessionRepository: existing working session found — restoring latest sessionId=%1 "
                              "(status=%2, workSeconds=%3, breakSeconds=%4, idleSeconds=%5).")
                   .arg(chosen.id)
                   .arg(chosen.status)
                   .arg(chosen.totalWorkSeconds)
                   .arg(chosen.totalBreakSeconds)
                   .arg(chosen.totalIdleSeconds);
    } else {
        qCInfo(lcTracking).noquote()
            << QStringLiteral("SessionRepository: no open working session found — reusing latest OFFLINE sessionId=%1 "
                              "instead of creating a duplicate OFFLINE session.")
                   .arg(chosen.id);
    }
    return SessionModel::fromDatabase(chosen);
}

std::optional<SessionModel> SessionRepository::getCurrentSession(qint64 employeeId)
{
    // Makes the same choice as getOpenSession without its logging; an employee with no open rows
    // gets none.
    return toModel(choose(m_dao.getAllOpenSessions(employeeId)));
}

QuerySubscription SessionRepository::watchCurrentSession(qint64 employeeId,
                                                         std::function<void(std::optional<SessionModel>)> onResult)
{
    // onResult is moved into the lambda, and each update re-runs choose over the full list of open
    // rows.
    return m_dao.watchAllOpenSessions(employeeId, [onResult = std::move(onResult)](std::vector<SessionsTableData> open) {
        onResult(toModel(choose(open)));
    });
}

std::optional<SessionModel> SessionRepository::getActiveSession(qint64 employeeId)
{
    // Uses the DAO's own active-session query rather than choose, so the result can differ from
    // getCurrentSession.
    return toModel(m_dao.getActiveSession(employeeId));
}

QuerySubscription SessionRepository::watchActiveSession(qint64 employeeId,
                                                        std::function<void(std::optional<SessionModel>)> onResult)
{
    return m_dao.watchActiveSession(employeeId, [onResult = std::move(onResult)](std::optional<SessionsTableData> row) {
        onResult(toModel(row));
    });
}

std::optional<SessionModel> SessionRepository::getSessionById(qint64 id)
{
    return toModel(m_dao.getSessionById(id));
}

std::vector<SessionModel> SessionRepository::getSessionsByIds(const std::vector<qint64> &ids)
{
    return toModels(m_dao.getSessionsByIds(ids));
}

std::vector<SessionModel> SessionRepository::getSessionsInRange(qint64 employeeId, const QDateTime &from,
                                                                const QDateTime &to)
{
    return toModels(m_dao.getSessionsByDateRange(employeeId, from, to));
}

std::vector<SessionModel> SessionRepository::getUnsyncedSessions()
{
    return toModels(m_dao.getUnsyncedSessions());
}

qint64 SessionRepository::createSession(const SessionModel &model)
{
    return m_dao.createSession(model.toCompanion());
}

void SessionRepository::closeSession(qint64 id, std::optional<QDateTime> at)
{
    // With no time given, the session is closed at the clock's current time.
    m_dao.closeSession(id, at.value_or(m_clock.now()));
}

void SessionRepository::markMultipleSynced(const std::vector<qint64> &ids)
{
    m_dao.markMultipleSynced(ids);
}

void SessionRepository::markSyncFailed(qint64 id, const QString &error)
{
    m_dao.markSyncFailed(id, error);
}
