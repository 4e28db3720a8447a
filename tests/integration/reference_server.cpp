/*
 * Drives the reference server binary through its subcommands: add-user and export run as
 * short-lived processes, and serve runs as a child for the fixture's lifetime. start creates the
 * account once, launches serve on port 0 and reads stdout until the listening line gives the base
 * URL. stderr is gathered into m_log as it arrives. terminate and stop shut the child down, and
 * the destructor calls stop. TestClient makes blocking requests with the fixture's TLS
 * configuration and an optional bearer token.
 */
#include "reference_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QTimer>

#include <csignal>

ReferenceServer::ReferenceServer() = default;

ReferenceServer::~ReferenceServer()
{
    stop();
}

QString ReferenceServer::serverPath() const
{
    // The path is a macro supplied by the build.
    return QStringLiteral(TALLYVANE_SERVER_PATH);
}

QString ReferenceServer::addUser(const QString &email, const QString &name, const QString &password)
{
    QProcess process;
    process.start(serverPath(), {QStringLiteral("add-user"), QStringLiteral("--data-dir"), m_dir.path(),
                                 QStringLiteral("--email"), email, QStringLiteral("--name"), name,
                                 QStringLiteral("--employee-code"), QStringLiteral("EMP-7"),
                                 QStringLiteral("--department"), QStringLiteral("Engineering"),
                                 QStringLiteral("--designation"), QStringLiteral("Engineer")});
    // The password goes over stdin, ended by a newline, not as an argument. Closing the write
    // channel ends the input.
    process.write(password.toUtf8() + '\n');
    process.closeWriteChannel();
    process.waitForFinished(30000);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    // The id is the run of hex digits in parentheses before "saved". With no match the result is
    // an empty string, which start treats as failure.
    const auto match = QRegularExpression(QStringLiteral(R"(\(([0-9a-f]+)\) saved)")).match(out);
    return match.hasMatch() ? match.captured(1) : QString();
}

bool ReferenceServer::start(const QStringList &extraArguments, QString *error)
{
    // m_userId is cached, so starting again after stop reuses the account instead of adding it
    // twice.
    if (m_userId.isEmpty()) {
        m_userId = addUser(QString::fromLatin1(Email), QStringLiteral("Ada Lovelace"), QString::fromLatin1(Password));
        if (m_userId.isEmpty()) {
            if (error) {
                *error = QStringLiteral("add-user failed");
            }
            return false;
        }
    }
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    // stderr is drained as it arrives so the failure reason and stderrText() include it.
    QObject::connect(m_process.get(), &QProcess::readyReadStandardError,
                     [this] { m_log += QString::fromUtf8(m_process->readAllStandardError()); });
    // Port 0 lets the system pick a free port; the real address is read from the output below.
    m_process->start(serverPath(), QStringList{QStringLiteral("serve"), QStringLiteral("--data-dir"), m_dir.path(),
                                               QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")}
                                       + extraArguments);
    if (!m_process->waitForStarted(10000)) {
        if (error) {
            *error = QStringLiteral("the server did not start");
        }
        return false;
    }
    QString out;
    const QRegularExpression listening(QStringLiteral(R"(listening on (https://127\.0\.0\.1:\d+/api))"));
    // Polls stdout up to 100 times, waiting up to 100 ms each, so roughly 10 seconds at most.
    // Output is accumulated because the line can arrive in pieces.
    for (int i = 0; i < 100 && !listening.match(out).hasMatch(); ++i) {
        m_process->waitForReadyRead(100);
        out += QString::fromUtf8(m_process->readAllStandardOutput());
    }
    const auto match = listening.match(out);
    if (!match.hasMatch()) {
        if (error) {
            *error = QStringLiteral("no listening line: ") + out + m_log;
        }
        return false;
    }
    // The captured URL already ends in /api, so TestClient appends request paths after it.
    m_baseUrl = QUrl(match.captured(1));
    return true;
}

int ReferenceServer::terminate()
{
    if (!m_process || m_process->state() == QProcess::NotRunning) {
        return -1;
    }
    ::kill(pid_t(m_process->processId()), SIGTERM);
    if (!m_process->waitForFinished(10000)) {
        return -1;
    }
    m_log += QString::fromUtf8(m_process->readAllStandardError());
    // A crash exit also yields -1, as does a timeout.
    return m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -1;
}

void ReferenceServer::stop()
{
    // A graceful SIGTERM comes first; kill is used only if the child is still running after that.
    if (m_process && m_process->state() != QProcess::NotRunning) {
        terminate();
        if (m_process->state() != QProcess::NotRunning) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    m_process.reset();
}

QSslConfiguration ReferenceServer::sslConfiguration() const
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> trusted = config.caCertificates();
    // The CA from tls/ca.pem in the data folder is added to the default trust list, and peer
    // verification stays on.
    trusted += QSslCertificate::fromPath(caFile(), QSsl::Pem);
    config.setCaCertificates(trusted);
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return config;
}

QJsonObject ReferenceServer::exportAll()
{
    QProcess process;
    process.start(serverPath(), {QStringLiteral("export"), QStringLiteral("--data-dir"), m_dir.path()});
    process.waitForFinished(30000);
    // Empty or invalid output yields an empty object.
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

HttpResult TestClient::get(const QString &path, const QString &token)
{
    return send("GET", path, {}, token);
}

HttpResult TestClient::post(const QString &path, const QByteArray &body, const QString &token)
{
    return send("POST", path, body, token);
}

HttpResult TestClient::postJson(const QString &path, const QJsonObject &body, const QString &token)
{
    return send("POST", path, QJsonDocument(body).toJson(QJsonDocument::Compact), token);
}

QString TestClient::login()
{
    const auto result = postJson(QStringLiteral("/auth/user/login"),
                                 {{"email", QString::fromLatin1(ReferenceServer::Email)},
                                  {"password", QString::fromLatin1(ReferenceServer::Password)}});
    // If login fails, the missing fields give an empty token.
    return result.json().value("data").toObject().value("accessToken").toString();
}

HttpResult TestClient::send(const QByteArray &method, const QString &path, const QByteArray &body, const QString &token)
{
    // Plain string concatenation, so the path must start with "/".
    QUrl url(m_server.baseUrl().toString() + path);
    QNetworkRequest request(url);
    request.setSslConfiguration(m_server.sslConfiguration());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("accept", "application/json");
    request.setTransferTimeout(15000);
    if (!token.isEmpty()) {
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    }
    QNetworkReply *reply = m_manager.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A 20-second guard quits the loop even if finished never fires; the request's own transfer
    // timeout is 15 seconds.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    // The reply may already be finished, in which case the quit signal has passed and exec() would
    // wait until the guard fires.
    if (!reply->isFinished()) {
        loop.exec();
    }
    HttpResult result;
    // The status is 0 when the reply has no HTTP status, for example after a network error.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.error = reply->error();
    result.body = reply->readAll();
    reply->deleteLater();
    return result;
}
