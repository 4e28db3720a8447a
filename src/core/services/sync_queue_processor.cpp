/*
 * Gathers every pending row of four kinds (queued tracking events, unsynced sessions, resource
 * usage samples and session periods), builds one JSON body and sends it through the sync
 * repository. The server's outcome decides the rows' fate. An accepted batch is marked synced in
 * one transaction, while a rejection or an unexpected error marks each row failed. Transient and
 * not-authenticated outcomes leave the rows pending and return a postponement message. buildBody
 * is static and only reads its inputs, filling samples' host texts from the owner sessions that
 * process() loads first.
 */
#include "core/services/sync_queue_processor.h"

#include "core/database/app_database.h"
#include "core/database/dao/sync_queue_dao.h"
#include "core/database/dao/tracking_dao.h"
#include "core/platform/credential_store.h"
#include "core/utils/log_categories.h"
#include "repositories/resource_usage_repository.h"
#include "repositories/session_period_repository.h"
#include "repositories/session_repository.h"
#include "repositories/sync_repository.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>

QCoro::Task<SyncQueueProcessor::Outcome> SyncQueueProcessor::process()
{
    const auto queued = m_queue.getPendingItems();
    const auto sessions = m_sessions.getUnsyncedSessions();
    const auto samples = m_usage.getPendingSyncUsage();
    const auto periods = m_periods.getPendingSyncPeriods();
    // With nothing pending the run reports zero synced and no postponement, and makes no network
    // call.
    if (queued.empty() && sessions.empty() && samples.empty() && periods.empty()) {
        co_return Outcome{};
    }
    qCInfo(lcSync).noquote() << QStringLiteral("SyncQueueProcessor: syncing %1 event(s), %2 session(s), %3 resource "
                                               "usage sample(s), %4 session period(s).")
                                    .arg(queued.size())
                                    .arg(sessions.size())
                                    .arg(samples.size())
                                    .arg(periods.size());

    // Samples carry empty host texts: take them from their session where it has them.
    std::map<qint64, SessionModel> owners;
    // The set collapses duplicates so each owner session is loaded once; for example, five samples
    // of session 7 give one id.
    std::set<qint64> ownerIds;
    for (const auto &sample : samples) {
        if (sample.sessionId) {
            ownerIds.insert(*sample.sessionId);
        }
    }
    if (!ownerIds.empty()) {
        // A failed owner lookup is only logged: the samples are still sent with whatever host
        // texts they already carry.
        try {
            for (auto &session : m_sessions.getSessionsByIds({ownerIds.begin(), ownerIds.end()})) {
                owners.emplace(*session.id, session);
            }
        } catch (const std::exception &error) {
            qCWarning(lcSync).noquote() << "SyncQueueProcessor: loading the samples' sessions failed:" << error.what();
        }
    }
    // Built outside the try below, so a malformed queued payload throws out of process() instead
    // of marking the batch failed.
    const nlohmann::ordered_json body = buildBody(queued, sessions, samples, periods, owners);
    // Counts every row sent; for example, 3 events, 1 session, 10 samples and 0 periods give 13.
    const int itemCount = int(queued.size() + sessions.size() + samples.size() + periods.size());

    // Captures the four row lists by reference and gives every row the same message; used for a
    // rejection and for an unexpected error.
    auto markFailed = [&](const QString &message) {
        for (const auto &row : queued) {
            m_queue.markFailed(row.id, message);
        }
        for (const auto &session : sessions) {
            m_sessions.markSyncFailed(*session.id, message);
        }
        for (const auto &sample : samples) {
            m_usage.markSyncFailed(*sample.id, message);
        }
        for (const auto &period : periods) {
            m_periods.markSyncFailed(period.id, message);
        }
    };

    QString failureText;
    try {
        const SyncResultModel result =
            co_await m_repository.syncBatch(QByteArray::fromStdString(body.dump()), itemCount);
        switch (result.outcome) {
        case SyncResultModel::Outcome::Accepted: {
            // A tracking event is marked twice: its queue row by row id and its tracking row by
            // event id.
            std::vector<qint64> queueIds, eventIds, sessionIds, sampleIds, periodIds;
            for (const auto &row : queued) {
                queueIds.push_back(row.id);
                eventIds.push_back(row.eventId);
            }
            for (const auto &session : sessions) {
                sessionIds.push_back(*session.id);
            }
            for (const auto &sample : samples) {
                sampleIds.push_back(*sample.id);
            }
            for (const auto &period : periods) {
                periodIds.push_back(period.id);
            }
            // One transaction: a failure leaves no row of the batch half-marked.
            m_db.transaction([&] {
                m_queue.markMultipleSynced(queueIds);
                m_tracking.markMultipleAsSynced(eventIds);
                m_sessions.markMultipleSynced(sessionIds);
                m_usage.markMultipleAsSynced(sampleIds);
                m_periods.markMultipleAsSynced(periodIds);
            });
            // The count reported is the server's result.synced, not itemCount.
            qCInfo(lcSync).noquote() << QStringLiteral("SyncQueueProcessor: synced %1 record(s).").arg(result.synced);
            co_return Outcome{result.synced, std::nullopt};
        }
        case SyncResultModel::Outcome::Rejected: {
            // A rejection marks the rows failed but carries no postponement, so the manager
            // reports it as a successful run with zero synced.
            const QString message = result.message.value_or(QStringLiteral("Server rejected the sync batch."));
            qCWarning(lcSync).noquote() << "SyncQueueProcessor: sync rejected —" << message;
            markFailed(message);
            co_return Outcome{0, std::nullopt};
        }
        // Both cases are waited out: no row is touched and the message becomes postponedBecause.
        case SyncResultModel::Outcome::Transient:
        case SyncResultModel::Outcome::NotAuthenticated: {
            const QString message = result.message.value_or(QStringLiteral("Sync failed. Please try again."));
            qCWarning(lcSync).noquote() << "SyncQueueProcessor: sync postponed —" << message
                                        << "(the rows stay pending).";
            co_return Outcome{0, message};
        }
        }
    } catch (const CredentialStoreError &error) {
        // A locked or missing credential store is a condition to wait out, not a refusal.
        qCWarning(lcSync).noquote() << "SyncQueueProcessor: sync postponed —" << error.what();
        // This handler comes before the general one, so a credential-store error postpones the
        // batch and marks no row failed.
        co_return Outcome{0, QString::fromUtf8(error.what())};
    } catch (const std::exception &error) {
        // Only the text is kept here; the rows are marked failed after the try.
        failureText = QString::fromUtf8(error.what());
    }
    qCWarning(lcSync).noquote() << "SyncQueueProcessor: sync failed —" << failureText;
    // If marking the rows failed itself throws, the error is logged and swallowed so the run still
    // returns.
    try {
        markFailed(failureText);
    } catch (const std::exception &error) {
        qCWarning(lcSync).noquote() << "SyncQueueProcessor: marking the batch failed did not complete:" << error.what();
    }
    // An unexpected failure reports zero synced and no postponement, the same as a rejection.
    co_return Outcome{0, std::nullopt};
}

