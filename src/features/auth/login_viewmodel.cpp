/*
 * Holds the sign-in form and runs the sign-in sequence. submit starts submitAsync unless a sign-in
 * is already loading. submitAsync checks the inputs, calls the auth repository's login, and then
 * starts a new tracker session or restores the session the login reused. Each change of loading,
 * error text and success is announced through changed. Services registered with addSignedInService
 * run only when startSignedInServices is called.
 */
#include "features/auth/login_viewmodel.h"

#include "core/services/session_tracker_service.h"
#include "core/utils/log_categories.h"
#include "models/auth_models.h"
#include "repositories/auth_repository.h"

#include <QPointer>

LoginViewModel::LoginViewModel(AuthRepository &auth, SessionTrackerService &tracker, QObject *parent)
    : QObject(parent)
    , m_auth(auth)
    , m_tracker(tracker)
{
}

void LoginViewModel::setEmail(const QString &email)
{
    if (m_email == email) {
        return;
    }
    m_email = email;
    emit emailChanged();
}

void LoginViewModel::setPassword(const QString &password)
{
    if (m_password == password) {
        return;
    }
    m_password = password;
    emit passwordChanged();
}

void LoginViewModel::submit()
{
    // Stops a second sign-in from starting while the first is still waiting on login.
    if (!m_loading) {
        submitAsync();
    }
}

void LoginViewModel::startSignedInServices()
{
    for (const auto &start : m_signedInServices) {
        start();
    }
}

QCoro::Task<> LoginViewModel::submitAsync()
{
    // The view model may be destroyed while login is awaited, and this guard lets the end of the
    // coroutine return without touching members.
    QPointer<LoginViewModel> self(this);
    // Only the email is trimmed. The password is used exactly as typed, so leading and trailing
    // spaces are part of it.
    const QString email = m_email.trimmed();
    const QString password = m_password;
    if (email.isEmpty() || password.isEmpty()) {
        m_errorText = QStringLiteral("Email and password are required.");
        emit changed();
        co_return;
    }
    m_loading = true;
    m_errorText.clear();
    emit changed();
    QString error;
    try {
        const LoginResult result = co_await m_auth.login(email, password);
        if (!result.reusedSession) {
            m_tracker.startSession(result.employee.employeeId, result.sessionId);
        } else {
            const SessionModel &session = *result.reusedSession;
            SessionTrackerService::RestoreInput input;
            input.sessionId = result.sessionId;
            input.employeeId = result.employee.employeeId;
            input.status = session.status;
            input.workSeconds = session.totalWorkSeconds;
            input.breakSeconds = session.totalBreakSeconds;
            input.idleSeconds = session.totalIdleSeconds;
            input.loginTime = session.loginTime;
            // A reused session with no updatedAt uses its login time as the last persisted change.
            input.lastPersistedChange = session.updatedAt.value_or(session.loginTime);
            co_await m_tracker.restoreSession(input);
        }
    } catch (const AuthApiException &e) {
        error = e.message();
    } catch (const std::exception &e) {
        // The raw exception text is logged only at debug level. The user-facing error text gets
        // the prefix "Login failed: ".
        qCDebug(lcUi).noquote() << "LOGIN UNEXPECTED ERROR:" << e.what();
        error = QStringLiteral("Login failed: ") + QString::fromUtf8(e.what());
    }
    if (!self) {
        co_return;
    }
    m_loading = false;
    if (error.isEmpty()) {
        // On success the password is cleared, which emits passwordChanged, before the success flag
        // is set. On failure the typed password stays in the field.
        setPassword(QString());
        m_loginSucceeded = true;
    } else {
        m_errorText = error;
    }
    emit changed();
}
