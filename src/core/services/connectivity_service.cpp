/*
 * Asks the source once at initialisation and again on every changed signal, comparing each answer
 * with the cached flag.
 */
#include "core/services/connectivity_service.h"

#include "core/platform/connectivity_source.h"
#include "core/utils/log_categories.h"

ConnectivityService::ConnectivityService(ConnectivitySource &source, QObject *parent)
    : QObject(parent)
    , m_source(source)
{
}

void ConnectivityService::initialize()
{
    checkConnection();
    // Dropping the earlier subscription keeps repeated initialize calls from checking twice per
    // change.
    disconnect(m_subscription);
    m_subscription = connect(&m_source, &ConnectivitySource::changed, this, [this] { checkConnection(); });
}

bool ConnectivityService::checkConnection()
{
    updateStatus(m_source.hasConnection());
    return m_isConnected;
}

void ConnectivityService::dispose()
{
    disconnect(m_subscription);
}

void ConnectivityService::updateStatus(bool online)
{
    // The flag starts false, so a first offline reading emits nothing while a first online one
    // emits true.
    if (online == m_isConnected) {
        return;
    }
    m_isConnected = online;
    qCInfo(lcNetwork).noquote() << "ConnectivityService:" << (online ? "online." : "offline.");
    emit connectivityChanged(online);
}
