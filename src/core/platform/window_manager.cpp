/*
 * Brings a window out of any full-screen, maximised or minimised state, pins it to one size,
 * titles it, then shows and activates it.
 */
#include "core/platform/window_manager.h"

#include <QWindow>

void WindowManager::prepare(QWindow &window, const QString &title, QSize size)
{
    if (window.windowStates() & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized)) {
        window.setWindowStates(Qt::WindowNoState);
    }
    window.resize(size);
    window.setMinimumSize(size);
    window.setMaximumSize(size);
    window.setTitle(title);
    window.showNormal();
    window.requestActivate();
}
