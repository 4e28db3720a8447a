/*
 * Reports connectivity from Qt's network reachability and forwards its change notifications as the
 * source's changed signal.
 */
#include "core/platform/windows/qt_connectivity_source.h"

#include <QNetworkInformation>

QtConnectivitySource::QtConnectivitySource(QObject *parent)
    : ConnectivitySource(parent)
{
    // When no backend loads, nothing is connected and changed is never emitted from here.
    if (QNetworkInformation::loadDefaultBackend()) {
        connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
                &ConnectivitySource::changed);
    }
}

bool QtConnectivitySource::hasConnection()
{
    auto *info = QNetworkInformation::instance();
    if (!info) {
        return true; // without a backend, assume a connection and let requests tell
    }
    // Local and Site reachability count as connected; Unknown counts as not connected.
    return info->reachability() != QNetworkInformation::Reachability::Disconnected &&
           info->reachability() != QNetworkInformation::Reachability::Unknown;
}
