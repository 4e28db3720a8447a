/*
 * Links a C++ awaiter to the window's "Session Expired" dialog. Each request gets a fresh id, the
 * window shows the dialog and reports it through dialogClosed, and the coroutine resumes on the
 * matching id.
 */
#include "app/dialog_presenter.h"

#include "core/utils/log_categories.h"

#include <QCoroSignal>

void DialogPresenter::setMounted(bool mounted)
{
    if (m_mounted == mounted) {
        return;
    }
    m_mounted = mounted;
    emit mountedChanged();
}

QCoro::Task<> DialogPresenter::showSessionExpired()
{
    if (!m_mounted) {
        qCWarning(lcUi).noquote() << "DialogPresenter: no window to show \"Session Expired\" on.";
        co_return;
    }
    const int id = m_nextId++;
    emit sessionExpiredRequested(id);
    for (;;) {
        const int closedId = co_await qCoro(this, &DialogPresenter::closed);
        // Closes with other ids are ignored, so overlapping requests each wait for their own
        // dialog.
        if (closedId == id) {
            co_return;
        }
    }
}

void DialogPresenter::dialogClosed(int id)
{
    emit closed(id);
}