nlohmann::ordered_json SyncQueueProcessor::buildBody(const std::vector<SyncQueueTableData> &queued,
                                                     const std::vector<SessionModel> &sessions,
                                                     const std::vector<ResourceUsageModel> &samples,
                                                     const std::vector<SessionPeriodModel> &periods,
                                                     const std::map<qint64, SessionModel> &owners)
{
    nlohmann::ordered_json body;
    // Each array is created even when empty, so the body always has all four keys.
    body["tracking_events"] = nlohmann::ordered_json::array();
    for (const auto &row : queued) {
        // Queued payloads are stored as JSON text and parsed back so they nest as objects;
        // malformed text throws nlohmann's parse error.
        body["tracking_events"].push_back(nlohmann::ordered_json::parse(row.payload.toStdString()));
    }
    body["sessions"] = nlohmann::ordered_json::array();
    for (const auto &session : sessions) {
        body["sessions"].push_back(session.toJson());
    }
    body["resource_usage"] = nlohmann::ordered_json::array();
    for (const auto &sample : samples) {
        auto item = sample.toJson();
        if (sample.sessionId) {
            if (const auto it = owners.find(*sample.sessionId); it != owners.end()) {
                // Only non-empty session texts overwrite; an empty one leaves the sample's own
                // value from toJson().
                if (!it->second.deviceName.isEmpty()) {
                    item["device_name"] = it->second.deviceName.toStdString();
                }
                if (!it->second.operatingSystem.isEmpty()) {
                    item["operating_system"] = it->second.operatingSystem.toStdString();
                }
            }
        }
        // Moved in because item is not used again.
        body["resource_usage"].push_back(std::move(item));
    }
    body["session_periods"] = nlohmann::ordered_json::array();
    for (const auto &period : periods) {
        body["session_periods"].push_back(period.toJson());
    }
    return body;
}
