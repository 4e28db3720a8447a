/*
 * Declares static factories that hand out platform services as owned pointers. Forward
 * declarations suffice here, and callers include each service's own header to use or destroy the
 * result.
 */
#pragma once

#include <memory>

class ConnectivitySource;
class CredentialStore;
class DesktopNotifier;
class HostInfo;
class IdleTimeSource;
class Scheduler;
class SystemLoadSource;

// The operating-system facilities of the running platform.
class PlatformServices
{
public:
    static std::unique_ptr<IdleTimeSource> idleTimeSource();
    static std::unique_ptr<SystemLoadSource> systemLoadSource(Scheduler &scheduler);
    static std::unique_ptr<DesktopNotifier> desktopNotifier();
    static std::unique_ptr<HostInfo> hostInfo();
    static std::unique_ptr<CredentialStore> credentialStore();
    static std::unique_ptr<ConnectivitySource> connectivitySource();
};
