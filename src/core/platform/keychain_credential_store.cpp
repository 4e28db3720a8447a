/*
 * Implements the credential store with QtKeychain jobs. Each operation creates a job for the
 * service name, sets the key, waits for its finished signal through runJob within a time limit,
 * and then maps the job's error either to a result or to a CredentialStoreError with one fixed
 * user-facing message. Each job is held by a unique_ptr whose deleter calls deleteLater, so the
 * job is also released when the coroutine throws.
 */
#include "core/platform/keychain_credential_store.h"

#include "core/utils/log_categories.h"

#include <QCoroSignal>
#include <qt6keychain/keychain.h>

#include <memory>

namespace {

const char *kUnavailable = "The secure credential store is not available. Unlock your keyring and try again.";

template<class Job>
QCoro::Task<> runJob(Job *job, const char *what)
{
    // Auto-delete is off so the job outlives its finished signal and error() can still be read
    // afterwards; the caller's unique_ptr owns it instead.
    job->setAutoDelete(false);
    job->start();
    const auto finished = co_await qCoro(job, &QKeychain::Job::finished, KeychainCredentialStore::JobTimeout);
    // An empty result from qCoro means the 10-second JobTimeout ran out before finished arrived.
    if (!finished) {
        qCWarning(lcStorage).noquote() << "KeychainCredentialStore:" << what << "did not finish in time.";
        throw CredentialStoreError(kUnavailable);
    }
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service)
    : m_service(std::move(service))
{
}

QCoro::Task<std::optional<QString>> KeychainCredentialStore::read(QString key)
{
    std::unique_ptr<QKeychain::ReadPasswordJob, void (*)(QKeychain::ReadPasswordJob *)> job(
        new QKeychain::ReadPasswordJob(m_service), [](QKeychain::ReadPasswordJob *j) { j->deleteLater(); });
    job->setKey(key);
    co_await runJob(job.get(), "read");
    // Any error other than a missing entry is reported as the store being unavailable; the detail
    // goes only to the log.
    switch (job->error()) {
    case QKeychain::NoError:
        co_return job->textData();
    case QKeychain::EntryNotFound:
        co_return std::nullopt;
    default:
        qCWarning(lcStorage).noquote() << "KeychainCredentialStore: read failed:" << job->errorString();
        throw CredentialStoreError(kUnavailable);
    }
}

QCoro::Task<> KeychainCredentialStore::write(QString key, QString value)
{
    std::unique_ptr<QKeychain::WritePasswordJob, void (*)(QKeychain::WritePasswordJob *)> job(
        new QKeychain::WritePasswordJob(m_service), [](QKeychain::WritePasswordJob *j) { j->deleteLater(); });
    job->setKey(key);
    job->setTextData(value);
    co_await runJob(job.get(), "write");
    if (job->error() != QKeychain::NoError) {
        qCWarning(lcStorage).noquote() << "KeychainCredentialStore: write failed:" << job->errorString();
        throw CredentialStoreError(kUnavailable);
    }
}

QCoro::Task<> KeychainCredentialStore::remove(QString key)
{
    std::unique_ptr<QKeychain::DeletePasswordJob, void (*)(QKeychain::DeletePasswordJob *)> job(
        new QKeychain::DeletePasswordJob(m_service), [](QKeychain::DeletePasswordJob *j) { j->deleteLater(); });
    job->setKey(key);
    co_await runJob(job.get(), "delete");
    // Deleting a key that does not exist counts as success, so remove can be repeated.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) {
        qCWarning(lcStorage).noquote() << "KeychainCredentialStore: delete failed:" << job->errorString();
        throw CredentialStoreError(kUnavailable);
    }
}
