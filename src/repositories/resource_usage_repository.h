/*
 * Declares the repository that converts resource-usage models to and from the DAO's rows, using
 * the clock to stamp saved records.
 */
#pragma once

#include "models/resource_usage_model.h"

#include <vector>

class Clock;
class ResourceUsageDao;

class ResourceUsageRepository
{
public:
    ResourceUsageRepository(ResourceUsageDao &dao, const Clock &clock);

    qint64 saveUsage(const ResourceUsageModel &model);
    std::vector<ResourceUsageModel> getPendingSyncUsage();
    void markMultipleAsSynced(const std::vector<qint64> &ids);
    void markSyncFailed(qint64 id, const QString &error);

private:
    ResourceUsageDao &m_dao;
    const Clock &m_clock;
};
