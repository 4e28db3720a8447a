/*
 * Keeps credentials in a public std::map that tests can seed or inspect. Each coroutine finishes
 * without suspending: reading a missing key yields nullopt, writing overwrites any earlier value,
 * and removing an absent key does nothing.
 */
#pragma once

#include "core/platform/credential_store.h"

#include <map>

// An in-memory credential store for tests that are not about the OS keyring.
class MemoryCredentialStore : public CredentialStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        const auto it = values.find(key);
        if (it == values.end()) {
            co_return std::nullopt;
        }
        const QString value = it->second;
        co_return value;
    }
    QCoro::Task<> write(QString key, QString value) override
    {
        values[key] = value;
        co_return;
    }
    QCoro::Task<> remove(QString key) override
    {
        values.erase(key);
        co_return;
    }
    std::map<QString, QString> values;
};
