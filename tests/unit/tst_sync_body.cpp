/*
 * Checks that SyncQueueProcessor::buildBody produces the exact JSON of a sync request: four arrays
 * of tracking events, sessions, resource samples and session periods, in that key order. The
 * queued event comes from a real TrackingRepository over a test database, and the other records
 * are built by hand. A session map lets samples take fields from their session. Comparing dump()
 * output as strings makes key order, null fields and number formatting part of what is checked.
 */
#include "core/services/sync_queue_processor.h"
#include "repositories/session_period_repository.h"
#include "repositories/tracking_repository.h"
#include "test_database.h"

#include <nlohmann/json.hpp>

#include <QtTest>

class TestSyncBody : public QObject
{
    Q_OBJECT
private slots:
    void bodyIsByteForByte()
    {
        // The .123 ms of this clock time shows up in event_time and created_at.
        TestDatabase t(QDateTime(QDate(2026, 12, 15), QTime(17, 0, 0, 123)));
        TrackingRepository tracking(t.db->trackingDao(), t.db->syncQueueDao(), t.clock);
        tracking.logEvent(4, 7, "BREAK_START", "desk-7", "Debian 12", "10.0.0.2");
        // In the fresh database the logged event gets id 1.
        const auto queued = t.db->syncQueueDao().getPendingItems();

        SessionModel session;
        session.id = 4;
        session.employeeId = 7;
        session.loginTime = QDateTime(QDate(2026, 12, 15), QTime(9, 0));
        session.logoutTime = QDateTime(QDate(2026, 12, 15), QTime(17, 0));
        session.totalWorkSeconds = 27000;
        session.status = "LOGOUT";
        session.deviceName = "desk-7";
        session.operatingSystem = ""; // empty: the sample keeps its own
        session.ipAddress = "10.0.0.2";
        session.createdAt = session.loginTime;
        session.updatedAt = *session.logoutTime;

        ResourceUsageModel sample;
        sample.id = 9;
        sample.employeeId = 7;
        sample.sessionId = 4;
        // No device name is set on the sample; the expected desk-7 comes from the mapped session.
        sample.cpuUsagePercent = 12.5;
        sample.operatingSystem = "own-os";
        sample.recordedAt = QDateTime(QDate(2026, 12, 15), QTime(10, 0));
        sample.createdAt = sample.recordedAt;

        SessionPeriodModel period;
        period.id = 2;
        period.employeeId = 7;
        period.sessionId = 4;
        period.type = "BREAK";
        period.startTime = QDateTime(QDate(2026, 12, 15), QTime(12, 0));
        period.endTime = QDateTime(QDate(2026, 12, 15), QTime(12, 1, 30));
        // These 90 s appear in the body as duration_minutes 2.
        period.durationSeconds = 90;
        period.createdAt = period.updatedAt = period.startTime;

        // The last argument maps session id 4 to its session.
        const auto body = SyncQueueProcessor::buildBody(queued, {session}, {sample}, {period}, {{4, session}});
        const std::string expected =
            R"({"tracking_events":[{"id":1,"server_event_id":null,"session_id":4,"employee_id":7,"event_type":"BREAK_START",)"
            R"("event_time":"2026-12-15T17:00:00.123","device_name":"desk-7","operating_system":"Debian 12",)"
            R"("ip_address":"10.0.0.2","metadata":null,"is_synced":false,"created_at":"2026-12-15T17:00:00.123"}],)"
            R"("sessions":[{"id":4,"server_session_id":null,"employee_id":7,"login_time":"2026-12-15T09:00:00.000",)"
            R"("logout_time":"2026-12-15T17:00:00.000","total_work_seconds":27000,"total_break_seconds":0,)"
            R"("total_idle_seconds":0,"status":"LOGOUT","device_name":"desk-7","operating_system":"",)"
            R"("ip_address":"10.0.0.2","is_synced":false,"created_at":"2026-12-15T09:00:00.000",)"
            R"("updated_at":"2026-12-15T17:00:00.000"}],)"
            R"("resource_usage":[{"id":9,"server_record_id":null,"employee_id":7,"session_id":4,"cpu_usage_percent":12.5,)"
            R"("ram_usage_mb":0.0,"ram_usage_percent":0.0,"disk_read_speed_kbps":0.0,"disk_write_speed_kbps":0.0,)"
            R"("network_upload_speed_kbps":0.0,"network_download_speed_kbps":0.0,"total_memory_mb":0.0,)"
            R"("available_memory_mb":0.0,"device_name":"desk-7","operating_system":"own-os",)"
            R"("recorded_at":"2026-12-15T10:00:00.000","is_synced":false,"retry_count":0,)"
            R"("created_at":"2026-12-15T10:00:00.000"}],)"
            R"("session_periods":[{"id":2,"server_period_id":null,"employee_id":7,"session_id":4,"type":"BREAK",)"
            R"("start_time":"2026-12-15T12:00:00.000","end_time":"2026-12-15T12:01:30.000","duration_seconds":90,)"
            R"("duration_minutes":2,"remarks":null,"is_synced":false,"retry_count":0,)"
            R"("created_at":"2026-12-15T12:00:00.000","updated_at":"2026-12-15T12:00:00.000"}]})";
        // Unset numeric sample fields print as 0.0 and unset server ids as null.
        QCOMPARE(QString::fromStdString(body.dump()), QString::fromStdString(expected));
    }

    void emptyBatchStillHasItsFourKeys()
    {
        // With nothing to send, each of the four keys still appears with an empty array.
        const auto body = SyncQueueProcessor::buildBody({}, {}, {}, {}, {});
        QCOMPARE(QString::fromStdString(body.dump()),
                 QStringLiteral(R"({"tracking_events":[],"sessions":[],"resource_usage":[],"session_periods":[]})"));
    }
};

QTEST_GUILESS_MAIN(TestSyncBody)
#include "tst_sync_body.moc"
