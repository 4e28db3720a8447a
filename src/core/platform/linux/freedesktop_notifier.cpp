/*
 * Sends Notify calls to the freedesktop notification service on the session bus without waiting
 * for them, and routes button clicks back to their callers. When a reply succeeds, the caller's
 * handler is stored under the id the daemon returned. onActionInvoked looks up that id and calls
 * the handler with the button index, and onNotificationClosed forgets the id. Failures are logged
 * only the first time.
 */
#include "core/platform/linux/freedesktop_notifier.h"

#include "core/utils/log_categories.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
} // namespace

FreedesktopNotifier::FreedesktopNotifier(QString appName, QObject *parent)
    : QObject(parent)
    , m_appName(std::move(appName))
{
}

void FreedesktopNotifier::show(const QString &title, const QString &body, const QStringList &actions,
                               ActionHandler onAction)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a bus the notification is dropped after a single log line.
    if (!bus.isConnected()) {
        if (!m_loggedUnavailable) {
            m_loggedUnavailable = true;
            qCInfo(lcPlatform).noquote() << "FreedesktopNotifier: no session bus — desktop notifications are dropped.";
        }
        return;
    }
    if (!m_subscribed) {
        // Subscribe before the first Notify so that no click can arrive unheard.
        bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                    SLOT(onActionInvoked(uint, QString)));
        bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                    SLOT(onNotificationClosed(uint, uint)));
        m_subscribed = true;
    }
    QStringList actionList;
    for (int i = 0; i < actions.size(); ++i) {
        // Buttons go as key/label pairs with the index as key, so ["Open", "Dismiss"] becomes
        // ["0", "Open", "1", "Dismiss"] and a click reports its index.
        actionList << QString::number(i) << actions.at(i);
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // The arguments follow the Notify signature: app name, replaces-id 0 for a new notification,
    // no icon, summary, body, actions, no hints, and -1 for the server's default display time.
    call << m_appName << uint(0) << QString() << title << body << actionList << QVariantMap() << int(-1);
    // The call has a 5-second bus timeout. The watcher is parented to this object and deletes
    // itself once its reply is handled.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, handler = std::move(onAction)](QDBusPendingCallWatcher *w) {
                const QDBusPendingReply<uint> reply = *w;
                w->deleteLater();
                if (reply.isError()) {
                    if (!m_loggedUnavailable) {
                        m_loggedUnavailable = true;
                        qCInfo(lcPlatform).noquote()
                            << "FreedesktopNotifier: notification not shown:" << reply.error().message();
                    }
                    return;
                }
                if (handler) {
                    m_handlers[reply.value()] = handler;
                }
            });
}

void FreedesktopNotifier::onActionInvoked(uint id, const QString &actionKey)
{
    const auto it = m_handlers.find(id);
    if (it == m_handlers.end()) {
        return; // another application's notification, or one without buttons
    }
    bool ok = false;
    const int index = actionKey.toInt(&ok);
    if (ok && it->second) {
        it->second(index);
    }
}

void FreedesktopNotifier::onNotificationClosed(uint id, uint)
{
    m_handlers.erase(id);
}
