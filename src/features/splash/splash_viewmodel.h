#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

class DatabaseMaintenanceService;
class PreferenceService;

// State of the splash screen: runs the start-up decision once and answers the route to open.
class SplashViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
public:
    SplashViewModel(PreferenceService &preferences, DatabaseMaintenanceService &maintenance,
                    QObject *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return m_isLoading; }

    // The start-up decision: "/login" or "/dashboard". Any failure leads to "/login".
    QCoro::Task<QString> initializeApp();
    // Starts the decision for the splash screen, which hears the answer through routeDecided.
    Q_INVOKABLE void start();

signals:
    void isLoadingChanged();
    void routeDecided(const QString &route);

private:
    QCoro::Task<> run();
    void setLoading(bool loading);

    PreferenceService &m_preferences;
    DatabaseMaintenanceService &m_maintenance;
    bool m_isLoading = true;
    bool m_started = false;
};
