#pragma once

#include "core/platform/scheduler.h"

#include <QObject>

class OfficeActivityViewModel;

// State of one "Office Activity" expired dialog: a 10-second countdown that ends the activity,
// or, once "Extend" is chosen, the extend mode whose only way out is extending.
class OfficeActivityExpiredDialogViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY changed)
    Q_PROPERTY(bool extendMode READ extendMode NOTIFY changed)
    Q_PROPERTY(int extendMinutes READ extendMinutes WRITE setExtendMinutes NOTIFY changed)
public:
    static constexpr int CountdownSeconds = 10;

    OfficeActivityExpiredDialogViewModel(OfficeActivityViewModel &activity, Scheduler &scheduler,
                                         QObject *parent = nullptr);

    [[nodiscard]] int secondsLeft() const { return m_secondsLeft; }
    [[nodiscard]] bool extendMode() const { return m_extendMode; }
    [[nodiscard]] int extendMinutes() const { return m_extendMinutes; }
    // 0 means the selector holds no valid duration.
    void setExtendMinutes(int minutes);
    [[nodiscard]] bool isCounting() const { return m_ticker.isActive(); }

    Q_INVOKABLE void endNow();
    Q_INVOKABLE void chooseExtend();
    Q_INVOKABLE void confirmExtend();
    Q_INVOKABLE void dialogClosed() { m_ticker.cancel(); }

signals:
    void changed();
    void closeRequested();

private:
    void tick();

    OfficeActivityViewModel &m_activity;
    int m_secondsLeft = CountdownSeconds;
    bool m_extendMode = false;
    int m_extendMinutes = 10;
    bool m_done = false;
    ScopedTimer m_ticker;
};
