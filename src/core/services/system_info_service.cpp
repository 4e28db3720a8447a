/*
 * Forwards each query unchanged to the HostInfo given at construction, with no caching or
 * formatting of its own.
 */
#include "core/services/system_info_service.h"

#include "core/platform/host_info.h"

QString SystemInfoService::getComputerName()
{
    return m_host.hostName();
}

QString SystemInfoService::getOperatingSystem()
{
    return m_host.operatingSystemName();
}

QString SystemInfoService::getOperatingSystemVersion()
{
    return m_host.operatingSystemVersion();
}

QString SystemInfoService::getArchitecture()
{
    return m_host.architecture();
}
