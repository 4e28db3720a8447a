#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Shows desktop (toast) notifications with optional action buttons. Never blocks the caller
// and never fails: a missing notification service drops the notification.
class DesktopNotifier
{
public:
    using ActionHandler = std::function<void(int index)>;

    virtual ~DesktopNotifier() = default;
    virtual void show(const QString &title, const QString &body, const QStringList &actions,
                      ActionHandler onAction) = 0;
};
