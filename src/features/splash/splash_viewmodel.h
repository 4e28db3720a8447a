#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

class AuthRepository;
class AutoCheckoutService;
class Clock;
class ConnectivityService;
class DatabaseMaintenanceService;
class PreferenceService;
class SessionExpiryWatcher;
class SessionRepository;
class SessionTrackerService;
class StorageService;
class SyncManager;
class TokenExpiryHandler;

// State of the splash screen: brings the background machinery up, finds out who is signed in
// and re-attaches the tracker to their open session. Answers "/login" or "/dashboard".
class SplashViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
public:
    struct Collaborators
    {
        PreferenceService &preferences;
        ConnectivityService &connectivity;
        SyncManager &sync;
        AuthRepository &auth;
        SessionRepository &sessions;
        SessionTrackerService &tracker;
        AutoCheckoutService &autoCheckout;
        DatabaseMaintenanceService &maintenance;
        StorageService &storage;
        TokenExpiryHandler &expiryHandler;
        SessionExpiryWatcher &expiryWatcher;
        const Clock &clock;
    };

    explicit SplashViewModel(Collaborators collaborators, QObject *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return m_isLoading; }

    // The start-up decision. Any failure leads to "/login".
    QCoro::Task<QString> initializeApp();
    // Starts the decision for the splash screen, which hears the answer through routeDecided.
    Q_INVOKABLE void start();

signals:
    void isLoadingChanged();
    void routeDecided(const QString &route);

private:
    QCoro::Task<QString> decide();
    QCoro::Task<> run();
    void setLoading(bool loading);

    Collaborators m_c;
    bool m_isLoading = true;
    bool m_started = false;
};
