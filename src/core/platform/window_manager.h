#pragma once

#include <QSize>
#include <QString>

class QWindow;

// Prepares the main window: leaves full-screen, maximised and minimised states, fixes the size
// (minimum = maximum, so it cannot be resized), sets the title, shows it and gives it focus.
class WindowManager
{
public:
    static constexpr QSize FixedSize{1100, 730};

    static void prepare(QWindow &window, const QString &title, QSize size = FixedSize);
};
