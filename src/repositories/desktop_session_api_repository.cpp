/*
 * Sends each working-state change to the tracking server as one JSON POST to "/desktop/session".
 * Every public operation passes a log type to send; only check-in and check-out also add device,
 * address and OS fields. send reads the stored auth token, builds the body and reports the result
 * as a bool. Failures become warnings, not exceptions.
 */
#include "repositories/desktop_session_api_repository.h"

#include "core/network/api_client.h"
#include "core/network/network_info.h"
#include "core/platform/clock.h"
#include "core/storage/storage_service.h"
#include "core/utils/log_categories.h"
#include "models/json_time.h"

#include <nlohmann/json.hpp>

QByteArray DesktopSessionApiRepository::body(const QString &logType, const std::optional<QString> &deviceName,
                                             const std::optional<QString> &ipAddress,
                                             const std::optional<QString> &platform,
                                             const std::optional<QString> &release,
                                             const std::optional<QDateTime> &timestamp)
{
    // ordered_json keeps insertion order, so the body always opens with log_type and timestamp,
    // followed by whichever of ip_address, os_info and device_name are present.
    nlohmann::ordered_json json;
    json["log_type"] = logType.toStdString();
    // With no timestamp the clock's current time is used, so only a check-out given an explicit
    // time can report an earlier moment.
    json["timestamp"] = JsonTime::formatPlain(timestamp.value_or(m_clock.now()));
    if (ipAddress) {
        json["ip_address"] = ipAddress->toStdString();
    }
    // os_info is added only when platform is present, yet its "os" value comes from release;
    // platform's own text is never written. A missing release gives an empty string, and "network"
    // reflects connectivity at the moment the body is built.
    if (platform) {
        json["os_info"] = {{"os", release.value_or(QString()).toStdString()},
                           {"network", m_network.isConnected() ? "Online" : "Offline"}};
    }
    if (deviceName) {
        json["device_name"] = deviceName->toStdString();
    }
    return QByteArray::fromStdString(json.dump());
}

QCoro::Task<bool> DesktopSessionApiRepository::send(QString logType, std::optional<QString> deviceName,
                                                    std::optional<QString> ipAddress, std::optional<QString> platform,
                                                    std::optional<QString> release, std::optional<QDateTime> timestamp)
{
    try {
        const auto token = co_await m_storage.getAuthToken();
        // A missing or empty token ends the call with false before any request is made.
        if (!token || token->isEmpty()) {
            co_return false;
        }
        const QByteArray payload = body(logType, deviceName, ipAddress, platform, release, timestamp);
        const ApiResponse response = co_await m_client.post(QStringLiteral("/desktop/session"), payload, *token);
        if (response.ok()) {
            co_return true;
        }
        // A non-OK answer logs its status, or 0 when there was none, plus the error text, then
        // falls through to return false.
        qCWarning(lcNetwork).noquote() << QStringLiteral("DesktopSessionApiRepository: %1 notification failed").arg(logType)
                                       << response.status.value_or(0) << response.errorText;
    } catch (const std::exception &error) {
        // Any exception from storage or the client is caught here, so callers only ever see false.
        qCWarning(lcNetwork).noquote() << QStringLiteral("DesktopSessionApiRepository: %1 notification failed").arg(logType)
                                       << error.what();
    }
    co_return false;
}

QCoro::Task<bool> DesktopSessionApiRepository::checkIn(QString deviceName, QString ipAddress, QString platform,
                                                       QString release)
{
    return send(QStringLiteral("CHECKIN"), deviceName, ipAddress, platform, release);
}

QCoro::Task<bool> DesktopSessionApiRepository::checkOut(QString deviceName, QString ipAddress, QString platform,
                                                        QString release, std::optional<QDateTime> timestamp)
{
    return send(QStringLiteral("CHECKOUT"), deviceName, ipAddress, platform, release, timestamp);
}

QCoro::Task<bool> DesktopSessionApiRepository::breakStart()
{
    return send(QStringLiteral("BREAK_START"));
}

QCoro::Task<bool> DesktopSessionApiRepository::breakEnd()
{
    return send(QStringLiteral("BREAK_END"));
}

QCoro::Task<bool> DesktopSessionApiRepository::idle()
{
    return send(QStringLiteral("IDLE"));
}

QCoro::Task<bool> DesktopSessionApiRepository::active()
{
    return send(QStringLiteral("ACTIVE"));
}
