#pragma once

class TokenExpiryHandler;
struct ApiResponse;

// Sees every failed request of the clients that install it: a 401 answer to a request that
// carried "Authorization" starts the forced sign-out. The failure itself goes on unchanged.
class TokenExpiryInterceptor
{
public:
    explicit TokenExpiryInterceptor(TokenExpiryHandler &handler)
        : m_handler(handler)
    {
    }
    void onError(const ApiResponse &response);

private:
    TokenExpiryHandler &m_handler;
};
