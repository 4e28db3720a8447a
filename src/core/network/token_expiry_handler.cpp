#include "core/network/token_expiry_handler.h"

#include "core/storage/storage_service.h"
#include "core/utils/log_categories.h"

// Runs the forced sign-out one at a time. A call made while one is under way returns at once. The
// flag is reset on success and before rethrowing an exception, so a later expiry can run again.
QCoro::Task<> TokenExpiryHandler::handleExpiry()
{
    if (m_underWay) {
        co_return;
    }
    m_underWay = true;
    try {
        if (m_dialog) {
            co_await m_dialog();
        } else {
            qCWarning(lcNetwork).noquote() << "TokenExpiryHandler: no screen to show \"Session Expired\" on; signing out.";
        }
        co_await m_storage.clearAuthToken();
        co_await m_storage.clearSession();
        if (m_navigate) {
            m_navigate(QStringLiteral("/login"));
        }
    } catch (...) {
        m_underWay = false;
        throw;
    }
    m_underWay = false;
}
