#pragma once

#include "core/database/tables/sync_queue_table.h"
#include "models/resource_usage_model.h"
#include "models/session_model.h"
#include "models/session_period_model.h"

#include <nlohmann/json_fwd.hpp>

#include <QCoroTask>
#include <QString>

#include <map>
#include <optional>
#include <vector>

class AppDatabase;
class ResourceUsageRepository;
class SessionPeriodRepository;
class SessionRepository;
class SyncQueueDao;
class SyncRepository;
class TrackingDao;

// Collects up to 50 unsynced rows of each kind, sends them as one batch and records the
// outcome on every row. A definitive refusal counts toward each row's retry limit; a transient
// failure (no connection, a time-out, 401, 408, 429, 5xx) leaves the rows as they were.
class SyncQueueProcessor
{
public:
    struct Outcome
    {
        int synced = 0;
        // Set when the batch was not delivered for a reason to wait out (no connection, no token,
        // a server error): the rows stay pending and the run reports this message.
        std::optional<QString> postponedBecause;
    };

    SyncQueueProcessor(AppDatabase &db, SyncQueueDao &queue, TrackingDao &tracking, SessionRepository &sessions,
                       ResourceUsageRepository &usage, SessionPeriodRepository &periods, SyncRepository &repository)
        : m_db(db)
        , m_queue(queue)
        , m_tracking(tracking)
        , m_sessions(sessions)
        , m_usage(usage)
        , m_periods(periods)
        , m_repository(repository)
    {
    }

    // Raises only when reading the rows or building the body fails.
    QCoro::Task<Outcome> process();

    // The request body: the four arrays in their order, each item's keys in theirs; samples
    // take the device name and operating system of their session (in owners) where it has them.
    static nlohmann::ordered_json buildBody(const std::vector<SyncQueueTableData> &queued,
                                            const std::vector<SessionModel> &sessions,
                                            const std::vector<ResourceUsageModel> &samples,
                                            const std::vector<SessionPeriodModel> &periods,
                                            const std::map<qint64, SessionModel> &owners);

private:
    AppDatabase &m_db;
    SyncQueueDao &m_queue;
    TrackingDao &m_tracking;
    SessionRepository &m_sessions;
    ResourceUsageRepository &m_usage;
    SessionPeriodRepository &m_periods;
    SyncRepository &m_repository;
};
