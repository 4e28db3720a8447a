#pragma once

#include "core/database/app_database.h"
#include "features/dashboard/tracking_interruption_dialog_viewmodel.h"
#include "models/auth_models.h"
#include "models/dashboard_model.h"
#include "models/timer_state.h"
#include "models/tracking_interruption_event.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

class AuthRepository;
class Clock;
class ConnectivityService;
class DashboardRepository;
class Scheduler;
class SessionRepository;
class SessionTrackerService;
class ShiftValidationService;

// State of the dashboard: who is signed in, the current session and its three running clocks,
// and the controls that drive the tracker. One instance for the whole run; every new
// dashboard screen initialises it again.
class DashboardViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasData READ hasData NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString employeeCode READ employeeCode NOTIFY changed)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString statusVariant READ statusVariant NOTIFY changed)
    Q_PROPERTY(QString ipAddress READ ipAddress NOTIFY changed)
    Q_PROPERTY(QString deviceName READ deviceName NOTIFY changed)
    Q_PROPERTY(QString operatingSystem READ operatingSystem NOTIFY changed)
    Q_PROPERTY(bool online READ online NOTIFY changed)
    Q_PROPERTY(qint64 workSeconds READ workSeconds NOTIFY changed)
    Q_PROPERTY(qint64 breakSeconds READ breakSeconds NOTIFY changed)
    Q_PROPERTY(qint64 idleSeconds READ idleSeconds NOTIFY changed)
    Q_PROPERTY(QString workTime READ workTime NOTIFY changed)
    Q_PROPERTY(QString breakTime READ breakTime NOTIFY changed)
    Q_PROPERTY(QString idleTime READ idleTime NOTIFY changed)
    Q_PROPERTY(bool isSessionActive READ isSessionActive NOTIFY changed)
    Q_PROPERTY(bool isOnBreak READ isOnBreak NOTIFY changed)
    Q_PROPERTY(QString workingStateText READ workingStateText NOTIFY changed)
    Q_PROPERTY(bool hasPendingInterruption READ hasPendingInterruption NOTIFY changed)
public:
    struct Collaborators
    {
        DashboardRepository &dashboard;
        SessionRepository &sessions;
        SessionTrackerService &tracker;
        AuthRepository &auth;
        ShiftValidationService &shiftWindow;
        ConnectivityService &connectivity;
        const Clock &clock;
        Scheduler &scheduler;
    };

    explicit DashboardViewModel(Collaborators collaborators, QObject *parent = nullptr);
    ~DashboardViewModel() override;

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool hasData() const { return m_data.has_value(); }
    [[nodiscard]] const std::optional<DashboardModel> &data() const { return m_data; }
    [[nodiscard]] const std::optional<UserProfileModel> &profile() const { return m_profile; }
    [[nodiscard]] QString errorText() const { return m_errorText; }
    [[nodiscard]] QString displayName() const;
    [[nodiscard]] QString employeeCode() const;
    [[nodiscard]] QString avatarUrl() const;
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString statusVariant() const { return variantFor(statusText()); }
    [[nodiscard]] QString ipAddress() const;
    [[nodiscard]] QString deviceName() const;
    [[nodiscard]] QString operatingSystem() const;
    [[nodiscard]] bool online() const;
    [[nodiscard]] qint64 workSeconds() const;
    [[nodiscard]] qint64 breakSeconds() const;
    [[nodiscard]] qint64 idleSeconds() const;
    [[nodiscard]] QString workTime() const;
    [[nodiscard]] QString breakTime() const;
    [[nodiscard]] QString idleTime() const;
    [[nodiscard]] bool isSessionActive() const;
    [[nodiscard]] bool isOnBreak() const;
    [[nodiscard]] QString workingStateText() const;
    [[nodiscard]] bool hasPendingInterruption() const { return m_pendingInterruption.has_value(); }
    [[nodiscard]] const std::optional<TrackingInterruptionEvent> &pendingInterruption() const
    {
        return m_pendingInterruption;
    }

    // The status chip's variant for a status text, whatever its case.
    [[nodiscard]] static QString variantFor(const QString &status);
    // The card colour's name in the status palette for a timer card title, whatever its case.
    Q_INVOKABLE [[nodiscard]] static QString timerTone(const QString &title);

    QCoro::Task<> initializeAsync();
    QCoro::Task<> checkInAsync();
    QCoro::Task<> checkOutAsync();
    QCoro::Task<> resumeFromInterruption();
    QCoro::Task<> endSessionFromInterruption();

    Q_INVOKABLE void initialize();
    Q_INVOKABLE void checkIn();
    Q_INVOKABLE void checkOut();
    Q_INVOKABLE void takeBreak();
    Q_INVOKABLE void resumeWork();
    // Hands the pending interruption to a new dialog state and clears it without notifying, so
    // that later notifications do not open a second dialog. Null when there is none.
    Q_INVOKABLE TrackingInterruptionDialogViewModel *takePendingInterruption();
    Q_INVOKABLE void dispose();

signals:
    void changed();
    // "Check In" was pressed outside the shift window: the screen explains; nothing started.
    void shiftNotStarted();
    // A control's tracker operation failed; the text is for the error dialog.
    void actionFailed(const QString &message);
    // Check-in and check-out completed (the overtime reminder listens).
    void trackingStarted();
    void trackingStopped();

private:
    void onTick(const TimerState &state);
    void onSessionChanged(const std::optional<SessionModel> &record);
    void onInterruption(const TrackingInterruptionEvent &event);
    // Runs a tracker operation for a control; a failure is logged and reported, answers false.
    QCoro::Task<bool> runControl(QCoro::Task<> operation, QString what);

    Collaborators m_c;
    bool m_loading = true;
    QString m_errorText;
    std::optional<DashboardModel> m_data;
    std::optional<UserProfileModel> m_profile;
    std::optional<TrackingInterruptionEvent> m_pendingInterruption;
    QMetaObject::Connection m_tickSubscription;
    QMetaObject::Connection m_interruptionSubscription;
    QuerySubscription m_sessionSubscription;
    QMetaObject::Connection m_connectivitySubscription;
};
