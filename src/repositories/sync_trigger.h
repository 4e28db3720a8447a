#pragma once

#include "models/sync_run_result.h"

#include <QCoroTask>

// Runs one synchronisation of the local rows with the server.
class SyncTrigger
{
public:
    virtual ~SyncTrigger() = default;
    virtual QCoro::Task<SyncRunResult> syncNow(bool manual = false) = 0;
};
