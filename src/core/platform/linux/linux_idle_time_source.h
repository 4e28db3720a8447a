#pragma once

#include "core/platform/idle_time_source.h"

#include <memory>
#include <optional>

// Time since the last keyboard or mouse input on Linux: the X11 screen-saver extension when an
// X display is reachable, else GNOME's Mutter idle monitor over D-Bus (Wayland sessions), else
// zero (logged once), so that a machine without either never reads as idle.
class LinuxIdleTimeSource final : public IdleTimeSource
{
public:
    LinuxIdleTimeSource();
    ~LinuxIdleTimeSource() override;

    std::chrono::milliseconds idleTime() override;
    // Releases the display connection and the idle-information record.
    void release() override;

private:
    struct X11;
    bool openX11();
    std::optional<std::chrono::milliseconds> mutterIdleTime();

    std::unique_ptr<X11> m_x11;
    bool m_loggedUnavailable = false;
};
