#pragma once

#include "core/platform/desktop_notifier.h"

#include <QObject>

#include <map>

class QDBusPendingCallWatcher;

// Desktop notifications through the freedesktop org.freedesktop.Notifications service on the
// session bus. Calls are asynchronous: a missing daemon or a slow bus never delays the caller.
class FreedesktopNotifier final : public QObject, public DesktopNotifier
{
    Q_OBJECT
public:
    explicit FreedesktopNotifier(QString appName = QStringLiteral("Tallyvane"), QObject *parent = nullptr);

    void show(const QString &title, const QString &body, const QStringList &actions, ActionHandler onAction) override;

private slots:
    void onActionInvoked(uint id, const QString &actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    QString m_appName;
    bool m_subscribed = false;
    bool m_loggedUnavailable = false;
    std::map<uint, ActionHandler> m_handlers; // by the daemon's notification id
};
