#pragma once

#include "core/network/api_response.h"

#include <QCoroTask>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslConfiguration>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

// The one HTTP client of the tracking server: base URL and trusted CA from the configuration,
// JSON headers, a 30-second limit per request, an optional bearer token, and error hooks that
// see every failed answer (the token-expiry interceptor is one). TLS is always verified.
class ApiClient : public QObject
{
    Q_OBJECT
public:
    using Query = QList<QPair<QString, QString>>;
    using ErrorHook = std::function<void(const ApiResponse &)>;
    static constexpr std::chrono::milliseconds DefaultTimeout{30000};

    ApiClient(QUrl baseUrl, const QString &caFile, QObject *parent = nullptr);

    QCoro::Task<ApiResponse> get(QString path, Query query = {}, std::optional<QString> bearer = std::nullopt);
    QCoro::Task<ApiResponse> post(QString path, QByteArray jsonBody, std::optional<QString> bearer = std::nullopt);

    void addErrorHook(ErrorHook hook) { m_errorHooks.push_back(std::move(hook)); }
    // Shutting down: cancels every request in flight, so that their callers finish while
    // everything they use still exists, and fails later requests at once without sending them.
    void abortAll();
    [[nodiscard]] bool isClosed() const { return m_closed; }
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    [[nodiscard]] QUrl baseUrl() const { return m_baseUrl; }
    [[nodiscard]] QUrl urlFor(const QString &path, const Query &query = {}) const;
    [[nodiscard]] QNetworkAccessManager &manager() { return m_manager; }
    [[nodiscard]] const QSslConfiguration &sslConfiguration() const { return m_ssl; }

private:
    QCoro::Task<ApiResponse> send(QByteArray method, QString path, Query query, QByteArray body,
                                  std::optional<QString> bearer);

    QUrl m_baseUrl;
    QSslConfiguration m_ssl;
    QNetworkAccessManager m_manager;
    std::chrono::milliseconds m_timeout = DefaultTimeout;
    std::vector<ErrorHook> m_errorHooks;
    QList<QPointer<QNetworkReply>> m_inFlight;
    bool m_closed = false;
};
