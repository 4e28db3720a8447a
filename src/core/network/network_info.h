#pragma once

// Whether the machine has a network connection right now.
class NetworkInfo
{
public:
    virtual ~NetworkInfo() = default;
    virtual bool isConnected() = 0;
};
