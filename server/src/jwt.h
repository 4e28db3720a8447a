#pragma once

#include <cstdint>
#include <optional>
#include <string>

// HS256 access tokens: {"sub", "iat", "exp", "jti"}.
class Jwt
{
public:
    struct Claims
    {
        std::string subject;
        std::int64_t issuedAt = 0;
        std::int64_t expiresAt = 0;
        std::string tokenId;
    };

    explicit Jwt(std::string secret)
        : m_secret(std::move(secret))
    {
    }

    [[nodiscard]] std::string sign(const Claims &claims) const;
    // The claims of a token whose signature is ours and whose expiry is after now; none otherwise.
    [[nodiscard]] std::optional<Claims> verify(const std::string &token, std::int64_t now) const;

private:
    [[nodiscard]] std::string hmac(const std::string &data) const;

    std::string m_secret;
};
