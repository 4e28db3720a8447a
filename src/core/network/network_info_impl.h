#pragma once

#include "core/network/network_info.h"

class ConnectivitySource;

// Asks the operating system at every call; keeps no state.
class NetworkInfoImpl final : public NetworkInfo
{
public:
    explicit NetworkInfoImpl(ConnectivitySource &source)
        : m_source(source)
    {
    }
    bool isConnected() override;

private:
    ConnectivitySource &m_source;
};
