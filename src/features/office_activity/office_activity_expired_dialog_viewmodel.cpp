/*
 * Drives the expired-activity dialog: a one-second ticker counts secondsLeft down from
 * CountdownSeconds and ends the activity at zero, unless chooseExtend stops the ticker first. In
 * extend mode only confirmExtend can close the dialog, and it passes extendMinutes to the
 * activity's extend. m_done lets only the first of endNow or confirmExtend act, so later calls do
 * nothing.
 */
#include "features/office_activity/office_activity_expired_dialog_viewmodel.h"

#include "features/office_activity/office_activity_viewmodel.h"

OfficeActivityExpiredDialogViewModel::OfficeActivityExpiredDialogViewModel(OfficeActivityViewModel &activity,
                                                                           Scheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_activity(activity)
    , m_ticker(scheduler)
{
    m_ticker.startPeriodic(std::chrono::seconds(1), [this] { tick(); });
}

void OfficeActivityExpiredDialogViewModel::setExtendMinutes(int minutes)
{
    // Values below one collapse to 0, so -5 and 0 both store 0, and confirmExtend refuses 0.
    minutes = minutes < 1 ? 0 : minutes;
    if (m_extendMinutes == minutes) {
        return;
    }
    m_extendMinutes = minutes;
    emit changed();
}

void OfficeActivityExpiredDialogViewModel::tick()
{
    --m_secondsLeft;
    emit changed();
    // Starting from 10, ten ticks bring the count to 0, and that tick ends the activity.
    if (m_secondsLeft <= 0) {
        endNow();
    }
}

void OfficeActivityExpiredDialogViewModel::endNow()
{
    if (m_done || m_extendMode) {
        return;
    }
    m_done = true;
    m_ticker.cancel();
    m_activity.endActivity();
    emit closeRequested();
}

void OfficeActivityExpiredDialogViewModel::chooseExtend()
{
    if (m_done || m_extendMode) {
        return;
    }
    m_ticker.cancel();
    m_extendMode = true;
    emit changed();
}

void OfficeActivityExpiredDialogViewModel::confirmExtend()
{
    if (m_done || !m_extendMode || m_extendMinutes < 1) {
        return;
    }
    m_done = true;
    m_activity.extend(m_extendMinutes);
    emit closeRequested();
}
