#pragma once

#include <string>

// Argon2id password hashes (libsodium's encoded form, salt and parameters included).
namespace PasswordHasher {
std::string hash(const std::string &password);
bool verify(const std::string &encoded, const std::string &password);
} // namespace PasswordHasher
