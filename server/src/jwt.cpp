/*
 * Signs and checks HS256 tokens with the secret held by the object. sign builds header.payload
 * from fixed JSON and appends the base64url HMAC-SHA256 of that text. verify recomputes the HMAC
 * over the same signing input before trusting any decoded content. Expiry is judged against a now
 * the caller supplies, so the clock belongs to the caller.
 */
#include "jwt.h"

#include "base64url.h"

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

std::string Jwt::hmac(const std::string &data) const
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), m_secret.data(), int(m_secret.size()), reinterpret_cast<const unsigned char *>(data.data()),
         data.size(), digest, &length);
    return std::string(reinterpret_cast<char *>(digest), length);
}

std::string Jwt::sign(const Claims &claims) const
{
    const std::string header = Base64Url::encode(R"({"alg":"HS256","typ":"JWT"})");
    nlohmann::ordered_json payload{{"sub", claims.subject},
                                   {"iat", claims.issuedAt},
                                   {"exp", claims.expiresAt},
                                   {"jti", claims.tokenId}};
    const std::string signingInput = header + "." + Base64Url::encode(payload.dump());
    return signingInput + "." + Base64Url::encode(hmac(signingInput));
}

std::optional<Jwt::Claims> Jwt::verify(const std::string &token, std::int64_t now) const
{
    const auto firstDot = token.find('.');
    const auto lastDot = token.rfind('.');
    // Exactly two dots are required: "a.b.c" passes, while "a.b.c.d" fails because the dot found
    // after the first one is not the last one.
    if (firstDot == std::string::npos || firstDot == lastDot || token.find('.', firstDot + 1) != lastDot) {
        return std::nullopt;
    }
    const std::string signingInput = token.substr(0, lastDot);
    const auto signature = Base64Url::decode(std::string_view(token).substr(lastDot + 1));
    const std::string expected = hmac(signingInput);
    // The signature is checked before anything is decoded, by a length check and then a
    // constant-time comparison, since CRYPTO_memcmp does not compare lengths itself.
    if (!signature || signature->size() != expected.size()
        || CRYPTO_memcmp(signature->data(), expected.data(), expected.size()) != 0) {
        return std::nullopt;
    }
    const auto header = Base64Url::decode(std::string_view(token).substr(0, firstDot));
    const auto payload = Base64Url::decode(std::string_view(token).substr(firstDot + 1, lastDot - firstDot - 1));
    if (!header || !payload) {
        return std::nullopt;
    }
    // A missing or wrongly typed sub, iat or exp makes at or get throw, and that or any parse
    // error ends in nullopt. A token whose exp equals now is already treated as expired.
    try {
        const auto h = nlohmann::json::parse(*header);
        if (h.value("alg", "") != "HS256") {
            return std::nullopt; // never accept "none" or another algorithm
        }
        const auto p = nlohmann::json::parse(*payload);
        Claims claims;
        claims.subject = p.at("sub").get<std::string>();
        claims.issuedAt = p.at("iat").get<std::int64_t>();
        claims.expiresAt = p.at("exp").get<std::int64_t>();
        claims.tokenId = p.value("jti", "");
        if (claims.subject.empty() || claims.expiresAt <= now) {
            return std::nullopt;
        }
        return claims;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}
