/*
 * Picks the first IPv4 address, in interface order, that is neither loopback nor link-local, and
 * skips loopback interfaces entirely. Any exception from the host lookup is logged and gives no
 * address.
 */
#include "core/services/ip_service.h"

#include "core/platform/host_info.h"
#include "core/utils/log_categories.h"

std::optional<QString> IpService::getLocalIp()
{
    try {
        for (const auto &iface : m_host.interfaces()) {
            if (iface.isLoopback) {
                continue;
            }
            for (const QHostAddress &address : iface.addresses) {
                if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()
                    && !address.isLinkLocal()) {
                    return address.toString();
                }
            }
        }
    } catch (const std::exception &error) {
        qCWarning(lcPlatform).noquote() << "IpService: interface lookup failed:" << error.what();
    }
    return std::nullopt;
}
