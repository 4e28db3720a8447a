/*
 * Reports whether the machine is online and tells listeners when that may have changed. The
 * constructor opens a non-blocking netlink route socket bound to the link, address and route
 * groups. A socket notifier watches it, and on each wake-up the lambda empties the queue and emits
 * changed(). The message contents are never parsed, so listeners call hasConnection() again. That
 * call checks for an interface that is up, running and not the loopback, then reads the route
 * tables under m_procRoot. If socket setup fails, the object still answers hasConnection() but
 * never emits changed().
 */
#include "core/platform/linux/netlink_connectivity_source.h"

#include "core/utils/log_categories.h"

#include <QFile>
#include <QNetworkInterface>
#include <QSocketNotifier>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

NetlinkConnectivitySource::NetlinkConnectivitySource(QString procRoot, QObject *parent)
    : ConnectivitySource(parent)
    , m_procRoot(std::move(procRoot))
{
    m_socket = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (m_socket < 0) {
        qCWarning(lcPlatform).noquote() << "NetlinkConnectivitySource: no netlink socket; changes are not announced.";
        return;
    }
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    // Each flag is one multicast group, covering link state, IPv4 and IPv6 addresses, and IPv4 and
    // IPv6 routes; nl_pid stays 0 so the kernel picks the port id.
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE;
    if (::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) < 0) {
        qCWarning(lcPlatform).noquote() << "NetlinkConnectivitySource: netlink bind failed; changes are not announced.";
        ::close(m_socket);
        m_socket = -1;
        return;
    }
    m_notifier = new QSocketNotifier(m_socket, QSocketNotifier::Read, this);
    // QSocketNotifier keeps firing while data is unread, so the queue must be drained before the
    // signal goes out.
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        drain();
        emit changed();
    });
}

NetlinkConnectivitySource::~NetlinkConnectivitySource()
{
    // The notifier goes before the descriptor is closed, so it never watches a closed fd.
    delete m_notifier;
    if (m_socket >= 0) {
        ::close(m_socket);
    }
}

void NetlinkConnectivitySource::drain()
{
    char buffer[8192];
    // The loop ends once recv returns -1 (EAGAIN on an empty queue) or 0.
    while (::recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
    }
}

bool NetlinkConnectivitySource::hasDefaultRoute(const QByteArray &ipv4Routes, const QByteArray &ipv6Routes)
{
    const auto v4 = ipv4Routes.split('\n');
    for (int i = 1; i < v4.size(); ++i) { // the first line names the columns
        const auto fields = v4.at(i).simplified().split(' ');
        // Field 1 is the hex destination, and "00000000" is 0.0.0.0. A line such as "eth0 00000000
        // 0102A8C0 ..." is a default route.
        if (fields.size() > 2 && fields.at(1) == "00000000") {
            return true;
        }
    }
    // ipv6_route has no header line. Field 0 is the destination, field 1 the prefix length in hex,
    // and field 9 the device name.
    for (const QByteArray &line : ipv6Routes.split('\n')) {
        const auto fields = line.simplified().split(' ');
        // destination ::/0, not the loopback device
        if (fields.size() >= 10 && fields.at(0) == QByteArray(32, '0') && fields.at(1) == "00" && fields.at(9) != "lo") {
            return true;
        }
    }
    return false;
}

bool NetlinkConnectivitySource::hasConnection()
{
    bool interfaceUp = false;
    // The first interface that qualifies is enough.
    for (const QNetworkInterface &iface : QNetworkInterface::allInterfaces()) {
        const auto flags = iface.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning) &&
            !flags.testFlag(QNetworkInterface::IsLoopBack)) {
            interfaceUp = true;
            break;
        }
    }
    if (!interfaceUp) {
        return false;
    }
    QFile v4(m_procRoot + QStringLiteral("/net/route"));
    QFile v6(m_procRoot + QStringLiteral("/net/ipv6_route"));
    // An unreadable file gives empty text, which yields no default route from that table.
    const QByteArray ipv4 = v4.open(QIODevice::ReadOnly) ? v4.readAll() : QByteArray();
    const QByteArray ipv6 = v6.open(QIODevice::ReadOnly) ? v6.readAll() : QByteArray();
    return hasDefaultRoute(ipv4, ipv6);
}
