/*
 * Tests four helpers, one per slot: URL-safe base64 round trips, token signing and verification,
 * per-address login throttling, and day-by-day summaries built from check-in records. Each slot
 * builds its own objects, so no test depends on another, and the whole suite runs without a GUI.
 */
#include "base64url.h"
#include "day_summary.h"
#include "jwt.h"
#include "login_throttle.h"

#include <QtTest>

using namespace std::chrono_literals;

class TestServerUnits : public QObject
{
    Q_OBJECT
private slots:
    void base64UrlRoundTrip()
    {
        for (const std::string bytes : {"", "f", "fo", "foo", "foob", "\xff\xfe\x00\x01"}) {
            QCOMPARE(Base64Url::decode(Base64Url::encode(bytes)).value(), bytes);
        }
        // Decoding reports failure with an empty optional instead of mapping '+' or '/' to some
        // value.
        QVERIFY(!Base64Url::decode("a+b/").has_value()); // not the url alphabet
    }

    void jwtRejectsTamperingAndExpiry()
    {
        const Jwt jwt(std::string(32, 's'));
        // The second and third values bracket validity; verifying at 1500 falls inside, while
        // 2000, the expiry itself, already counts as expired.
        const std::string token = jwt.sign({"user-1", 1000, 2000, "id-1"});
        QCOMPARE(jwt.verify(token, 1500)->subject, std::string("user-1"));
        QVERIFY(!jwt.verify(token, 2000).has_value()); // expired at exp
        std::string tampered = token;
        // Flipping the lowest bit of the third character after the first dot changes the signed
        // content but keeps the old signature, so verification must fail.
        tampered[token.find('.') + 3] ^= 1;
        QVERIFY(!jwt.verify(tampered, 1500).has_value());
        // The same token checked with a different 32-byte secret no longer matches its signature.
        QVERIFY(!Jwt(std::string(32, 't')).verify(token, 1500).has_value());
        // A fourth segment makes the token malformed even though its first three parts are valid.
        QVERIFY(!jwt.verify(token + ".x", 1500).has_value());
    }

    void throttleSlowsRepeatedFailures()
    {
        LoginThrottle throttle;
        const auto t0 = LoginThrottle::Clock::time_point{} + 1h;
        QList<qint64> delays;
        for (int i = 0; i < 9; ++i) {
            delays << throttle.delayFor("a@b.c", t0).count();
            throttle.recordFailure("a@b.c", t0);
        }
        // delayFor is read before each failure is recorded. The first three failures cost nothing,
        // the fourth to seventh add one second each, and from the eighth on the delay stays capped
        // at five seconds.
        QCOMPARE(delays, (QList<qint64>{0, 0, 0, 1000, 2000, 3000, 4000, 5000, 5000}));
        // Failure counts are kept per address, so a different address starts at zero.
        QCOMPARE(throttle.delayFor("other@b.c", t0).count(), 0);
        QCOMPARE(throttle.delayFor("a@b.c", t0 + 16min).count(), 0); // the window has passed
        throttle.recordSuccess("a@b.c");
        QCOMPARE(throttle.delayFor("a@b.c", t0).count(), 0);
    }

    void daySummaryDates()
    {
        QVERIFY(DaySummary::parseDate("29-02-2028").has_value());
        QVERIFY(!DaySummary::parseDate("29-02-2026").has_value());
        QVERIFY(!DaySummary::parseDate("1-2-2026").has_value());
        // The range from 30-12-2026 to 02-01-2027 is inclusive, giving four days. The list runs
        // newest first, so index 1 is 01-01-2027 and index 2 is 31-12-2026, the day of the only
        // record.
        const auto days = DaySummary::build(*DaySummary::parseDate("30-12-2026"), *DaySummary::parseDate("02-01-2027"),
                                            {{"2026-12-31T22:15:00.000", "2026-12-31T23:59:59.000", 100, -5, 3}}, {});
        QCOMPARE(days.size(), std::size_t(4));
        QCOMPARE(DaySummary::formatDate(days[1].date), std::string("01-01-2027"));
        // Times use a twelve-hour clock with AM/PM, so 22:15 becomes 10:15 PM.
        QCOMPARE(days[2].checkin, std::string("10:15 PM"));
        QCOMPARE(days[2].checkout, std::string("11:59 PM"));
        QCOMPARE(days[2].breaks, 0); // a negative figure never lowers the day
    }
};

QTEST_GUILESS_MAIN(TestServerUnits)
#include "tst_server_units.moc"
