/*
 * Shows notifications as messages of one lazily created tray icon. A click on any message runs the
 * handler stored by the latest show, with action index 0.
 */
#include "core/platform/windows/windows_tray_notifier.h"

#include <QGuiApplication>
#include <QIcon>
#include <QSystemTrayIcon>

WindowsTrayNotifier::WindowsTrayNotifier(QObject *parent)
    : QObject(parent)
{
}

void WindowsTrayNotifier::show(const QString &title, const QString &body, const QStringList &actions,
                               ActionHandler onAction)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        return;
    }
    if (!m_tray) {
        m_tray = new QSystemTrayIcon(QGuiApplication::windowIcon(), this);
        connect(m_tray, &QSystemTrayIcon::messageClicked, this, [this] {
            if (m_lastHandler) {
                m_lastHandler(0);
            }
        });
        m_tray->show();
    }
    // Without actions the handler is cleared, so clicking a later plain message does nothing. Each
    // call replaces the previous handler.
    m_lastHandler = actions.isEmpty() ? ActionHandler() : std::move(onAction);
    m_tray->showMessage(title, body, QSystemTrayIcon::Information);
}
