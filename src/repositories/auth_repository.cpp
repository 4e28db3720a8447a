/*
 * Runs the sign-in and sign-out flows across the API, storage, the employee and session tables,
 * and the event log. login needs a connection and saves the token. It then upserts the employee
 * built from the login and profile answers, stores it as current, reuses the employee's open
 * session or creates an OFFLINE one, and logs LOGIN. logout logs LOGOUT, closes the session, tells
 * the server when it can, and clears the stored token and session. getCurrentEmployee and
 * fetchProfile return nothing without a non-empty stored token.
 */
#include "repositories/auth_repository.h"

#include "core/database/dao/employee_dao.h"
#include "core/network/network_info.h"
#include "core/platform/clock.h"
#include "core/services/ip_service.h"
#include "core/services/system_info_service.h"
#include "core/storage/storage_service.h"
#include "core/utils/log_categories.h"
#include "repositories/auth_api_repository.h"
#include "repositories/session_repository.h"
#include "repositories/tracking_repository.h"

// Derives a stable local employee id from the server user id by mixing each UTF-8 byte into a
// 64-bit hash with XOR, then multiply. The top bit is cleared so the id is never negative, and the
// same server id always maps to the same employee id.
qint64 AuthRepository::employeeIdFor(const QString &serverUserId)
{
    quint64 hash = 0xcbf29ce484222325ULL;
    for (const char byte : serverUserId.toUtf8()) {
        hash ^= quint64(static_cast<unsigned char>(byte));
        hash *= 0x100000001b3ULL;
    }
    return qint64(hash & 0x7fffffffffffffffULL);
}

QCoro::Task<LoginResult> AuthRepository::login(QString email, QString password)
{
    if (!m_c.network.isConnected()) {
        throw AuthApiException(QStringLiteral("No Internet Connection"));
    }
    // Errors from the API propagate unchanged; nothing is stored before the login answer arrives.
    const LoginResponseModel response = co_await m_c.api.login(email, password);
    co_await m_c.storage.saveAuthToken(response.accessToken);

    const qint64 employeeId = employeeIdFor(response.user.id);
    const QDateTime now = m_c.clock.now();
    QString employeeCode = response.user.id;
    std::optional<QString> department;
    std::optional<QString> phone;
    std::optional<QString> role = response.user.role;
    try {
        // The fresh token is passed directly rather than read back from storage.
        const UserProfileModel profile = co_await m_c.api.getProfile(response.accessToken);
        if (!profile.employeeCode.isEmpty()) {
            employeeCode = profile.employeeCode;
        }
        department = profile.department;
        phone = profile.phone;
        // A non-empty designation replaces the login role, and an empty employee code keeps the
        // server user id as the code.
        if (profile.designation && !profile.designation->isEmpty()) {
            role = profile.designation;
        }
    } catch (const AuthApiException &) {
        // The profile only enriches the employee: sign-in goes on from the login answer.
        department = QString();
        // Empty strings, not absent values, mark the profile fields that could not be fetched.
        phone = QString();
    }

    EmployeeModel employee;
    employee.employeeId = employeeId;
    employee.employeeCode = employeeCode;
    employee.name = response.user.name;
    employee.pinCode = QString();
    employee.email = response.user.email;
    employee.department = department;
    employee.designation = role;
    employee.phone = phone;
    employee.isActive = true;
    employee.isSynced = true;
    employee.createdAt = now;
    employee.updatedAt = now;
    // The row id returned by the upsert is kept on the model, so the stored current employee
    // carries it.
    const qint64 rowId = m_c.employees.upsertEmployee(employee.toCompanion());
    employee.id = rowId;
    qCInfo(lcNetwork).noquote() << QStringLiteral("AuthRepository: login API success — employeeId=%1 backendUserId=%2.")
                                       .arg(employeeId)
                                       .arg(response.user.id);
    co_await m_c.storage.saveCurrentEmployee(employee);

    const QString device = m_c.systemInfo.getComputerName();
    const QString os = m_c.systemInfo.getOperatingSystemVersion();
    const QString ip = m_c.ip.getLocalIpOrUnknown();
    LoginResult result;
    result.reusedSession = m_c.sessions.getOpenSession(employeeId);
    // An open session without a row id cannot be reused, so a new one is created instead.
    if (result.reusedSession && result.reusedSession->id) {
        result.sessionId = *result.reusedSession->id;
    } else {
        result.reusedSession.reset();
        SessionModel fresh;
        fresh.employeeId = employeeId;
        fresh.loginTime = now;
        fresh.status = QStringLiteral("OFFLINE");
        fresh.deviceName = device;
        fresh.operatingSystem = os;
        fresh.ipAddress = ip;
        fresh.isSynced = false;
        fresh.createdAt = now;
        fresh.updatedAt = now;
        result.sessionId = m_c.sessions.createSession(fresh);
        qCInfo(lcNetwork).noquote()
            << QStringLiteral("AuthRepository: no open working session found — created new OFFLINE session %1 for "
                              "employeeId=%2; employee remains OFFLINE until Start Working.")
                   .arg(result.sessionId)
                   .arg(employeeId);
    }
    // The LOGIN event goes to whichever session was chosen, reused or new.
    m_c.tracking.logEvent(result.sessionId, employeeId, QStringLiteral("LOGIN"), device, os, ip);
    m_c.employees.updateLastLogin(rowId);
    result.employee = employee;
    co_return result;
}

QCoro::Task<> AuthRepository::logout(qint64 employeeId, qint64 sessionId)
{
    // The local steps come first and need no network; the server call below is skipped when
    // offline or when no token is stored.
    m_c.tracking.logEvent(sessionId, employeeId, QStringLiteral("LOGOUT"), m_c.systemInfo.getComputerName(),
                          m_c.systemInfo.getOperatingSystemVersion(), m_c.ip.getLocalIpOrUnknown());
    m_c.sessions.closeSession(sessionId);
    const auto token = co_await m_c.storage.getAuthToken();
    if (token && !token->isEmpty() && m_c.network.isConnected()) {
        co_await m_c.api.logout(*token);
    }
    // Cleared whatever the server answered, because AuthApiRepository::logout reports no failures.
    co_await m_c.storage.clearAuthToken();
    co_await m_c.storage.clearSession();
}

QCoro::Task<std::optional<EmployeeModel>> AuthRepository::getCurrentEmployee()
{
    const auto token = co_await m_c.storage.getAuthToken();
    if (!token || token->isEmpty()) {
        co_return std::nullopt;
    }
    const auto id = co_await m_c.storage.getCurrentEmployeeId();
    if (!id) {
        co_return std::nullopt;
    }
    // A stored id with no matching employee row also counts as signed out.
    const auto row = m_c.employees.getEmployeeById(*id);
    if (!row) {
        co_return std::nullopt;
    }
    co_return EmployeeModel::fromDatabase(*row);
}

QCoro::Task<std::optional<UserProfileModel>> AuthRepository::fetchProfile()
{
    const auto token = co_await m_c.storage.getAuthToken();
    if (!token || token->isEmpty()) {
        co_return std::nullopt;
    }
    const QString current = *token;
    // Failures of getProfile are not caught here and reach the caller.
    UserProfileModel profile = co_await m_c.api.getProfile(current);
    co_return profile;
}
