#pragma once

#include <QColor>
#include <QObject>

// Colours that carry meaning: green for working, amber for breaks, red for idle, grey for offline.
struct StatusColors
{
    Q_GADGET
    Q_PROPERTY(QColor active MEMBER active)
    Q_PROPERTY(QColor idle MEMBER idle)
    Q_PROPERTY(QColor onBreak MEMBER onBreak)
    Q_PROPERTY(QColor offline MEMBER offline)
    Q_PROPERTY(QColor success MEMBER success)
    Q_PROPERTY(QColor warning MEMBER warning)
    Q_PROPERTY(QColor danger MEMBER danger)
    Q_PROPERTY(QColor info MEMBER info)
public:
    QColor active, idle, onBreak, offline, success, warning, danger, info;

    static StatusColors light();
    static StatusColors dark();
    // The set for a brightness; a theme that carries none gets the light set.
    static StatusColors of(const struct ColorScheme *scheme);
    bool operator==(const StatusColors &) const = default;
};
Q_DECLARE_METATYPE(StatusColors)
