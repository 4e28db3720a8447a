#pragma once

#include "core/platform/connectivity_source.h"

#include <QString>

class QSocketNotifier;

// Linux connectivity: an interface that is up, running and not the loopback, plus a default
// route. A netlink route socket announces link, address and route changes.
class NetlinkConnectivitySource final : public ConnectivitySource
{
    Q_OBJECT
public:
    explicit NetlinkConnectivitySource(QString procRoot = QStringLiteral("/proc"), QObject *parent = nullptr);
    ~NetlinkConnectivitySource() override;

    bool hasConnection() override;

    // A default route in /proc/net/route or /proc/net/ipv6_route text.
    static bool hasDefaultRoute(const QByteArray &ipv4Routes, const QByteArray &ipv6Routes);

private:
    void drain();

    QString m_procRoot;
    int m_socket = -1;
    QSocketNotifier *m_notifier = nullptr;
};
