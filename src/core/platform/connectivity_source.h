#pragma once

#include <QObject>

// The operating system's connection state: whether any network connection exists (not
// whether the tracking server answers), with an announcement at every possible change.
class ConnectivitySource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool hasConnection() = 0;

signals:
    // Something about the network changed; ask hasConnection() again.
    void changed();
};
