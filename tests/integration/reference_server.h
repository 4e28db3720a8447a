#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

// The real reference server on 127.0.0.1 (a free port) over TLS with its own CA, in a
// throwaway data folder, with one account. For integration tests.
class ReferenceServer
{
public:
    static constexpr auto Email = "ada@example.org";
    static constexpr auto Password = "correct horse battery";

    ReferenceServer();
    ~ReferenceServer();

    // Starts the server (extra arguments go to "serve"); false with a reason when it fails.
    bool start(const QStringList &extraArguments = {}, QString *error = nullptr);
    void stop();
    // Sends SIGTERM and waits; the exit code, or -1 when it did not stop.
    int terminate();

    [[nodiscard]] QUrl baseUrl() const { return m_baseUrl; }
    [[nodiscard]] QString dataDir() const { return m_dir.path(); }
    [[nodiscard]] QString caFile() const { return m_dir.filePath(QStringLiteral("tls/ca.pem")); }
    [[nodiscard]] QString stderrText() const { return m_log; }
    // A client TLS configuration that trusts the server's CA (verification stays on).
    [[nodiscard]] QSslConfiguration sslConfiguration() const;
    // The user id of the account, as the server knows it.
    [[nodiscard]] QString userId() const { return m_userId; }

    // Runs add-user; returns the new user's id.
    QString addUser(const QString &email, const QString &name, const QString &password);
    // The JSON of "export".
    QJsonObject exportAll();

private:
    QString serverPath() const;

    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_process;
    QUrl m_baseUrl;
    QString m_userId;
    QString m_log;
};

// Small synchronous client for the tests: waits for each reply (real I/O).
struct HttpResult
{
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    [[nodiscard]] QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

class TestClient
{
public:
    explicit TestClient(const ReferenceServer &server)
        : m_server(server)
    {
    }

    HttpResult get(const QString &path, const QString &token = {});
    HttpResult post(const QString &path, const QByteArray &body, const QString &token = {});
    HttpResult postJson(const QString &path, const QJsonObject &body, const QString &token = {});
    // Signs in as the fixture's account and answers the access token.
    QString login();

private:
    HttpResult send(const QByteArray &method, const QString &path, const QByteArray &body, const QString &token);

    const ReferenceServer &m_server;
    QNetworkAccessManager m_manager;
};
