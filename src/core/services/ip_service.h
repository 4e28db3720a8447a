#pragma once

#include <QString>

#include <optional>

class HostInfo;

// The machine's first local IPv4 address (loopback and link-local excluded).
class IpService
{
public:
    explicit IpService(HostInfo &host)
        : m_host(host)
    {
    }

    // None when there is no such address or the lookup fails; callers write "Unknown".
    std::optional<QString> getLocalIp();
    // The address or "Unknown".
    QString getLocalIpOrUnknown() { return getLocalIp().value_or(QStringLiteral("Unknown")); }

private:
    HostInfo &m_host;
};
