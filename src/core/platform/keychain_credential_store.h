#pragma once

#include "core/platform/credential_store.h"

#include <chrono>

// The credential store through QtKeychain (Secret Service on Linux, the Credential Manager on
// Windows). QtKeychain has no time-out of its own: each job gets one here.
class KeychainCredentialStore final : public CredentialStore
{
public:
    static constexpr std::chrono::milliseconds JobTimeout{10000};

    explicit KeychainCredentialStore(QString service = QStringLiteral("Tallyvane"));

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    QString m_service;
};
