/*
 * Declares a connectivity source backed by Qt's network reachability information.
 */
#pragma once

#include "core/platform/connectivity_source.h"

// Windows connectivity through QNetworkInformation's reachability.
class QtConnectivitySource final : public ConnectivitySource
{
    Q_OBJECT
public:
    explicit QtConnectivitySource(QObject *parent = nullptr);
    bool hasConnection() override;
};
