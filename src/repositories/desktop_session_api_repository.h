/*
 * Declares the concrete DesktopSessionApi that posts each state change to the server. It uses an
 * ApiClient for the request, a stored auth token from StorageService, connectivity from
 * NetworkInfo and the time from Clock.
 */
#pragma once

#include "repositories/desktop_session_api.h"

class ApiClient;
class Clock;
class NetworkInfo;
class StorageService;

// Immediate, best-effort session notices to "/desktop/session". No retry here.
class DesktopSessionApiRepository final : public DesktopSessionApi
{
public:
    // All four collaborators are held by reference, so they must outlive this object.
    DesktopSessionApiRepository(ApiClient &client, StorageService &storage, NetworkInfo &network, const Clock &clock)
        : m_client(client)
        , m_storage(storage)
        , m_network(network)
        , m_clock(clock)
    {
    }

    QCoro::Task<bool> checkIn(QString deviceName, QString ipAddress, QString platform, QString release) override;
    QCoro::Task<bool> checkOut(QString deviceName, QString ipAddress, QString platform, QString release,
                               std::optional<QDateTime> timestamp = std::nullopt) override;
    QCoro::Task<bool> breakStart() override;
    QCoro::Task<bool> breakEnd() override;
    QCoro::Task<bool> idle() override;
    QCoro::Task<bool> active() override;

    // The request body, in its key order.
    [[nodiscard]] QByteArray body(const QString &logType, const std::optional<QString> &deviceName,
                                  const std::optional<QString> &ipAddress, const std::optional<QString> &platform,
                                  const std::optional<QString> &release, const std::optional<QDateTime> &timestamp);

private:
    // Every optional field defaults to none, which is how the break, idle and active notices send
    // only log_type and timestamp.
    QCoro::Task<bool> send(QString logType, std::optional<QString> deviceName = std::nullopt,
                           std::optional<QString> ipAddress = std::nullopt,
                           std::optional<QString> platform = std::nullopt,
                           std::optional<QString> release = std::nullopt,
                           std::optional<QDateTime> timestamp = std::nullopt);

    ApiClient &m_client;
    StorageService &m_storage;
    NetworkInfo &m_network;
    const Clock &m_clock;
};
