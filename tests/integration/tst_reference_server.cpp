/*
 * Tests the reference server directly over HTTP through TestClient, without the app. It covers
 * login and token checks, the profile, session notifications, sync, break logging, break types and
 * releases read from the data folder, the day summary, and fault injection. One server and one
 * client are shared by every test function. initTestCase starts them, and cleanupTestCase stops
 * them and then inspects the server's request log. The helpers in the anonymous namespace sign
 * tokens and build the JSON rows that the sync endpoint accepts, each tagged with an employee id.
 */
#include "employee_id.h"
#include "reference_server.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QMessageAuthenticationCode>
#include <QtTest>

namespace {

// Base64url without '=' padding, the encoding JWT segments use.
QByteArray b64url(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Builds an HS256 JWT. The header and the compact JSON claims are each base64url-encoded and
// joined with '.', and an HMAC-SHA256 of that string under the given secret is appended as the
// third segment. This lets tests sign tokens with chosen claims or a chosen key.
QString signToken(const QByteArray &secret, const QJsonObject &claims)
{
    const QByteArray input = b64url("{\"alg\":\"HS256\",\"typ\":\"JWT\"}") + '.'
                             + b64url(QJsonDocument(claims).toJson(QJsonDocument::Compact));
    return QString::fromLatin1(input + '.'
                               + b64url(QMessageAuthenticationCode::hash(input, secret, QCryptographicHash::Sha256)));
}

// One tracking event row in the shape the sync endpoint reads, with no server id and not yet
// synced. Only the employee, the row id and the time vary.
QJsonObject trackingEvent(qint64 employeeId, int id, const QString &time)
{
    return {{"id", id},
            {"server_event_id", QJsonValue()},
            {"session_id", 1},
            {"employee_id", employeeId},
            {"event_type", "BREAK_START"},
            {"event_time", time},
            {"device_name", "desk-1"},
            {"operating_system", "Debian 12"},
            {"ip_address", "10.0.0.2"},
            {"metadata", QJsonValue()},
            {"is_synced", false},
            {"created_at", time}};
}

// One finished session row with LOGOUT status. work, brk and idle are totals in seconds, and the
// login and logout times also fill created_at and updated_at.
QJsonObject session(qint64 employeeId, int id, const QString &login, const QString &logout, int work, int brk,
                    int idle)
{
    return {{"id", id},
            {"server_session_id", QJsonValue()},
            {"employee_id", employeeId},
            {"login_time", login},
            {"logout_time", logout},
            {"total_work_seconds", work},
            {"total_break_seconds", brk},
            {"total_idle_seconds", idle},
            {"status", "LOGOUT"},
            {"device_name", "desk-1"},
            {"operating_system", "Debian 12"},
            {"ip_address", "10.0.0.2"},
            {"is_synced", false},
            {"created_at", login},
            {"updated_at", logout}};
}

// One resource usage sample with fixed readings. Only the employee, the row id and the recorded
// time vary.
QJsonObject sample(qint64 employeeId, int id, const QString &time)
{
    return {{"id", id},
            {"server_record_id", QJsonValue()},
            {"employee_id", employeeId},
            {"session_id", 1},
            {"cpu_usage_percent", 12.5},
            {"ram_usage_mb", 2048.0},
            {"ram_usage_percent", 25.0},
            {"disk_read_speed_kbps", 1.0},
            {"disk_write_speed_kbps", 2.0},
            {"network_upload_speed_kbps", 3.0},
            {"network_download_speed_kbps", 4.0},
            {"total_memory_mb", 8192.0},
            {"available_memory_mb", 6144.0},
            {"device_name", "desk-1"},
            {"operating_system", "Debian 12"},
            {"recorded_at", time},
            {"is_synced", false},
            {"retry_count", 0},
            {"created_at", time}};
}

// One BREAK period row. Its duration is fixed at 600 s and 10 minutes whatever start and end are
// passed.
QJsonObject period(qint64 employeeId, int id, const QString &start, const QString &end)
{
    return {{"id", id},
            {"server_period_id", QJsonValue()},
            {"employee_id", employeeId},
            {"session_id", 1},
            {"type", "BREAK"},
            {"start_time", start},
            {"end_time", end},
            {"duration_seconds", 600},
            {"duration_minutes", 10},
            {"remarks", QJsonValue()},
            {"is_synced", false},
            {"retry_count", 0},
            {"created_at", start},
            {"updated_at", end}};
}

// Puts the four row lists under the keys the sync endpoint reads. Any list that is left out is
// sent as an empty array.
QJsonObject batch(const QJsonArray &events, const QJsonArray &sessions = {}, const QJsonArray &samples = {},
                  const QJsonArray &periods = {})
{
    return {{"tracking_events", events}, {"sessions", sessions}, {"resource_usage", samples}, {"session_periods", periods}};
}

} // namespace

class TestReferenceServer : public QObject
{
    Q_OBJECT
    ReferenceServer m_server;
    // Held by pointer so it can be created after the server starts and destroyed before the server
    // is terminated.
    std::unique_ptr<TestClient> m_client;
    qint64 m_employeeId = 0;

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_server.start({}, &error), qPrintable(error));
        m_client = std::make_unique<TestClient>(m_server);
        // Synced rows carry this id so that they belong to the signed-in user rather than to
        // another employee.
        m_employeeId = employeeIdFor(m_server.userId().toStdString());
    }
    void cleanupTestCase()
    {
        // The client goes first, so no request is in flight while the server shuts down.
        m_client.reset();
        // terminate returns the server's exit status, and 0 means it stopped cleanly.
        QCOMPARE(m_server.terminate(), 0); // stops cleanly on SIGTERM
        const QString log = m_server.stderrText();
        QVERIFY(log.contains("POST /api/auth/user/login 200"));
        QVERIFY2(!log.contains(QLatin1String(ReferenceServer::Password)), "no password in the request log");
        QVERIFY2(!log.contains("eyJ"), "no token in the request log");
    }

    void employeeIdMatchesTheClientsDerivation()
    {
        // Two fixed input/output pairs pin employeeIdFor to the same derivation the client uses,
        // so both sides compute the same id for any user id.
        QCOMPARE(employeeIdFor(""), qint64(0x4bf29ce484222325LL));
        QCOMPARE(employeeIdFor("a"), qint64(0x2f63dc4c8601ec8cLL));
        QVERIFY(m_employeeId >= 0);
    }

    void loginAnswers()
    {
        // postJson serialises a JSON object, while post, used further down, sends raw bytes
        // unchanged.
        const auto ok = m_client->postJson("/auth/user/login", {{"email", ReferenceServer::Email},
                                                                {"password", ReferenceServer::Password}});
        QCOMPARE(ok.status, 200);
        const QJsonObject body = ok.json();
        QCOMPARE(body.value("success"), QJsonValue(true));
        const QJsonObject user = body.value("data").toObject().value("user").toObject();
        QCOMPARE(user.value("id").toString(), m_server.userId());
        QCOMPARE(user.value("name").toString(), QStringLiteral("Ada Lovelace"));
        QCOMPARE(user.value("email").toString(), QLatin1String(ReferenceServer::Email));
        const QStringList parts = body.value("data").toObject().value("accessToken").toString().split('.');
        QCOMPARE(parts.size(), 3);
        // Decodes the middle segment without checking the signature, just to read the claims. exp
        // minus iat must be 12 × 3600 = 43200 s.
        const QJsonObject claims =
            QJsonDocument::fromJson(QByteArray::fromBase64(parts[1].toLatin1(), QByteArray::Base64UrlEncoding)).object();
        QCOMPARE(claims.value("sub").toString(), m_server.userId());
        QCOMPARE(claims.value("exp").toInteger() - claims.value("iat").toInteger(), 12 * 3600);
    }

    // A wrong password and an unknown e-mail get the same 400 and the same message, so the reply
    // does not show whether the address exists. A body that is not a JSON object, including an
    // array, gets its own message.
    void loginFailures_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << QByteArray("{\"email\":\"ada@example.org\",\"password\":\"nope\"}")
                                        << "Invalid email or password.";
        QTest::newRow("unknown e-mail") << QByteArray("{\"email\":\"bob@example.org\",\"password\":\"nope\"}")
                                        << "Invalid email or password.";
        QTest::newRow("missing password") << QByteArray("{\"email\":\"ada@example.org\"}")
                                          << "Email and password are required.";
        QTest::newRow("not json") << QByteArray("email=ada") << "The request body must be a JSON object.";
        QTest::newRow("json array") << QByteArray("[]") << "The request body must be a JSON object.";
    }
    void loginFailures()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        const auto result = m_client->post("/auth/user/login", body);
        QCOMPARE(result.status, 400);
        QCOMPARE(result.json().value("success"), QJsonValue(false));
        QCOMPARE(result.json().value("message").toString(), message);
    }

    // Each kind produces a different bad token. Every kind except "missing" and "revoked" yields
    // "Invalid or expired token.".
    void tokenChecks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "missing" << "Authentication required.";
        QTest::newRow("garbage") << "garbage" << "Invalid or expired token.";
        QTest::newRow("foreign signature") << "foreign" << "Invalid or expired token.";
        QTest::newRow("alg none") << "none" << "Invalid or expired token.";
        QTest::newRow("expired") << "expired" << "Invalid or expired token.";
        QTest::newRow("unknown user") << "unknown" << "Invalid or expired token.";
        QTest::newRow("revoked by logout") << "revoked" << "Token has been revoked.";
    }
    void tokenChecks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // Reads the server's own signing key from the data folder, so "expired" and "unknown" are
        // correctly signed and fail only on their single bad claim.
        QFile keyFile(m_server.dataDir() + "/signing.key");
        QVERIFY(keyFile.open(QIODevice::ReadOnly));
        const QByteArray secret = keyFile.readAll();
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        // For "missing" the token stays empty.
        QString token;
        if (kind == "garbage") {
            token = "not-a-token";
        } else if (kind == "foreign") {
            // Signed with 32 'x' bytes instead of the server's key, with otherwise valid claims.
            token = signToken(QByteArray(32, 'x'), {{"sub", m_server.userId()}, {"iat", now}, {"exp", now + 600}});
        } else if (kind == "none") {
            // Header alg "none" with valid claims and an empty signature segment after the final
            // '.'.
            token = QString::fromLatin1(b64url("{\"alg\":\"none\"}") + '.'
                                        + b64url(QJsonDocument(QJsonObject{{"sub", m_server.userId()},
                                                                           {"iat", now},
                                                                           {"exp", now + 600}})
                                                     .toJson(QJsonDocument::Compact))
                                        + '.');
        } else if (kind == "expired") {
            // Correctly signed, but exp lies one second in the past.
            token = signToken(secret, {{"sub", m_server.userId()}, {"iat", now - 600}, {"exp", now - 1}});
        } else if (kind == "unknown") {
            // Correctly signed, with a subject that differs from the server's user id.
            token = signToken(secret, {{"sub", "000000000000000000000000"}, {"iat", now}, {"exp", now + 600}});
        } else if (kind == "revoked") {
            // A genuine token is first shown to work on /user/me, then logged out. The same token
            // must afterwards be refused as revoked.
            token = m_client->login();
            QCOMPARE(m_client->get("/user/me", token).status, 200);
            const auto out = m_client->post("/auth/user/logout", {}, token);
            QCOMPARE(out.status, 200);
            QCOMPARE(out.json().value("success"), QJsonValue(true));
        }
        // Both endpoints must refuse the token with the same 401 and message.
        for (const char *path : {"/user/me", "/desktop/break-types"}) {
            const auto result = m_client->get(path, token);
            QCOMPARE(result.status, 401);
            QCOMPARE(result.json().value("message").toString(), message);
        }
    }

    void profile()
    {
        const auto result = m_client->get("/user/me", m_client->login());
        QCOMPARE(result.status, 200);
        const QJsonObject user = result.json().value("data").toObject().value("user").toObject();
        QCOMPARE(user.value("_id").toString(), m_server.userId());
        QCOMPARE(user.value("employee_id").toString(), QStringLiteral("EMP-7"));
        QCOMPARE(user.value("department").toString(), QStringLiteral("Engineering"));
        QCOMPARE(user.value("designation").toString(), QStringLiteral("Engineer"));
        // toInt(-1) makes a missing field read as -1 and fail, instead of passing as 0.
        QCOMPARE(user.value("quiz_points").toInt(-1), 0);
        QCOMPARE(user.value("rank").toInt(-1), 0);
    }

    void sessionNotifications_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // The timestamp must use the form "yyyy-MM-dd HH:mm:ss". The same time with an ISO 'T'
        // separator is refused, and so is an unknown log_type. os_info and the device fields are
        // accepted alongside a check-in.
        QTest::newRow("break start") << QByteArray("{\"log_type\":\"BREAK_START\",\"timestamp\":\"2026-12-15 10:00:00\"}") << 200;
        QTest::newRow("check-in with os_info")
            << QByteArray("{\"log_type\":\"CHECKIN\",\"timestamp\":\"2026-12-15 09:00:00\",\"ip_address\":\"10.0.0.2\","
                          "\"os_info\":{\"os\":\"Debian 12\",\"network\":\"Online\"},\"device_name\":\"desk-1\"}")
            << 200;
        QTest::newRow("unknown kind") << QByteArray("{\"log_type\":\"NAP\",\"timestamp\":\"2026-12-15 10:00:00\"}") << 400;
        QTest::newRow("iso timestamp") << QByteArray("{\"log_type\":\"IDLE\",\"timestamp\":\"2026-12-15T10:00:00\"}") << 400;
    }
    void sessionNotifications()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        const auto result = m_client->post("/desktop/session", body, m_client->login());
        QCOMPARE(result.status, status);
        // The success flag agrees with the status: true for 200, false for 400.
        QCOMPARE(result.json().value("success").toBool(), status == 200);
    }

    void syncIsIdempotent()
    {
        const QString token = m_client->login();
        const QJsonObject body = batch({trackingEvent(m_employeeId, 1, "2026-11-02T10:00:00.123")},
                                       {session(m_employeeId, 1, "2026-11-02T09:00:00.000", "2026-11-02T17:00:00.000",
                                                25200, 1800, 600)},
                                       {sample(m_employeeId, 1, "2026-11-02T10:01:00.000")},
                                       {period(m_employeeId, 1, "2026-11-02T12:00:00.000", "2026-11-02T12:10:00.000")});
        // The same batch is posted twice, and each reply reports 4 synced, one row per kind.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const auto result = m_client->postJson("/desktop/sync", body, token);
            QCOMPARE(result.status, 200);
            QCOMPARE(result.json().value("success"), QJsonValue(true));
            QCOMPARE(result.json().value("data").toObject().value("synced").toInt(), 4);
        }
        // After both posts the export still holds one row of each kind, so a row that is sent
        // again does not add a second copy. The export never contains password hashes, and the
        // event time keeps its milliseconds exactly as sent.
        const QJsonObject stored = m_server.exportAll();
        for (const char *kind : {"tracking_events", "sessions", "resource_usage", "session_periods"}) {
            QCOMPARE(stored.value(kind).toArray().size(), 1);
        }
        QVERIFY(!QJsonDocument(stored).toJson().contains("password_hash"));
        QCOMPARE(stored.value("tracking_events").toArray().first().toObject().value("event_time").toString(),
                 QStringLiteral("2026-11-02T10:00:00.123"));
    }

    void syncRefusals_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // An event tagged with a different employee's id gets 403 instead of the 400 that
        // malformed batches get.
        const qint64 other = employeeIdFor("someone-else");
        QTest::newRow("another employee")
            << QJsonDocument(batch({trackingEvent(other, 9, "2026-11-02T10:00:00.000")})).toJson() << 403;
        QTest::newRow("not an object") << QByteArray("[1,2]") << 400;
        QTest::newRow("sessions not a list") << QByteArray("{\"sessions\":{}}") << 400;
        QTest::newRow("item without id") << QByteArray("{\"tracking_events\":[{\"employee_id\":1}]}") << 400;
        QTest::newRow("item not an object") << QByteArray("{\"resource_usage\":[\"x\"]}") << 400;
        // 3 MiB of spaces followed by "{}": the content would parse, but the body is too large and
        // gets 413.
        QTest::newRow("oversized body") << QByteArray(3 * 1024 * 1024, ' ') + "{}" << 413;
    }
    void syncRefusals()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        // Each row logs in again and uses a fresh token.
        const auto result = m_client->post("/desktop/sync", body, m_client->login());
        QCOMPARE(result.status, status);
        QCOMPARE(result.json().value("success"), QJsonValue(false));
        QVERIFY(!result.json().value("message").toString().isEmpty());
    }

    void breaks_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // duration_minutes sent as the text "15" is accepted.
        QTest::newRow("activity, minutes as text") << QByteArray("{\"break_type\":\"Meeting\",\"duration_minutes\":\"15\"}")
                                                   << 200 << "Activity logged.";
        QTest::newRow("interruption")
            << QByteArray("{\"type\":\"TRACKING_INTERRUPTED\",\"start_time\":\"2026-11-03 11:00:00\","
                          "\"end_time\":\"2026-11-03 11:30:00\",\"duration_seconds\":1800}")
            << 200 << "Interruption recorded.";
        // An empty message means only the status is checked, as the condition below shows.
        QTest::newRow("no minutes") << QByteArray("{\"break_type\":\"Meeting\"}") << 400 << "";
        // An interruption whose end comes before its start and whose duration is negative is
        // refused.
        QTest::newRow("negative interruption")
            << QByteArray("{\"type\":\"TRACKING_INTERRUPTED\",\"start_time\":\"2026-11-03 11:00:00\","
                          "\"end_time\":\"2026-11-03 10:00:00\",\"duration_seconds\":-5}")
            << 400 << "";
    }
    void breaks()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, message);
        const auto result = m_client->post("/desktop/break", body, m_client->login());
        QCOMPARE(result.status, status);
        if (!message.isEmpty()) {
            QCOMPARE(result.json().value("message").toString(), message);
        }
    }

    void breakTypesAndReleasesComeFromTheDataFolder()
    {
        const QString token = m_client->login();
        auto types = m_client->get("/desktop/break-types", token).json().value("data").toObject().value("break_types");
        // With no break_types.json the server serves five default types.
        QCOMPARE(types.toArray().size(), 5);
        QFile custom(m_server.dataDir() + "/break_types.json");
        QVERIFY(custom.open(QIODevice::WriteOnly));
        custom.write("[\"Stand-up\", \"Workshop\"]");
        custom.close();
        types = m_client->get("/desktop/break-types", token).json().value("data").toObject().value("break_types");
        QCOMPARE(types.toArray(), (QJsonArray{"Stand-up", "Workshop"}));
        // The file is removed so later tests on this shared server see the defaults again.
        custom.remove();

        // The releases request sends no token. With no releases.json the answer is success false.
        QCOMPARE(m_client->get("/desktop/latest-version?platform=windows").json().value("success"), QJsonValue(false));
        QFile releases(m_server.dataDir() + "/releases.json");
        QVERIFY(releases.open(QIODevice::WriteOnly));
        releases.write("[{\"platform\":\"windows\",\"version\":\"1.4.0\",\"mandatory\":false,\"release_notes\":[\"Faster sync\"],"
                       "\"download_url\":\"https://127.0.0.1:8443/downloads/tallyvane-1.4.0.exe\",\"sha256\":\"ab\"}]");
        releases.close();
        const QJsonObject latest = m_client->get("/desktop/latest-version?platform=windows").json();
        QCOMPARE(latest.value("success"), QJsonValue(true));
        QCOMPARE(latest.value("version").toString(), QStringLiteral("1.4.0"));
        QCOMPARE(latest.value("release_notes").toArray().size(), 1);
        // The release fields sit at the top level of the answer, not under "data".
        QVERIFY(!latest.contains("data"));
        QCOMPARE(m_client->get("/desktop/latest-version?platform=linux").json().value("success"), QJsonValue(false));
    }

    void daySummaryArithmeticAndPaging()
    {
        // Totals per day add up the sessions. On 10 Nov work is 9000 + 18000 = 27000, break 900 +
        // 600 = 1500 and idle 600 + 300 = 900. The day total is work + break + idle + interrupted,
        // which gives 29400. Check-in is the earliest login, 09:05, and check-out the latest
        // logout, 18:30, shown as 06:30 PM.
        const QString token = m_client->login();
        // Two sessions on 10 Nov, one on 11 Nov, an interruption on 11 Nov; nothing else.
        const auto synced = m_client->postJson(
            "/desktop/sync",
            batch({},
                  {session(m_employeeId, 11, "2026-11-10T09:05:00.000", "2026-11-10T12:00:00.000", 9000, 900, 600),
                   session(m_employeeId, 12, "2026-11-10T13:00:00.000", "2026-11-10T18:30:00.000", 18000, 600, 300),
                   session(m_employeeId, 13, "2026-11-11T08:30:00.000", "2026-11-11T16:45:00.000", 27000, 1200, 0)}),
            token);
        QCOMPARE(synced.status, 200);
        QCOMPARE(m_client->post("/desktop/break",
                                "{\"type\":\"TRACKING_INTERRUPTED\",\"start_time\":\"2026-11-11 12:00:00\","
                                "\"end_time\":\"2026-11-11 12:20:00\",\"duration_seconds\":1200}",
                                token)
                     .status,
                 200);

        QList<QJsonObject> days;
        // November has 30 days and every day in the range is listed, including days with no data.
        // With limit 10 that makes 3 pages, and only the last has no next page.
        for (int page = 1; page <= 3; ++page) {
            const auto result = m_client->get(
                QStringLiteral("/desktop/day-summary?page=%1&limit=10&fromDate=01-11-2026&toDate=30-11-2026").arg(page),
                token);
            QCOMPARE(result.status, 200);
            const QJsonObject body = result.json();
            QCOMPARE(body.value("success"), QJsonValue(true));
            const QJsonObject pagination = body.value("pagination").toObject();
            QCOMPARE(pagination.value("total").toInt(), 30);
            QCOMPARE(pagination.value("page").toInt(), page);
            QCOMPARE(pagination.value("totalPages").toInt(), 3);
            QCOMPARE(pagination.value("hasNextPage").toBool(), page < 3);
            const QJsonArray list = body.value("data").toObject().value("days").toArray();
            QCOMPARE(list.size(), 10);
            for (const auto &day : list) {
                days << day.toObject();
            }
        }
        QCOMPARE(days.first().value("date").toString(), QStringLiteral("30-11-2026")); // newest first
        QCOMPARE(days.last().value("date").toString(), QStringLiteral("01-11-2026"));
        // Days come newest first, so index i holds day 30 − i: index 20 is 10 Nov, 19 is 11 Nov,
        // 18 is 12 Nov and 15 is 15 Nov.
        const QJsonObject tenth = days.at(20);
        QCOMPARE(tenth.value("date").toString(), QStringLiteral("10-11-2026"));
        QCOMPARE(tenth.value("work").toInt(), 27000);
        QCOMPARE(tenth.value("break").toInt(), 1500);
        QCOMPARE(tenth.value("idle").toInt(), 900);
        QCOMPARE(tenth.value("interrupted").toInt(), 0);
        QCOMPARE(tenth.value("total").toInt(), 29400);
        QCOMPARE(tenth.value("checkin").toString(), QStringLiteral("09:05 AM"));
        QCOMPARE(tenth.value("checkout").toString(), QStringLiteral("06:30 PM"));
        QCOMPARE(tenth.value("status").toString(), QStringLiteral("Completed"));
        const QJsonObject eleventh = days.at(19);
        QCOMPARE(eleventh.value("interrupted").toInt(), 1200);
        // 11 Nov: 27000 work + 1200 break + 0 idle + the 1200 s interruption posted above = 29400.
        QCOMPARE(eleventh.value("total").toInt(), 27000 + 1200 + 1200);
        // A weekday with no sessions is Absent, and a Sunday with none is Weekend.
        QCOMPARE(days.at(18).value("status").toString(), QStringLiteral("Absent")); // Thursday 12 Nov
        QCOMPARE(days.at(15).value("status").toString(), QStringLiteral("Weekend")); // Sunday 15 Nov
    }

    void daySummaryRefusals_data()
    {
        // Each query is refused with 400: no dates at all, a date not in dd-MM-yyyy form, a date
        // that does not exist, page 0, a limit of 1000, or a range spanning two years.
        QTest::addColumn<QString>("query");
        QTest::newRow("no dates") << "page=1";
        QTest::newRow("iso date") << "fromDate=2026-11-01&toDate=30-11-2026";
        QTest::newRow("impossible date") << "fromDate=31-02-2026&toDate=30-11-2026";
        QTest::newRow("page 0") << "page=0&fromDate=01-11-2026&toDate=30-11-2026";
        QTest::newRow("huge limit") << "limit=1000&fromDate=01-11-2026&toDate=30-11-2026";
        QTest::newRow("two years") << "fromDate=01-01-2025&toDate=31-12-2026";
    }
    void daySummaryRefusals()
    {
        QFETCH(QString, query);
        const auto result = m_client->get("/desktop/day-summary?" + query, m_client->login());
        QCOMPARE(result.status, 400);
        QCOMPARE(result.json().value("success"), QJsonValue(false));
    }

    void faults_data()
    {
        QTest::addColumn<QByteArray>("rule");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("transportError");
        QTest::addColumn<bool>("json");
        // Each row is one fault rule. A 503 carries its JSON body and counts as a transport error.
        // A delay still gives a normal 200. A dropped connection gives no HTTP status and no JSON.
        // A malformed body comes back with 200 but does not parse as JSON.
        QTest::newRow("status with body") << QByteArray("{\"status\":503,\"body\":{\"message\":\"Down for maintenance\"}}")
                                          << 503 << true << true;
        QTest::newRow("delay") << QByteArray("{\"delay_ms\":300}") << 200 << false << true;
        QTest::newRow("dropped connection") << QByteArray("{\"drop\":true}") << 0 << true << false;
        QTest::newRow("malformed body") << QByteArray("{\"malformed\":true}") << 200 << false << false;
    }
    void faults()
    {
        QFETCH(QByteArray, rule);
        QFETCH(int, status);
        QFETCH(bool, transportError);
        QFETCH(bool, json);
        // Each row gets its own server so the fault file is in place at start-up and the shared
        // server stays untouched.
        ReferenceServer faulty;
        const QString faultFile = faulty.dataDir() + "/faults.json";
        QFile file(faultFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QJsonObject object = QJsonDocument::fromJson(rule).object();
        // The rule applies only to the break-types path and only to its first request.
        object.insert("path", "/desktop/break-types");
        object.insert("times", 1);
        file.write(QJsonDocument(QJsonArray{object}).toJson());
        file.close();
        QString error;
        QVERIFY2(faulty.start({"--fault-file", faultFile}, &error), qPrintable(error));
        TestClient client(faulty);
        // Login still works because only the break-types path is faulted.
        const QString token = client.login(); // other paths are untouched
        QVERIFY(!token.isEmpty());

        const auto hit = client.get("/desktop/break-types", token);
        // A dropped connection has no HTTP status, so the status is compared only for the other
        // rows.
        if (status != 0) {
            QCOMPARE(hit.status, status);
        }
        QCOMPARE(hit.error != QNetworkReply::NoError, transportError);
        // The body parses as JSON exactly when the json column says it should.
        QCOMPARE(!QJsonDocument::fromJson(hit.body).isNull(), json);
        if (status == 503) {
            QCOMPARE(hit.json().value("message").toString(), QStringLiteral("Down for maintenance"));
        }
        // "times": 1 — the next request is served normally.
        const auto next = client.get("/desktop/break-types", token);
        QCOMPARE(next.status, 200);
        QCOMPARE(next.json().value("success"), QJsonValue(true));
    }
};

QTEST_GUILESS_MAIN(TestReferenceServer)
#include "tst_reference_server.moc"
