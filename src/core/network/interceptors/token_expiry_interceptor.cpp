#include "core/network/interceptors/token_expiry_interceptor.h"

#include "core/network/api_response.h"
#include "core/network/token_expiry_handler.h"

void TokenExpiryInterceptor::onError(const ApiResponse &response)
{
    if (response.status == 401 && response.hadAuthorization) {
        m_handler.handleExpiry(); // fired: the caller still gets its failure
    }
}
