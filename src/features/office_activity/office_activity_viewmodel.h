#pragma once

#include "core/platform/scheduler.h"
#include "features/office_activity/office_activity_expired_dialog_viewmodel.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QStringList>

#include <optional>

class Clock;
class OfficeActivityApiRepository;
class SessionTrackerService;

// The running office activity (type, start, expiry timer) and the list of activity types.
// Durations are whole minutes; 0 stands for "no duration chosen".
class OfficeActivityViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList activityTypes READ activityTypes NOTIFY changed)
    Q_PROPERTY(bool typesLoading READ typesLoading NOTIFY changed)
    Q_PROPERTY(QString typesError READ typesError NOTIFY changed)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY changed)
    Q_PROPERTY(QString activityType READ activityType NOTIFY changed)
    Q_PROPERTY(bool expired READ expired NOTIFY changed)
    Q_PROPERTY(QStringList durationLabels READ durationLabels CONSTANT)
public:
    OfficeActivityViewModel(SessionTrackerService &tracker, OfficeActivityApiRepository &api, const Clock &clock,
                            Scheduler &scheduler, QObject *parent = nullptr);

    [[nodiscard]] static QStringList defaultTypes();

    [[nodiscard]] QStringList activityTypes() const { return m_types; }
    [[nodiscard]] bool typesLoading() const { return m_typesLoading; }
    [[nodiscard]] QString typesError() const { return m_typesError.value_or(QString()); }
    [[nodiscard]] bool isRunning() const { return m_type.has_value(); }
    [[nodiscard]] QString activityType() const { return m_type.value_or(QString()); }
    [[nodiscard]] std::optional<QDateTime> startTime() const { return m_startTime; }
    [[nodiscard]] bool expired() const { return m_expired; }
    [[nodiscard]] bool isExpiryArmed() const { return m_expiry.isActive(); }
    [[nodiscard]] QStringList durationLabels() const;

    // The minutes of the option at index (the order of durationLabels), 0 for none.
    Q_INVOKABLE [[nodiscard]] int minutesFor(int optionIndex, const QString &customText) const;
    // The selected type for a dialog drawn now: kept while still listed, else the first one.
    Q_INVOKABLE [[nodiscard]] QString effectiveType(const QString &selected) const;

    QCoro::Task<> loadBreakTypesAsync();
    Q_INVOKABLE void loadBreakTypes();
    // The start dialog opened: refresh the types unless a load is running.
    Q_INVOKABLE void startDialogOpened();
    Q_INVOKABLE void startActivity(int minutes, const QString &type);
    Q_INVOKABLE void extend(int minutes);
    Q_INVOKABLE void endActivity();
    // Hands the expiry to a new dialog state and clears the flag without notifying.
    Q_INVOKABLE OfficeActivityExpiredDialogViewModel *takeExpired();
    void dispose() { m_expiry.cancel(); }

    // The report of an ended activity; failures are logged only.
    QCoro::Task<> logBreak(int minutes, QString type);

signals:
    void changed();

private:
    void restartExpiry(int minutes);

    SessionTrackerService &m_tracker;
    OfficeActivityApiRepository &m_api;
    const Clock &m_clock;
    Scheduler &m_scheduler;
    QStringList m_types;
    bool m_typesLoading = false;
    std::optional<QString> m_typesError;
    std::optional<QString> m_type;
    std::optional<QDateTime> m_startTime;
    bool m_expired = false;
    ScopedTimer m_expiry;
};
