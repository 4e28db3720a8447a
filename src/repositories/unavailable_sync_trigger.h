#pragma once

#include "repositories/sync_trigger.h"

// Stands in for the sync pipeline until the build has one: rows stay pending.
class UnavailableSyncTrigger final : public SyncTrigger
{
public:
    QCoro::Task<SyncRunResult> syncNow(bool) override
    {
        co_return SyncRunResult{false, 0, QStringLiteral("Sync failed. Please try again.")};
    }
};
