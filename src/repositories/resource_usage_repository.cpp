/*
 * A thin layer over ResourceUsageDao. It saves usage records stamped with the clock's time and
 * reads the rows still awaiting sync back as models. It also records sync success for a batch of
 * ids, or failure for one id with its error.
 */
#include "repositories/resource_usage_repository.h"

#include "core/database/dao/resource_usage_dao.h"
#include "core/platform/clock.h"

ResourceUsageRepository::ResourceUsageRepository(ResourceUsageDao &dao, const Clock &clock)
    : m_dao(dao)
    , m_clock(clock)
{
}

qint64 ResourceUsageRepository::saveUsage(const ResourceUsageModel &model)
{
    return m_dao.insertUsage(model.toCompanion(m_clock.now()));
}

std::vector<ResourceUsageModel> ResourceUsageRepository::getPendingSyncUsage()
{
    std::vector<ResourceUsageModel> out;
    for (const auto &row : m_dao.getPendingSyncUsage()) {
        out.push_back(ResourceUsageModel::fromDatabase(row));
    }
    return out;
}

void ResourceUsageRepository::markMultipleAsSynced(const std::vector<qint64> &ids)
{
    m_dao.markMultipleAsSynced(ids);
}

void ResourceUsageRepository::markSyncFailed(qint64 id, const QString &error)
{
    m_dao.markSyncFailed(id, error);
}
