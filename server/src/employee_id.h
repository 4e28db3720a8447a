#pragma once

#include <cstdint>
#include <string_view>

// The employee id the desktop client derives from a server user id: 64-bit FNV-1a over the
// UTF-8 bytes, the most significant bit cleared.
inline std::int64_t employeeIdFor(std::string_view userId)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : userId) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return std::int64_t(hash & 0x7fffffffffffffffULL);
}
