#pragma once

#include "models/dashboard_model.h"

#include <QCoroTask>

#include <optional>

class AuthRepository;
class Clock;
class SessionRepository;

// Builds the dashboard's summary from the signed-in employee and their current session.
class DashboardRepository
{
public:
    DashboardRepository(AuthRepository &auth, SessionRepository &sessions, const Clock &clock)
        : m_auth(auth)
        , m_sessions(sessions)
        , m_clock(clock)
    {
    }

    // None when nobody is signed in; an OFFLINE placeholder when the employee has no open session.
    QCoro::Task<std::optional<DashboardModel>> getDashboardData();

private:
    AuthRepository &m_auth;
    SessionRepository &m_sessions;
    const Clock &m_clock;
};
