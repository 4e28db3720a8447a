/*
 * Exercises the storage DAOs against a TestDatabase whose clock supplies the timestamps that
 * writes record. Each slot builds a fresh database and seeds rows through the fixture helpers, or
 * through raw SQL on a second connection. It then checks the DAO reads: which sessions count as
 * open or active, range bounds and caps, how periods end and round, employee upserts, and sync
 * retry bookkeeping. It also covers retention deletes that spare unsynced or dependent rows, and
 * live queries that re-run only when their own table changes.
 */
#include "test_database.h"

#include <SQLiteCpp/Statement.h>

#include <QtTest>

using namespace std::chrono_literals;

namespace {
// Builds a local time on a fixed day of one month. The day argument lets tests place rows on
// earlier days, so a row on day 1 is older than a cutoff built on day 10.
QDateTime at(int h, int m, int s = 0, int day = 15)
{
    return QDateTime(QDate(2026, 12, day), QTime(h, m, s));
}
} // namespace

// Each slot creates its own TestDatabase, so no state carries over between slots.
class TestDaos : public QObject
{
    Q_OBJECT
private slots:
    // --- sessions -------------------------------------------------------------------------
    void activeSessionIgnoresOfflineAndPrefersTheOldest()
    {
        TestDatabase t;
        auto &dao = t.db->sessionDao();
        // Employee 7 gets three open sessions inserted out of login order, plus a closed one.
        // Employee 8's row must never leak into employee 7's results.
        const qint64 offline = t.addSession(7, at(8, 0), "OFFLINE");
        const qint64 later = t.addSession(7, at(10, 0), "BREAK");
        const qint64 earlier = t.addSession(7, at(9, 0), "IDLE");
        t.addSession(7, at(7, 0), "LOGOUT", at(7, 30));
        t.addSession(8, at(6, 0), "ACTIVE");
        // OFFLINE is skipped and the oldest remaining open session wins: the 9:00 IDLE row, not
        // the 10:00 BREAK row.
        QCOMPARE(dao.getActiveSession(7)->id, earlier);
        // Open sessions include the OFFLINE one but not the one with a logout time. The first and
        // last checks show ascending login order: 8:00, 9:00, 10:00.
        const auto open = dao.getAllOpenSessions(7);
        QCOMPARE(open.size(), std::size_t(3));
        QCOMPARE(open[0].id, offline);
        QCOMPARE(open[2].id, later);
        // An employee with no sessions yields an empty optional, not an error.
        QVERIFY(!dao.getActiveSession(99).has_value());
    }

