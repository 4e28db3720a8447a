#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

// The store is unavailable, locked or did not answer in time; the text is shown to the user.
class CredentialStoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The operating system's secure credential store: texts by key. Every operation fails with
// CredentialStoreError when the store cannot be used; a missing entry is not an error.
class CredentialStore
{
public:
    virtual ~CredentialStore() = default;
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    virtual QCoro::Task<> remove(QString key) = 0;
};
