/*
 * Checks the network layer's response rules without a server. It covers how each API repository
 * turns a failed ApiResponse into a user message, which sync failures count as definitive
 * refusals, how JWT expiry is read, and how sync and report bodies are parsed leniently. Helpers
 * build failing responses and unsigned tokens around a JSON payload. Most slots are data-driven,
 * with one row per case.
 */
#include "core/network/api_response.h"
#include "core/network/jwt_utils.h"
#include "models/day_summary_models.h"
#include "models/sync_result_model.h"
#include "repositories/auth_api_repository.h"
#include "repositories/office_activity_api_repository.h"
#include "repositories/reports_api_repository.h"
#include "repositories/sync_repository.h"

#include <nlohmann/json.hpp>

#include <QtTest>

namespace {

// Any kind other than timeout or connection counts as an HTTP failure. A status of 0 leaves the
// status unset.
ApiResponse failure(const QString &kind, int status, const QByteArray &body)
{
    ApiResponse r;
    r.body = body;
    if (kind == "timeout") {
        r.failure = ApiResponse::Failure::Timeout;
    } else if (kind == "connection") {
        r.failure = ApiResponse::Failure::Connection;
    } else {
        r.failure = ApiResponse::Failure::Http;
    }
    if (status) {
        r.status = status;
    }
    return r;
}

// Places the payload, base64url-encoded without padding, between a fixed header and a fixed
// signature, so only the payload affects the expiry checks.
QString token(const QByteArray &payload)
{
    return QString::fromLatin1("eyJhbGciOiJIUzI1NiJ9." + payload.toBase64(QByteArray::Base64UrlEncoding |
                                                                          QByteArray::OmitTrailingEquals) + ".sig");
}

} // namespace

