#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class AuthRepository;
class SessionTrackerService;

// State of the sign-in screen: the two inputs, a loading flag, the error text and a one-shot
// success flag that the screen clears before it acts on it.
class LoginViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool loginSucceeded READ loginSucceeded NOTIFY changed)
public:
    LoginViewModel(AuthRepository &auth, SessionTrackerService &tracker, QObject *parent = nullptr);

    [[nodiscard]] QString email() const { return m_email; }
    void setEmail(const QString &email);
    [[nodiscard]] QString password() const { return m_password; }
    void setPassword(const QString &password);
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QString errorText() const { return m_errorText; }
    [[nodiscard]] bool loginSucceeded() const { return m_loginSucceeded; }

    // The sign-in sequence; never fails to its caller.
    QCoro::Task<> submitAsync();
    Q_INVOKABLE void submit();
    // Clears the success flag without notifying.
    Q_INVOKABLE void acknowledgeLoginSuccess() { m_loginSucceeded = false; }
    // Starts what runs only for a signed-in employee (expiry watcher, reminders, update checks).
    Q_INVOKABLE void startSignedInServices();
    void addSignedInService(std::function<void()> start) { m_signedInServices.push_back(std::move(start)); }

signals:
    void emailChanged();
    void passwordChanged();
    void changed();

private:
    AuthRepository &m_auth;
    SessionTrackerService &m_tracker;
    QString m_email;
    QString m_password;
    bool m_loading = false;
    QString m_errorText;
    bool m_loginSucceeded = false;
    std::vector<std::function<void()>> m_signedInServices;
};