    void dateRangeIncludesBothBoundsNewestFirstAndIsCapped()
    {
        TestDatabase t;
        auto &dao = t.db->sessionDao();
        t.addSession(7, at(8, 0));
        t.addSession(7, at(12, 0));
        t.addSession(7, at(10, 0));
        // One second before the lower bound, so it falls outside. The 8:00 and 12:00 rows sit
        // exactly on the bounds and are included.
        t.addSession(7, at(7, 59, 59));
        const auto rows = dao.getSessionsByDateRange(7, at(8, 0), at(12, 0));
        QCOMPARE(rows.size(), std::size_t(3));
        // Newest first: the 12:00 row leads and the 8:00 row ends the list.
        QCOMPARE(rows.front().loginTime, at(12, 0));
        QCOMPARE(rows.back().loginTime, at(8, 0));

        // raw() gives a separate connection for seeding. The recursive CTE inserts 2100 sessions
        // for employee 9, with login times one second apart.
        auto raw = t.raw();
        raw.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2100) "
                 "INSERT INTO sessions (employee_id, login_time, device_name, operating_system, ip_address) "
                 "SELECT 9, 1700000000 + i, 'h', 'o', 'i' FROM n");
        // The range reaches ten years back from day 1, yet exactly 2000 of the 2100 seeded rows
        // come back, which shows the cap.
        QCOMPARE(dao.getSessionsByDateRange(9, at(0, 0, 0, 1).addYears(-10), at(0, 0)).size(), std::size_t(2000));
    }

    void sessionsByIds()
    {
        TestDatabase t;
        auto &dao = t.db->sessionDao();
        // An empty id list returns at once.
        QVERIFY(dao.getSessionsByIds({}).empty());
        // The isOpen check shows that the empty call did not even open the database.
        QVERIFY2(!t.db->isOpen(), "an empty list does not touch the database");
        const qint64 a = t.addSession(7, at(8, 0));
        t.addSession(7, at(9, 0));
        const qint64 c = t.addSession(7, at(10, 0));
        // The unknown id 404 is skipped silently, so two of the three ids match.
        QCOMPARE(dao.getSessionsByIds({a, c, 404}).size(), std::size_t(2));
    }

    void statusDurationsAndClose()
    {
        TestDatabase t;
        auto &dao = t.db->sessionDao();
        const qint64 id = t.addSession(7, at(8, 0), "OFFLINE");
        // The clock sits 700 ms past 11:00. The later updatedAt check against a whole 11:00 shows
        // that the stored time drops the milliseconds.
        t.clock.advanceTo(at(11, 0, 0).addMSecs(700));
        dao.updateStatus(id, "ACTIVE");
        // The arguments are work, break and idle seconds in that order, as the reads below
        // confirm.
        dao.updateDurations(id, 3600, 60, 5);
        auto row = dao.getSessionById(id);
        QCOMPARE(row->status, QStringLiteral("ACTIVE"));
        QCOMPARE(row->totalWorkSeconds, 3600);
        QCOMPARE(row->totalBreakSeconds, 60);
        QCOMPARE(row->totalIdleSeconds, 5);
        QCOMPARE(row->updatedAt, at(11, 0));

        // Marks the session synced before closing, so the check after closeSession can show that
        // the flag survives.
        t.db->sessionDao().markMultipleSynced({id});
        t.clock.advanceTo(at(17, 0));
        // Without an explicit time, the logout time comes from the clock, here 17:00.
        dao.closeSession(id);
        row = dao.getSessionById(id);
        QCOMPARE(row->logoutTime, at(17, 0));
        QCOMPARE(row->status, QStringLiteral("LOGOUT"));
        QVERIFY2(row->isSynced, "closing leaves the sync flag alone");

        // Closing again changes nothing, not even with another time.
        dao.closeSession(id, at(18, 0));
        QCOMPARE(dao.getSessionById(id)->logoutTime, at(17, 0));
    }

    // --- periods --------------------------------------------------------------------------
    void endPeriodClosesOnlyTheNewestOpenPeriodOfThatType()
    {
        TestDatabase t;
        auto &dao = t.db->sessionPeriodDao();
        // The first number matches the employee filter of getPeriodsByDateRange, and the second
        // matches the session that endPeriod and closeOpenPeriodsForSession use.
        const qint64 older = dao.startPeriod(7, 1, at(9, 0), "BREAK");
        const qint64 newer = dao.startPeriod(7, 1, at(9, 30), "BREAK");
        const qint64 idle = dao.startPeriod(7, 1, at(9, 40), "IDLE");
        // Two BREAK periods are open. endPeriod closes only the newest (9:30) and leaves the 9:00
        // one open; the IDLE period is untouched.
        dao.endPeriod(at(9, 45), 1, "BREAK");
        QCOMPARE(dao.getOpenPeriod(1, "BREAK")->id, older);
        QCOMPARE(dao.getOpenPeriod(1, "IDLE")->id, idle);
        const auto all = dao.getPeriodsByDateRange(7, at(0, 0), at(23, 0));
        QCOMPARE(all.size(), std::size_t(3));
        // The 9:30 period is the middle start among the three. It ended at 9:45, giving 15 * 60 =
        // 900 seconds.
        QCOMPARE(all[1].id, newer);
        QCOMPARE(all[1].durationSeconds, 15 * 60);
        dao.endPeriod(at(10, 0), 2, "BREAK"); // no open period there: nothing happens

        // Closes every open period of session 1, whatever its type.
        dao.closeOpenPeriodsForSession(1, at(10, 0));
        QVERIFY(!dao.getOpenPeriod(1, "BREAK").has_value());
        QVERIFY(!dao.getOpenPeriod(1, "IDLE").has_value());
    }

    // Each row gives the end offset in ms after the start and the stored duration. Fractions are
    // truncated (59.9 s gives 59), and an end before the start is clamped to 0 instead of going
    // negative.
    void periodLength_data()
    {
        QTest::addColumn<qint64>("endOffsetMs");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("59.9 s") << qint64(59900) << qint64(59);
        QTest::newRow("exactly 60 s") << qint64(60000) << qint64(60);
        QTest::newRow("end before start") << qint64(-5000) << qint64(0);
    }
    void periodLength()
    {
        QFETCH(qint64, endOffsetMs);
        QFETCH(qint64, expected);
        TestDatabase t;
        auto &dao = t.db->sessionPeriodDao();
        const qint64 id = dao.startPeriod(7, 1, at(9, 0), "BREAK");
        // endPeriod takes the end time first, then the session and the type.
        dao.endPeriod(at(9, 0).addMSecs(endOffsetMs), 1, "BREAK");
        const auto rows = dao.getPeriodsByDateRange(7, at(0, 0), at(23, 0));
        QCOMPARE(rows.front().id, id);
        QCOMPARE(rows.front().durationSeconds, expected);
    }

    // --- employees ------------------------------------------------------------------------
    void signingInTwiceKeepsOneRow()
    {
        TestDatabase t;
        auto &dao = t.db->employeeDao();
        // The upsert keys on employeeId, so the second call with a new name updates the row rather
        // than inserting one.
        EmployeesTableCompanion row;
        row.employeeId = 42;
        row.name = QStringLiteral("Grace");
        row.pinCode = QString();
        row.email = std::optional<QString>(QStringLiteral("grace@example.org"));
        const qint64 first = dao.upsertEmployee(row);
        row.name = QStringLiteral("Grace H.");
        const qint64 second = dao.upsertEmployee(row);
        // Both upserts return the same local row id.
        QCOMPARE(first, second);
        QCOMPARE(dao.getAllEmployees().size(), std::size_t(1));
        QCOMPARE(dao.getEmployeeById(42)->name, QStringLiteral("Grace H."));

        t.clock.advanceTo(at(11, 0));
        // Takes the id that upsert returned and stamps the current clock time as the last login.
        dao.updateLastLogin(first);
        QCOMPARE(dao.getEmployeeById(42)->lastLogin, at(11, 0));

        EmployeesTableCompanion noId;
        noId.name = QStringLiteral("x");
        // Without an employee id, the upsert throws DatabaseError instead of writing a row.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, dao.upsertEmployee(noId));
    }

    // --- sync bookkeeping -----------------------------------------------------------------
    void selectionsSkipOpenGivenUpAndSyncedRows()
    {
        TestDatabase t;
        auto &sessions = t.db->sessionDao();
        t.addSession(7, at(1, 0, 0, 1)); // open, however old: never selected
        const qint64 closed = t.addSession(7, at(8, 0), "LOGOUT", at(9, 0));
        const qint64 givenUp = t.addSession(7, at(7, 0), "LOGOUT", at(7, 30));
        // Five failures reach the give-up limit. The row then drops out of the unsynced selection
        // even though it is closed and unsynced.
        for (int i = 0; i < 5; ++i) {
            sessions.markSyncFailed(givenUp, QStringLiteral("rejected"));
        }
        const auto unsynced = sessions.getUnsyncedSessions();
        QCOMPARE(unsynced.size(), std::size_t(1));
        QCOMPARE(unsynced.front().id, closed);
        const auto failed = sessions.getSessionById(givenUp);
        // Each failure bumps retryCount by one and keeps the latest error text.
        QCOMPARE(failed->retryCount, 5);
        QCOMPARE(failed->syncError, QStringLiteral("rejected"));

        auto &periods = t.db->sessionPeriodDao();
        periods.startPeriod(7, closed, at(8, 10), "BREAK");
        // An open period is not pending sync; it becomes pending once it has ended.
        QVERIFY(periods.getPendingSyncPeriods().empty());
        periods.endPeriod(at(8, 20), closed, "BREAK");
        QCOMPARE(periods.getPendingSyncPeriods().size(), std::size_t(1));
    }

    void queueFailuresGiveUpAtTheFifth()
    {
        TestDatabase t;
        auto &queue = t.db->syncQueueDao();
        // addEvent returns the tracking event id that the queue row points to.
        const qint64 id = t.addQueueRow(t.addEvent(1, at(9, 0)), 1);
        // Reads the row through a raw connection, so the check still sees it after it turns FAILED
        // and getPendingItems leaves it out.
        auto statusAfter = [&](int failures) {
            SQLite::Database raw = t.raw();
            SQLite::Statement q(raw, "SELECT sync_status, retry_count, last_retry_at, error_message FROM sync_queue WHERE id = ?");
            q.bind(1, static_cast<int64_t>(id));
            q.executeStep();
            return std::make_tuple(QString::fromStdString(q.getColumn(0).getString()), q.getColumn(1).getInt(),
                                   q.getColumn(2).getInt64(), QString::fromStdString(q.getColumn(3).getString()));
        };
        for (int i = 1; i <= 4; ++i) {
            queue.markFailed(id, QStringLiteral("No internet connection."));
        }
        // After four failures the row stays PENDING and can still be selected.
        QCOMPARE(std::get<0>(statusAfter(4)), QStringLiteral("PENDING"));
        QCOMPARE(std::get<1>(statusAfter(4)), 4);
        QCOMPARE(queue.getPendingItems().size(), std::size_t(1));
        t.clock.advanceTo(at(11, 0));
        // The fifth failure flips the status to FAILED, stores the clock time in seconds as
        // last_retry_at and keeps this newest message.
        queue.markFailed(id, QStringLiteral("Rejected"));
        const auto [status, retries, lastRetry, message] = statusAfter(5);
        QCOMPARE(status, QStringLiteral("FAILED"));
        QCOMPARE(retries, 5);
        QCOMPARE(lastRetry, at(11, 0).toSecsSinceEpoch());
        QCOMPARE(message, QStringLiteral("Rejected"));
        QVERIFY(queue.getPendingItems().empty());
        // An unknown id throws rather than being ignored.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, queue.markFailed(404, QStringLiteral("x")));
    }

    void queueSelectionReturnsTheFiftyOldest()
    {
        TestDatabase t;
        auto raw = t.raw();
        t.db->syncQueueDao().getPendingItems(); // creates the schema
        // Inserts 120 rows whose created_at falls as i grows, so event 120 is the oldest and event
        // 1 the newest.
        raw.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120) "
                 "INSERT INTO sync_queue (event_id, employee_id, session_id, event_type, payload, created_at) "
                 "SELECT i, 7, 1, 'LOGIN', '{}', 1800000000 - i FROM n");
        const auto items = t.db->syncQueueDao().getPendingItems();
        // Only 50 rows come back, oldest first: events 120 down to 71.
        QCOMPARE(items.size(), std::size_t(50));
        QCOMPARE(items.front().eventId, 120);
        QCOMPARE(items.back().eventId, 71);
    }

    void markingSyncedKeepsRetryCountAndError()
    {
        TestDatabase t;
        // A sample tied to no session.
        const qint64 sample = t.addSample(std::nullopt, at(9, 0));
        auto &usage = t.db->resourceUsageDao();
        usage.markSyncFailed(sample, QStringLiteral("timeout"));
        // Marking the sample synced sets is_synced but keeps retry_count at 1 and the last error
        // text.
        usage.markMultipleAsSynced({sample});
        auto raw = t.raw();
        SQLite::Statement q(raw, "SELECT is_synced, retry_count, sync_error FROM resource_usage");
        q.executeStep();
        QCOMPARE(q.getColumn(0).getInt(), 1);
        QCOMPARE(q.getColumn(1).getInt(), 1);
        QCOMPARE(q.getColumn(2).getString(), std::string("timeout"));
        QVERIFY(usage.getPendingSyncUsage().empty());
    }

    void retentionKeepsSessionsWithUnsyncedChildren()
    {
        TestDatabase t;
        // Day 1 falls before the day-10 cutoff, and day 12 falls after it.
        const QDateTime old = at(8, 0, 0, 1);
        const QDateTime cutoff = at(0, 0, 0, 10);
        auto &sessions = t.db->sessionDao();
        const qint64 withSample = t.addSession(7, old, "LOGOUT", old.addSecs(3600));
        const qint64 clean = t.addSession(7, old, "LOGOUT", old.addSecs(3600));
        const qint64 recent = t.addSession(7, at(8, 0, 0, 12), "LOGOUT", at(9, 0, 0, 12));
        // givenUp is never marked synced, so retention keeps it despite its age.
        const qint64 givenUp = t.addSession(7, old, "LOGOUT", old.addSecs(3600));
        sessions.markMultipleSynced({withSample, clean, recent});
        // An unsynced sample attached to an old synced session; it protects that session from
        // deletion.
        const qint64 sample = t.addSample(withSample, old);

        // Only clean is removed: recent is newer than the cutoff, withSample still has an unsynced
        // child, and givenUp is unsynced.
        QCOMPARE(sessions.deleteSyncedOlderThan(cutoff), 1);
        QVERIFY(!sessions.getSessionById(clean).has_value());
        QVERIFY(sessions.getSessionById(withSample).has_value());
        QVERIFY(sessions.getSessionById(recent).has_value());
        QVERIFY(sessions.getSessionById(givenUp).has_value());

        t.db->resourceUsageDao().markMultipleAsSynced({sample});
        // Once the sample is synced and deleted, the session has no children left, and a second
        // pass removes it.
        QCOMPARE(t.db->resourceUsageDao().deleteSyncedOlderThan(cutoff), 1);
        QCOMPARE(sessions.deleteSyncedOlderThan(cutoff), 1);
        QVERIFY(!sessions.getSessionById(withSample).has_value());
    }

    void otherRetentionDeletes()
    {
        TestDatabase t;
        const QDateTime old = at(8, 0, 0, 1);
        const QDateTime cutoff = at(0, 0, 0, 10);
        auto &periods = t.db->sessionPeriodDao();
        // Synced and old, yet this open period survives, because only ended periods are removed.
        const qint64 openPeriod = periods.startPeriod(7, 1, old, "BREAK");
        const qint64 closedPeriod = periods.startPeriod(7, 1, old, "IDLE");
        periods.endPeriod(old.addSecs(60), 1, "IDLE");
        periods.markMultipleAsSynced({openPeriod, closedPeriod});
        // Only the ended IDLE period is deleted.
        QCOMPARE(periods.deleteSyncedOlderThan(cutoff), 1);
        QCOMPARE(periods.getOpenPeriod(1, "BREAK")->id, openPeriod);

        const qint64 oldEvent = t.addEvent(1, old);
        const qint64 newEvent = t.addEvent(1, at(9, 0));
        t.addEvent(1, old); // unsynced: kept
        t.db->trackingDao().markMultipleAsSynced({oldEvent, newEvent});
        // Only the old synced event goes: the new one is past the cutoff, and the third is
        // unsynced.
        QCOMPARE(t.db->trackingDao().deleteSyncedOlderThan(cutoff), 1);
        QVERIFY(t.db->trackingDao().getEventById(newEvent).has_value());

        auto raw = t.raw();
        const qint64 q1 = t.addQueueRow(1, 1);
        t.addQueueRow(2, 1);
        // Moves every queue row to created_at 1000, far older than any cutoff built by at().
        raw.exec("UPDATE sync_queue SET created_at = 1000");
        t.db->syncQueueDao().markMultipleSynced({q1});
        // Only the synced q1 is deleted, so the other row stays pending.
        QCOMPARE(t.db->syncQueueDao().deleteSyncedOlderThan(cutoff), 1);
        QCOMPARE(t.db->syncQueueDao().getPendingItems().size(), std::size_t(1));
    }

    // --- live queries ---------------------------------------------------------------------
    void liveQueriesFollowWritesUntilCancelled()
    {
        TestDatabase t;
        auto &dao = t.db->sessionDao();
        QList<std::optional<qint64>> active;
        QList<int> openCounts;
        // Each watch calls its callback once on subscription with the current result, then again
        // after writes that touch the sessions table.
        auto activeSub = dao.watchActiveSession(7, [&](std::optional<SessionsTableData> row) {
            active << (row ? std::optional<qint64>(row->id) : std::nullopt);
        });
        auto openSub = dao.watchAllOpenSessions(7, [&](std::vector<SessionsTableData> rows) { openCounts << int(rows.size()); });
        // The initial emission reports no active session and zero open sessions.
        QCOMPARE(active, (QList<std::optional<qint64>>{std::nullopt}));
        QCOMPARE(openCounts, QList<int>{0});

        const qint64 id = t.addSession(7, at(9, 0), "OFFLINE");
        // The session becomes active once its status leaves OFFLINE.
        dao.updateStatus(id, "ACTIVE");
        QCOMPARE(active.last(), id);
        QCOMPARE(openCounts.last(), 1);

        // Writes to other tables do not re-run session queries.
        const int before = openCounts.size();
        t.addEvent(id, at(9, 0));
        QCOMPARE(openCounts.size(), before);

        // The retention delete declares "sessions" as changed.
        dao.closeSession(id, at(10, 0));
        // A logged-out session is no longer active, so the watch reports an empty optional.
        QCOMPARE(active.last(), std::nullopt);
        dao.markMultipleSynced({id});
        const int beforeDelete = openCounts.size();
        // A 23:00 cutoff covers the closed synced session, so it is deleted and the open-session
        // watch runs again.
        dao.deleteSyncedOlderThan(at(23, 0));
        QVERIFY(openCounts.size() > beforeDelete);

        // cancel stops callbacks for this subscription only; the open-session watch keeps running.
        activeSub.cancel();
        const int activeCalls = active.size();
        t.addSession(7, at(11, 0));
        QCOMPARE(active.size(), activeCalls);
        // The new session is open, so the watch that is still live reports one.
        QCOMPARE(openCounts.last(), 1);
    }
};

// Runs the slots without creating a GUI application object.
QTEST_GUILESS_MAIN(TestDaos)
#include "tst_daos.moc"
