#pragma once

#include "core/platform/scheduler.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>

// State of one "Tracking Interrupted" dialog: the gap so far (one second more per tick, never
// re-read from the clock), a busy flag that lets one choice run at a time, and the close
// request once a choice has completed.
class TrackingInterruptionDialogViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 gapSeconds READ gapSeconds NOTIFY changed)
    Q_PROPERTY(QString gapText READ gapText NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
public:
    using Action = std::function<QCoro::Task<>()>;

    TrackingInterruptionDialogViewModel(qint64 gapSeconds, Scheduler &scheduler, Action resume, Action endSession,
                                        QObject *parent = nullptr);

    // 1h 5m, 5m 0s or 42s: whole units, truncated, no leading zeros.
    [[nodiscard]] static QString formatGap(qint64 seconds);

    [[nodiscard]] qint64 gapSeconds() const { return m_gapSeconds; }
    [[nodiscard]] QString gapText() const { return formatGap(m_gapSeconds); }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool isShown() const { return m_shown; }

    Q_INVOKABLE void resume() { run(m_resume); }
    Q_INVOKABLE void endSession() { run(m_endSession); }
    // The dialog has gone: the ticks stop and a late result changes nothing.
    Q_INVOKABLE void dialogClosed();

    QCoro::Task<> runAsync(Action action);

signals:
    void changed();
    // The chosen action completed: the dialog closes.
    void closeRequested();
    // The chosen action failed: the dialog stays, and this text goes to an error dialog.
    void failed(const QString &message);

private:
    void run(const Action &action);

    qint64 m_gapSeconds;
    Action m_resume;
    Action m_endSession;
    bool m_busy = false;
    bool m_shown = true;
    ScopedTimer m_ticker;
};
