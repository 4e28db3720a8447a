/*
 * Host facts from QSysInfo and QNetworkInterface. The operating system name is fixed at compile
 * time rather than queried.
 */
#include "core/platform/qt_host_info.h"

#include <QNetworkInterface>
#include <QSysInfo>

QString QtHostInfo::hostName()
{
    return QSysInfo::machineHostName();
}

QString QtHostInfo::operatingSystemName()
{
#ifdef _WIN32
    return QStringLiteral("windows");
#else
    return QStringLiteral("linux");
#endif
}

QString QtHostInfo::operatingSystemVersion()
{
    return QSysInfo::prettyProductName();
}

QString QtHostInfo::architecture()
{
    // Upper-cased, with hyphens turned into underscores, so "x86_64" becomes "X86_64".
    return QSysInfo::currentCpuArchitecture().toUpper().replace(QLatin1Char('-'), QLatin1Char('_'));
}

QList<HostInfo::Interface> QtHostInfo::interfaces()
{
    QList<Interface> out;
    const auto all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : all) {
        Interface info;
        info.name = iface.name();
        info.isLoopback = iface.flags().testFlag(QNetworkInterface::IsLoopBack);
        // Every address entry is kept, IPv4 and IPv6 alike. Loopback interfaces are listed too and
        // marked by isLoopback.
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            info.addresses << entry.ip();
        }
        out << info;
    }
    return out;
}
