#pragma once

#include <QObject>
#include <QString>

// Seconds as zero-padded hours:minutes:seconds, hours unbounded.
class DurationFormatter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] static QString hhmmss(qint64 seconds);
    Q_INVOKABLE [[nodiscard]] QString format(qint64 seconds) const { return hhmmss(seconds); }
};
