/*
 * Measures keyboard and mouse idle time on Linux, trying X11 first and then GNOME Mutter over
 * D-Bus. The X11 display connection and info record are opened on the first read and kept in m_x11
 * for later reads. release frees them, and the destructor also calls it; the next read after a
 * release opens them again. The Mutter path builds a fresh D-Bus interface on every call.
 */
#include "core/platform/linux/linux_idle_time_source.h"

#include "core/utils/log_categories.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <cstdlib>

struct LinuxIdleTimeSource::X11
{
    Display *display = nullptr;
    XScreenSaverInfo *info = nullptr;
};

LinuxIdleTimeSource::LinuxIdleTimeSource() = default;

LinuxIdleTimeSource::~LinuxIdleTimeSource()
{
    release();
}

bool LinuxIdleTimeSource::openX11()
{
    if (m_x11) {
        return true;
    }
    const char *displayName = std::getenv("DISPLAY");
    // An unset or empty DISPLAY skips X11 without trying to connect, so the Mutter monitor is
    // tried instead.
    if (!displayName || !*displayName) {
        return false;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        return false;
    }
    int eventBase = 0, errorBase = 0;
    // Each failing step closes the display it opened, so a failed open holds nothing, m_x11 stays
    // empty and the next read tries again.
    if (!XScreenSaverQueryExtension(display, &eventBase, &errorBase)) {
        XCloseDisplay(display);
        return false;
    }
    XScreenSaverInfo *info = XScreenSaverAllocInfo();
    if (!info) {
        XCloseDisplay(display);
        return false;
    }
    m_x11 = std::make_unique<X11>(X11{display, info});
    return true;
}

void LinuxIdleTimeSource::release()
{
    if (!m_x11) {
        return;
    }
    if (m_x11->info) {
        XFree(m_x11->info);
    }
    if (m_x11->display) {
        XCloseDisplay(m_x11->display);
    }
    m_x11.reset();
}

std::optional<std::chrono::milliseconds> LinuxIdleTimeSource::mutterIdleTime()
{
    QDBusInterface monitor(QStringLiteral("org.gnome.Mutter.IdleMonitor"),
                           QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
                           QStringLiteral("org.gnome.Mutter.IdleMonitor"), QDBusConnection::sessionBus());
    if (!monitor.isValid()) {
        return std::nullopt;
    }
    monitor.setTimeout(250); // polled every second: never hold the loop for long
    const QDBusReply<quint64> reply = monitor.call(QStringLiteral("GetIdletime"));
    if (!reply.isValid()) {
        return std::nullopt;
    }
    return std::chrono::milliseconds(reply.value());
}

std::chrono::milliseconds LinuxIdleTimeSource::idleTime()
{
    if (openX11()) {
        // Once X11 is open, a failed query reads as zero rather than falling back to Mutter.
        if (XScreenSaverQueryInfo(m_x11->display, DefaultRootWindow(m_x11->display), m_x11->info)) {
            return std::chrono::milliseconds(m_x11->info->idle);
        }
        qCWarning(lcPlatform).noquote() << "LinuxIdleTimeSource: XScreenSaverQueryInfo failed; idle time taken as 0.";
        return std::chrono::milliseconds(0);
    }
    if (const auto mutter = mutterIdleTime()) {
        return *mutter;
    }
    if (!m_loggedUnavailable) {
        m_loggedUnavailable = true;
        qCInfo(lcPlatform).noquote() << "LinuxIdleTimeSource: no X11 display and no Mutter idle monitor — idle "
                                        "detection reads 0 (never idle).";
    }
    return std::chrono::milliseconds(0);
}
