/*
 * Encodes and decodes unpadded base64url, mapping each 3 bytes to 4 characters of the URL-safe
 * alphabet. encode packs three bytes into a 24-bit value and emits two or three characters for a
 * 1- or 2-byte tail. decode shifts 6 bits per character into a buffer and emits a byte whenever 8
 * bits have gathered.
 */
#include "base64url.h"

#include <array>

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
}

std::string Base64Url::encode(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    // One leftover byte gives 2 characters and two give 3, so 4 input bytes yield 6 characters.
    if (i + 1 == bytes.size()) {
        const unsigned v = (unsigned char)bytes[i] << 16;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
    } else if (i + 2 == bytes.size()) {
        const unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
    }
    return out;
}

std::optional<std::string> Base64Url::decode(std::string_view text)
{
    // Rebuilt on each call. -1 marks characters outside the alphabet, '=' included, so padded
    // input is refused.
    std::array<int, 256> table{};
    table.fill(-1);
    for (int i = 0; i < 64; ++i) {
        table[(unsigned char)kAlphabet[i]] = i;
    }
    // A length of 1 mod 4 leaves fewer than 8 bits for a last byte, so no text of that length
    // decodes.
    if (text.size() % 4 == 1) {
        return std::nullopt;
    }
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        const int v = table[(unsigned char)c];
        if (v < 0) {
            return std::nullopt;
        }
        buffer = buffer << 6 | unsigned(v);
        bits += 6;
        // Bits left over at the end, fewer than 8, produce no byte.
        if (bits >= 8) {
            bits -= 8;
            out += char(buffer >> bits & 0xFF);
        }
    }
    return out;
}
