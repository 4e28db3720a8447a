/*
 * Filters notifications through the user's switch and passes the rest to the platform notifier,
 * turning any thrown error into a log line.
 */
#include "core/services/desktop_notification_service.h"

#include "core/storage/preference_service.h"
#include "core/utils/log_categories.h"

void DesktopNotificationService::show(const QString &title, const QString &body, const QStringList &actions,
                                      DesktopNotifier::ActionHandler onActionClick)
{
    try {
        // The "Notifications" switch of the settings screen turns these off.
        if (m_preferences.isInitialized() && !m_preferences.getNotificationsEnabled()) {
            return;
        }
        m_notifier.show(title, body, actions, std::move(onActionClick));
    } catch (const std::exception &error) {
        qCWarning(lcPlatform).noquote() << "DesktopNotificationService: notification dropped:" << error.what();
    }
}
