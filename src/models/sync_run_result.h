#pragma once

#include <QString>

#include <optional>

// The outcome of one sync run.
struct SyncRunResult
{
    bool success = false;
    int synced = 0;
    std::optional<QString> message;
};
