#pragma once

#include <QCoroTask>
#include <QObject>

// Lets services show the standard dialogs on the root window and wait until they close
// (the "Session Expired" notice of the forced sign-out).
class DialogPresenter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool mounted READ mounted WRITE setMounted NOTIFY mountedChanged)
public:
    using QObject::QObject;

    [[nodiscard]] bool mounted() const { return m_mounted; }
    void setMounted(bool mounted);

    // Completes when the dialog has closed; at once when no window shows dialogs.
    QCoro::Task<> showSessionExpired();
    // Called by the window when a dialog it showed has closed.
    Q_INVOKABLE void dialogClosed(int id);

signals:
    void mountedChanged();
    void sessionExpiredRequested(int id);
    void closed(int id);

private:
    bool m_mounted = false;
    int m_nextId = 1;
};
