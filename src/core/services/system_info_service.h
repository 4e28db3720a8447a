#pragma once

#include <QString>

class HostInfo;

// Names the machine and its operating system for rows and server notifications.
class SystemInfoService
{
public:
    explicit SystemInfoService(HostInfo &host)
        : m_host(host)
    {
    }

    QString getComputerName();
    // "windows" on Windows, "linux" on Linux.
    QString getOperatingSystem();
    QString getOperatingSystemVersion();
    QString getArchitecture();

private:
    HostInfo &m_host;
};
