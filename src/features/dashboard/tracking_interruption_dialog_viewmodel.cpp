/*
 * Runs one interruption dialog. The constructor clamps the starting gap to zero or more and starts
 * a one-second ticker that adds one to the gap and notifies. resume and endSession pass their
 * stored action to runAsync, which does nothing while another action is running or after the
 * dialog has closed. On success the ticker stops and closing is requested. On failure busy is
 * cleared and failed carries the error text.
 */
#include "features/dashboard/tracking_interruption_dialog_viewmodel.h"

#include "core/utils/log_categories.h"

#include <QPointer>

#include <exception>

TrackingInterruptionDialogViewModel::TrackingInterruptionDialogViewModel(qint64 gapSeconds, Scheduler &scheduler,
                                                                         Action resume, Action endSession,
                                                                         QObject *parent)
    : QObject(parent)
    , m_gapSeconds(gapSeconds < 0 ? 0 : gapSeconds)
    , m_resume(std::move(resume))
    , m_endSession(std::move(endSession))
    , m_ticker(scheduler)
{
    m_ticker.startPeriodic(std::chrono::seconds(1), [this] {
        ++m_gapSeconds;
        emit changed();
    });
}

QString TrackingInterruptionDialogViewModel::formatGap(qint64 seconds)
{
    if (seconds < 0) {
        seconds = 0;
    }
    // Example: 3725 seconds gives "1h 2m", 125 gives "2m 5s" and 42 gives "42s". The leftover
    // seconds are dropped once the gap is an hour or more.
    if (seconds >= 3600) {
        return QStringLiteral("%1h %2m").arg(seconds / 3600).arg(seconds % 3600 / 60);
    }
    if (seconds >= 60) {
        return QStringLiteral("%1m %2s").arg(seconds / 60).arg(seconds % 60);
    }
    return QStringLiteral("%1s").arg(seconds);
}

void TrackingInterruptionDialogViewModel::dialogClosed()
{
    m_shown = false;
    m_ticker.cancel();
}

void TrackingInterruptionDialogViewModel::run(const Action &action)
{
    runAsync(action);
}

QCoro::Task<> TrackingInterruptionDialogViewModel::runAsync(Action action)
{
    if (m_busy || !m_shown) {
        co_return;
    }
    QPointer<TrackingInterruptionDialogViewModel> self(this);
    m_busy = true;
    emit changed();
    QString failure;
    bool ok = true;
    try {
        co_await action();
    } catch (const std::exception &e) {
        ok = false;
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        ok = false;
        failure = QStringLiteral("unknown error");
    }
    // A result that arrives after dialogClosed, or after destruction, changes nothing, and busy
    // stays set.
    if (!self || !m_shown) {
        co_return;
    }
    if (ok) {
        dialogClosed();
        emit closeRequested();
        co_return;
    }
    qCWarning(lcUi).noquote() << "TrackingInterruptionDialog: the chosen action failed:" << failure;
    m_busy = false;
    emit changed();
    emit failed(QStringLiteral("Something went wrong while processing the interruption: ") + failure +
                QStringLiteral("\n\nPlease try again."));
}
