#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

// Facts about the machine, asked of the operating system at every call.
class HostInfo
{
public:
    struct Interface
    {
        QString name;
        bool isLoopback = false;
        QList<QHostAddress> addresses; // in the order the system lists them
    };

    virtual ~HostInfo() = default;
    virtual QString hostName() = 0;
    // "windows" on Windows, "linux" on Linux.
    virtual QString operatingSystemName() = 0;
    virtual QString operatingSystemVersion() = 0;
    virtual QString architecture() = 0;
    // Network interfaces in the order the system lists them.
    virtual QList<Interface> interfaces() = 0;
};