class TestNetworkRules : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives all four repositories' messages for one failure. Time-outs and connection
    // failures give each repository's offline text, and a non-empty JSON message wins everywhere.
    // Sync and office also read an error field, only reports reads an errors text, and 401 means
    // session expired in all four.
    void messages_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("auth");
        QTest::addColumn<QString>("sync");
        QTest::addColumn<QString>("office");
        QTest::addColumn<QString>("reports");
        QTest::newRow("time-out") << "timeout" << 0 << QByteArray() << "No Internet Connection"
                                  << "No internet connection." << "No Internet Connection" << "No Internet Connection";
        QTest::newRow("connection") << "connection" << 0 << QByteArray() << "No Internet Connection"
                                    << "No internet connection." << "No Internet Connection" << "No Internet Connection";
        QTest::newRow("json message") << "http" << 422 << QByteArray("{\"message\":\"Bad batch\"}") << "Bad batch"
                                      << "Bad batch" << "Bad batch" << "Bad batch";
        QTest::newRow("empty message") << "http" << 400 << QByteArray("{\"message\":\"\"}") << ""
                                       << "Sync failed (HTTP 400)." << "Something went wrong. Please try again."
                                       << "Something went wrong. Please try again.";
        QTest::newRow("error instead of message") << "http" << 409 << QByteArray("{\"error\":\"Conflict\"}")
                                                  << "Login failed. Please try again." << "Conflict" << "Conflict"
                                                  << "Something went wrong. Please try again.";
        QTest::newRow("errors text") << "http" << 400 << QByteArray("{\"errors\":\"Bad dates\"}")
                                     << "Invalid email or password." << "Sync failed (HTTP 400)."
                                     << "Something went wrong. Please try again." << "Bad dates";
        // With no body, each repository falls back to its own status rule: auth maps 400 to bad
        // credentials, and sync names the HTTP code.
        QTest::newRow("400 bare") << "http" << 400 << QByteArray() << "Invalid email or password."
                                  << "Sync failed (HTTP 400)." << "Something went wrong. Please try again."
                                  << "Something went wrong. Please try again.";
        QTest::newRow("401 bare") << "http" << 401 << QByteArray() << "Session expired. Please log in again."
                                  << "Session expired. Please log in again." << "Session expired. Please log in again."
                                  << "Session expired. Please log in again.";
        QTest::newRow("503 bare") << "http" << 503 << QByteArray() << "Login failed. Please try again."
                                  << "Sync failed (HTTP 503)." << "Something went wrong. Please try again."
                                  << "Server error. Please try again.";
        // A JSON array body is ignored, so each repository falls back to its status rule; reports
        // maps 5xx to a server error.
        QTest::newRow("body not an object") << "http" << 500 << QByteArray("[\"message\"]")
                                            << "Login failed. Please try again." << "Sync failed (HTTP 500)."
                                            << "Something went wrong. Please try again."
                                            << "Server error. Please try again.";
    }
    void messages()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, auth);
        QFETCH(QString, sync);
        QFETCH(QString, office);
        QFETCH(QString, reports);
        const ApiResponse r = failure(kind, status, body);
        QCOMPARE(AuthApiRepository::messageFor(r), auth);
        QCOMPARE(SyncRepository::messageFor(r), sync);
        QCOMPARE(OfficeActivityApiRepository::messageFor(r), office);
        QCOMPARE(ReportsApiRepository::messageFor(r), reports);
    }

    // Only 400, 403 and 413 are definitive. 401, 408, 429, 5xx and network failures are not.
    void definitiveRefusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("definitive");
        QTest::newRow("400") << "http" << 400 << true;
        QTest::newRow("403") << "http" << 403 << true;
        QTest::newRow("413") << "http" << 413 << true;
        QTest::newRow("401") << "http" << 401 << false;
        QTest::newRow("408") << "http" << 408 << false;
        QTest::newRow("429") << "http" << 429 << false;
        QTest::newRow("500") << "http" << 500 << false;
        QTest::newRow("503") << "http" << 503 << false;
        QTest::newRow("time-out") << "timeout" << 0 << false;
        QTest::newRow("connection") << "connection" << 0 << false;
    }
    void definitiveRefusals()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(bool, definitive);
        QCOMPARE(SyncRepository::isDefinitiveRefusal(failure(kind, status, {})), definitive);
    }

    // A token counts as expired when expiry is 30 s or less ahead: 31 s is not expired, 30 s is.
    // No exp, exp as text or as a fraction, an undecodable middle part or only two parts all give
    // no expiry and count as not expired.
    void jwtExpiry_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("secondsFromNow"); // -1000000: no readable expiry
        QTest::addColumn<bool>("expired");
        // Epoch seconds of the same reference time that jwtExpiry uses as now.
        const qint64 now = QDateTime(QDate(2026, 12, 15), QTime(12, 0)).toSecsSinceEpoch();
        auto exp = [now](qint64 offset) { return QByteArray("{\"exp\":") + QByteArray::number(now + offset) + "}"; };
        QTest::newRow("an hour away") << token(exp(3600)) << 3600 << false;
        QTest::newRow("31 s away") << token(exp(31)) << 31 << false;
        QTest::newRow("30 s away") << token(exp(30)) << 30 << true;
        QTest::newRow("20 s away") << token(exp(20)) << 20 << true;
        QTest::newRow("past") << token(exp(-5)) << -5 << true;
        QTest::newRow("no exp") << token("{\"sub\":\"x\"}") << -1000000 << false;
        QTest::newRow("undecodable middle") << QString("a.!!!.c") << -1000000 << false;
        QTest::newRow("two parts") << QString("a.b") << -1000000 << false;
        QTest::newRow("exp as text") << token("{\"exp\":\"1797000000\"}") << -1000000 << false;
        QTest::newRow("fractional exp") << token("{\"exp\":1797000000.5}") << -1000000 << false;
    }
    void jwtExpiry()
    {
        QFETCH(QString, token);
        QFETCH(int, secondsFromNow);
        QFETCH(bool, expired);
        const QDateTime now(QDate(2026, 12, 15), QTime(12, 0));
        const auto expiry = JwtUtils::expiryOf(token);
        // -1000000 marks the rows that must yield no expiry.
        QCOMPARE(expiry.has_value(), secondsFromNow != -1000000);
        if (expiry) {
            QCOMPARE(*expiry, now.addSecs(secondsFromNow));
        }
        QCOMPARE(JwtUtils::isExpired(token, now), expired);
    }

    // Top-level fields win over those under data, and a null top-level success defers to data.
    // Counts may be text or fractions, which are truncated. A missing or unreadable count falls
    // back to the 12 passed in. A body that is not an object, or fails to parse, gives failure
    // with a fixed message.
    void fromResponse_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("synced");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty body") << 200 << QByteArray() << true << 12 << "";
        QTest::newRow("success false") << 200 << QByteArray("{\"success\":false,\"message\":\"X\"}") << false << 0 << "X";
        QTest::newRow("count as text under data") << 200 << QByteArray("{\"data\":{\"synced_count\":\"7\"}}") << true << 7
                                                  << "";
        QTest::newRow("top level wins") << 200 << QByteArray("{\"success\":true,\"synced\":3,\"data\":{\"synced\":9,\"success\":false}}")
                                        << true << 3 << "";
        QTest::newRow("data success when top is null")
            << 200 << QByteArray("{\"success\":null,\"data\":{\"success\":false,\"error\":\"E\"}}") << false << 0 << "E";
        QTest::newRow("fraction truncated") << 200 << QByteArray("{\"count\":4.9}") << true << 4 << "";
        QTest::newRow("unreadable count") << 200 << QByteArray("{\"count\":\"many\"}") << true << 12 << "";
        QTest::newRow("not an object, no status") << 0 << QByteArray("[]") << false << 0
                                                  << "Unexpected sync response from server.";
        QTest::newRow("garbled 2xx body") << 200 << QByteArray("{\"success\": tru") << false << 0
                                          << "Unexpected sync response from server.";
    }
    void fromResponse()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QFETCH(int, synced);
        QFETCH(QString, message);
        // A zero status in the data means no HTTP status at all.
        const auto result = SyncResultModel::fromResponse(status ? std::optional<int>(status) : std::nullopt, body, 12);
        QCOMPARE(result.success, success);
        QCOMPARE(result.synced, synced);
        QCOMPARE(result.message.value_or(QString()), message);
        QCOMPARE(result.toString(), QStringLiteral("SyncResultModel(success: %1, synced: %2)")
                                        .arg(success ? "true" : "false")
                                        .arg(synced));
    }

    void messageOfTheWrongKindFailsTheHandling()
    {
        // A message that is a number rather than text makes fromResponse throw.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, SyncResultModel::fromResponse(200, "{\"message\":5}", 1));
    }

    void daySummaryIsReadLeniently()
    {
        // Day fields accept text and fractional numbers. A null date becomes "-", a missing status
        // becomes "Unknown", and a non-object entry in days is skipped. Pagination accepts numbers
        // as text and "TRUE" as a flag.
        const auto page = ReportsApiRepository::parse(
            R"({"success":true,"data":{"days":[{"date":null,"work":"3600","break":12.9},"skip me"],"count":"45"},)"
            R"("pagination":{"total":45,"page":"1","totalPages":5,"hasNextPage":"TRUE"}})");
        QCOMPARE(page.items.size(), std::size_t(1));
        QCOMPARE(page.items[0].date, QStringLiteral("-"));
        QCOMPARE(page.items[0].work, 3600);
        QCOMPARE(page.items[0].breakSeconds, 12);
        QCOMPARE(page.items[0].status, QStringLiteral("Unknown"));
        QCOMPARE(page.count, 45);
        QVERIFY(page.pagination->hasNextPage);
        QCOMPARE(page.pagination->page, 1);

        // Without data, the page is empty with a count of 0.
        const auto empty = ReportsApiRepository::parse(R"({"success":true})");
        QCOMPARE(empty.count, 0);
        QVERIFY(empty.items.empty());
        // success false throws ReportsApiException.
        QVERIFY_THROWS_EXCEPTION(ReportsApiException, ReportsApiRepository::parse(R"({"success":false})"));
        try {
            // When this throws, the exception text is the server's message.
            ReportsApiRepository::parse(R"({"success":"true","message":"Nope"})");
        } catch (const ReportsApiException &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Nope"));
        }
    }

    void asMapDecodesTextObjects()
    {
        using J = nlohmann::json;
        // An object is accepted, and so is a JSON string holding object text. Blank text, array
        // text and non-strings give nothing.
        QVERIFY(OfficeActivityApiRepository::asMap(J::parse(R"({"a":1})")).has_value());
        QVERIFY(OfficeActivityApiRepository::asMap(J(R"({"break_types":["Meeting"]})")).has_value());
        QVERIFY(!OfficeActivityApiRepository::asMap(J("   ")).has_value());
        QVERIFY(!OfficeActivityApiRepository::asMap(J("[1]")).has_value());
        QVERIFY(!OfficeActivityApiRepository::asMap(J(5)).has_value());
    }
};

QTEST_GUILESS_MAIN(TestNetworkRules)
#include "tst_network_rules.moc"
