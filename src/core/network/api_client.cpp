/*
 * Sends JSON requests with Qt's network manager as QCoro coroutines and folds each reply into an
 * ApiResponse. get and post delegate to send. send builds the request from the base URL, SSL
 * settings and timeout, and tracks the reply in m_inFlight while awaiting it. It then classifies
 * the outcome, logs it and runs the error hooks on failure. abortAll is the shutdown path: it sets
 * m_closed so that later sends fail at once, and it aborts running replies so that waiting callers
 * resume.
 */
#include "core/network/api_client.h"

#include "core/utils/log_categories.h"
#include "core/utils/log_redactor.h"

#include <QCoroNetworkReply>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QPointer>
#include <QSslCertificate>
#include <QUrlQuery>

namespace {

// When an HTTP status is present, transport errors count as Http because the server did answer.
// For example, a 404 gives ContentNotFoundError, which reaches the default branch with hasStatus
// true and becomes Http. A refused connection with no status becomes Connection.
ApiResponse::Failure classify(QNetworkReply::NetworkError error, bool hasStatus)
{
    switch (error) {
    case QNetworkReply::NoError:
        return ApiResponse::Failure::None;
    case QNetworkReply::OperationCanceledError: // the transfer timeout cancels the reply
    case QNetworkReply::TimeoutError:
        return ApiResponse::Failure::Timeout;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return hasStatus ? ApiResponse::Failure::Http : ApiResponse::Failure::Connection;
    default:
        return hasStatus ? ApiResponse::Failure::Http : ApiResponse::Failure::Other;
    }
}

} // namespace

ApiClient::ApiClient(QUrl baseUrl, const QString &caFile, QObject *parent)
    : QObject(parent)
    , m_baseUrl(std::move(baseUrl))
    , m_ssl(QSslConfiguration::defaultConfiguration())
{
    m_ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // Certificates from the file are added to the default trusted set rather than replacing it. A
    // file that yields no certificate only logs a warning and keeps the defaults.
    if (!caFile.isEmpty()) {
        const auto extra = QSslCertificate::fromPath(caFile, QSsl::Pem);
        if (extra.isEmpty()) {
            qCWarning(lcNetwork).noquote() << "ApiClient: no certificate could be read from the CA file" << caFile;
        } else {
            auto trusted = m_ssl.caCertificates();
            trusted += extra;
            m_ssl.setCaCertificates(trusted);
        }
    }
    // send deletes each reply itself with deleteLater, after its status, body and error have been
    // read.
    m_manager.setAutoDeleteReplies(false);
}

// The path is appended to the base path with no separator added: a base path "/api" and a path
// "/v1/ping" give "/api/v1/ping". An empty query keeps any query on the base URL; a non-empty one
// replaces it.
QUrl ApiClient::urlFor(const QString &path, const Query &query) const
{
    QUrl url = m_baseUrl;
    url.setPath(m_baseUrl.path() + path);
    if (!query.isEmpty()) {
        QUrlQuery q;
        q.setQueryItems(query);
        url.setQuery(q);
    }
    return url;
}

// get and post hand the request straight to send: wrapping one coroutine in another that
// forwards its by-value parameters makes GCC 12 destroy the forwarded copies twice.
QCoro::Task<ApiResponse> ApiClient::get(QString path, Query query, std::optional<QString> bearer)
{
    // A GET carries no body, so an empty QByteArray is passed.
    return send(QByteArrayLiteral("GET"), std::move(path), std::move(query), QByteArray(), std::move(bearer));
}

QCoro::Task<ApiResponse> ApiClient::post(QString path, QByteArray jsonBody, std::optional<QString> bearer)
{
    return send(QByteArrayLiteral("POST"), std::move(path), Query(), std::move(jsonBody), std::move(bearer));
}

QCoro::Task<ApiResponse> ApiClient::send(QByteArray method, QString path, Query query, QByteArray body,
                                         std::optional<QString> bearer)
{
    // self becomes null if this client is destroyed while the coroutine is suspended. After
    // resuming, m_inFlight and the hooks are used only while it is still set.
    QPointer<ApiClient> self(this);
    const QUrl url = urlFor(path, query);
    QNetworkRequest request(url);
    request.setSslConfiguration(m_ssl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("accept", "application/json");
    request.setTransferTimeout(int(m_timeout.count()));
    ApiResponse response;
    if (bearer) {
        request.setRawHeader("Authorization", "Bearer " + bearer->toUtf8());
        response.hadAuthorization = true;
    }
    // After abortAll nothing is sent: the caller gets a Connection failure straight away, still
    // flagged with hadAuthorization if a token was given.
    if (m_closed) {
        response.failure = ApiResponse::Failure::Connection;
        response.errorText = QStringLiteral("The application is shutting down.");
        co_return response;
    }
    QElapsedTimer elapsed;
    elapsed.start();
    QNetworkReply *reply = method == "GET" ? m_manager.get(request) : m_manager.sendCustomRequest(request, method, body);
    // Recorded so that abortAll can reach the reply; it is removed again once the await returns.
    m_inFlight.append(QPointer<QNetworkReply>(reply));
    co_await reply;
    if (self) {
        m_inFlight.removeAll(QPointer<QNetworkReply>(reply));
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        response.status = status.toInt();
    }
    response.body = reply->isOpen() ? reply->readAll() : QByteArray();
    response.failure = classify(reply->error(), response.status.has_value());
    // A reply with no network error but a status outside 200..299 is still an Http failure. For
    // example, 304 fails while 204 passes.
    if (response.failure == ApiResponse::Failure::None && response.status && (*response.status < 200 || *response.status > 299)) {
        response.failure = ApiResponse::Failure::Http;
    }
    // errorText stays empty whenever Qt reports NoError, even for an Http failure set just above.
    response.errorText = reply->error() == QNetworkReply::NoError ? QString() : reply->errorString();
    reply->deleteLater();
    qCInfo(lcNetwork).noquote() << QStringLiteral("ApiClient: %1 %2 -> %3 (%4 ms)")
                                       .arg(QString::fromLatin1(method), LogRedactor::redactUrl(url),
                                            response.status ? QString::number(*response.status)
                                                            : QStringLiteral("no answer"))
                                       .arg(elapsed.elapsed());
    // Hooks are skipped once the client is closed or gone, so replies aborted by abortAll never
    // reach them.
    if (!response.ok() && self && !m_closed) {
        for (const auto &hook : m_errorHooks) {
            hook(response);
        }
    }
    co_return response;
}

void ApiClient::abortAll()
{
    m_closed = true;
    // Iterates over a copy because abort() finishes the reply at once. That resumes its send
    // coroutine, which removes the reply from m_inFlight while this loop would still be walking
    // it. Null pointers and finished replies are skipped.
    const auto inFlight = m_inFlight;
    m_inFlight.clear();
    for (const auto &reply : inFlight) {
        if (reply && reply->isRunning()) {
            reply->abort(); // finishes the reply now: its caller resumes with a failure
        }
    }
}
