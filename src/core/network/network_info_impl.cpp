/*
 * Passes each connectivity query straight to the operating-system source and caches nothing.
 */
#include "core/network/network_info_impl.h"

#include "core/platform/connectivity_source.h"

bool NetworkInfoImpl::isConnected()
{
    return m_source.hasConnection();
}
