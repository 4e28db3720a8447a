#pragma once

#include <optional>
#include <string>
#include <string_view>

// Base64url without padding, as JWTs use it.
namespace Base64Url {
std::string encode(std::string_view bytes);
std::optional<std::string> decode(std::string_view text);
} // namespace Base64Url
