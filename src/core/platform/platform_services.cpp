/*
 * Picks each service implementation at compile time: _WIN32 builds get the Windows classes, all
 * others the Linux ones. Host info and the credential store are the same on every platform. Each
 * call returns a new object owned by the caller.
 */
#include "core/platform/platform_services.h"

#include "core/platform/keychain_credential_store.h"
#include "core/platform/qt_host_info.h"

#ifdef _WIN32
#include "core/platform/windows/qt_connectivity_source.h"
#include "core/platform/windows/windows_idle_time_source.h"
#include "core/platform/windows/windows_system_load_source.h"
#include "core/platform/windows/windows_tray_notifier.h"
#else
#include "core/platform/linux/freedesktop_notifier.h"
#include "core/platform/linux/linux_idle_time_source.h"
#include "core/platform/linux/netlink_connectivity_source.h"
#include "core/platform/linux/proc_system_load_source.h"
#endif

std::unique_ptr<IdleTimeSource> PlatformServices::idleTimeSource()
{
#ifdef _WIN32
    return std::make_unique<WindowsIdleTimeSource>();
#else
    return std::make_unique<LinuxIdleTimeSource>();
#endif
}

std::unique_ptr<SystemLoadSource> PlatformServices::systemLoadSource(Scheduler &scheduler)
{
#ifdef _WIN32
    // The Windows load source does not take a scheduler.
    Q_UNUSED(scheduler);
    return std::make_unique<WindowsSystemLoadSource>();
#else
    // The /proc source keeps a reference to the scheduler, so the scheduler must outlive the
    // returned object.
    return std::make_unique<ProcSystemLoadSource>(scheduler);
#endif
}

std::unique_ptr<DesktopNotifier> PlatformServices::desktopNotifier()
{
#ifdef _WIN32
    return std::make_unique<WindowsTrayNotifier>();
#else
    return std::make_unique<FreedesktopNotifier>();
#endif
}

std::unique_ptr<HostInfo> PlatformServices::hostInfo()
{
    return std::make_unique<QtHostInfo>();
}

std::unique_ptr<CredentialStore> PlatformServices::credentialStore()
{
    return std::make_unique<KeychainCredentialStore>();
}

std::unique_ptr<ConnectivitySource> PlatformServices::connectivitySource()
{
#ifdef _WIN32
    return std::make_unique<QtConnectivitySource>();
#else
    // Uses the default "/proc" root and no Qt parent.
    return std::make_unique<NetlinkConnectivitySource>();
#endif
}
