#pragma once

#include "core/platform/desktop_notifier.h"

#include <QObject>

class QSystemTrayIcon;

// Windows notifications through the notification-area icon, which Windows 10 and later show
// as toasts. Buttons are not available there: a click on the notification counts as the first
// action.
class WindowsTrayNotifier final : public QObject, public DesktopNotifier
{
    Q_OBJECT
public:
    explicit WindowsTrayNotifier(QObject *parent = nullptr);
    void show(const QString &title, const QString &body, const QStringList &actions, ActionHandler onAction) override;

private:
    QSystemTrayIcon *m_tray = nullptr;
    ActionHandler m_lastHandler;
};
