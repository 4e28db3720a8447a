/*
 * Bundles a temporary folder, a virtual clock starting at the given moment and an AppDatabase
 * bound to a file in that folder. Helpers insert one session, event, queue row or resource sample
 * through the real access objects, with fixed host details, and return the new row id. Members are
 * destroyed in reverse order, so the database goes before the clock and the folder it uses.
 */
#pragma once

#include "core/database/app_database.h"
#include "core/database/dao/employee_dao.h"
#include "core/database/dao/resource_usage_dao.h"
#include "core/database/dao/session_dao.h"
#include "core/database/dao/session_period_dao.h"
#include "core/database/dao/sync_queue_dao.h"
#include "core/database/dao/tracking_dao.h"
#include "core/platform/virtual_clock.h"

#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>

#include <memory>

// A real database file in a throwaway folder, on a virtual clock.
struct TestDatabase
{
    explicit TestDatabase(QDateTime start = QDateTime(QDate(2026, 12, 15), QTime(10, 0)))
        : clock(std::move(start))
    {
        path = dir.filePath(QStringLiteral("tallyvane.db"));
        // Only the file name is fixed here; the database tests check that nothing is opened or
        // created until a first statement runs.
        db = std::make_unique<AppDatabase>(AppDatabase::fileConnection(path), clock);
    }

    // A second connection straight to the file, for looking at what the app wrote.
    [[nodiscard]] SQLite::Database raw() const
    {
        // Each call opens a separate connection, which closes when the returned object is
        // destroyed, so tests can inspect the file without going through AppDatabase.
        return SQLite::Database(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    }

    // Status defaults to ACTIVE and logout to absent. The id returned is whatever createSession
    // reports.
    qint64 addSession(qint64 employeeId, const QDateTime &login, const QString &status = QStringLiteral("ACTIVE"),
                      std::optional<QDateTime> logout = std::nullopt)
    {
        SessionsTableCompanion row;
        row.employeeId = employeeId;
        row.loginTime = login;
        row.status = status;
        row.logoutTime = logout;
        row.deviceName = QStringLiteral("host");
        row.operatingSystem = QStringLiteral("linux");
        row.ipAddress = QStringLiteral("10.0.0.2");
        return db->sessionDao().createSession(row);
    }

    qint64 addEvent(qint64 sessionId, const QDateTime &time, const QString &type = QStringLiteral("LOGIN"))
    {
        TrackingEventsTableCompanion row;
        // Employee 7 is fixed here and in the other helpers, matching the employee that the
        // tracker fixture's period query filters on.
        row.employeeId = 7;
        row.sessionId = sessionId;
        row.eventType = type;
        row.eventTime = time;
        row.deviceName = QStringLiteral("host");
        row.operatingSystem = QStringLiteral("linux");
        row.ipAddress = QStringLiteral("10.0.0.2");
        return db->trackingDao().insertEvent(row);
    }

    qint64 addQueueRow(qint64 eventId, qint64 sessionId)
    {
        SyncQueueTableCompanion row;
        row.eventId = eventId;
        row.employeeId = 7;
        row.sessionId = sessionId;
        row.eventType = QStringLiteral("LOGIN");
        row.payload = QStringLiteral("{}");
        return db->syncQueueDao().addToQueue(row);
    }

    // Passing nullopt stores a sample with no session.
    qint64 addSample(std::optional<qint64> sessionId, const QDateTime &recordedAt)
    {
        ResourceUsageTableCompanion row;
        row.employeeId = 7;
        row.sessionId = sessionId;
        row.cpuUsagePercent = 12.5;
        row.ramUsageMb = 2048.0;
        row.ramUsagePercent = 25.0;
        row.diskReadSpeedKbps = 1.0;
        row.diskWriteSpeedKbps = 2.0;
        row.networkUploadSpeedKbps = 3.0;
        row.networkDownloadSpeedKbps = 4.0;
        row.totalMemoryMb = 8192.0;
        row.availableMemoryMb = 6144.0;
        row.deviceName = QStringLiteral("host");
        row.operatingSystem = QStringLiteral("linux");
        row.recordedAt = recordedAt;
        return db->resourceUsageDao().insertUsage(row);
    }

    QTemporaryDir dir;
    QString path;
    VirtualClock clock;
    std::unique_ptr<AppDatabase> db;
};
