#pragma once

#include "core/platform/desktop_notifier.h"

class PreferenceService;

// Shows the application's desktop notifications, unless the user switched them off.
class DesktopNotificationService
{
public:
    DesktopNotificationService(DesktopNotifier &notifier, PreferenceService &preferences)
        : m_notifier(notifier)
        , m_preferences(preferences)
    {
    }

    // Never fails.
    void show(const QString &title, const QString &body, const QStringList &actions = {},
              DesktopNotifier::ActionHandler onActionClick = {});

private:
    DesktopNotifier &m_notifier;
    PreferenceService &m_preferences;
};
