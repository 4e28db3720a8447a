/*
 * Wraps libsodium's Argon2id string API: hash produces a self-describing encoded string with the
 * interactive limits, and verify checks a password against such a string, returning false on a
 * mismatch or malformed input.
 */
#include "password_hasher.h"

#include <sodium.h>

#include <stdexcept>

std::string PasswordHasher::hash(const std::string &password)
{
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13)
        != 0) {
        throw std::runtime_error("out of memory while hashing the password");
    }
    return out;
}

bool PasswordHasher::verify(const std::string &encoded, const std::string &password)
{
    return crypto_pwhash_str_verify(encoded.c_str(), password.data(), password.size()) == 0;
}
