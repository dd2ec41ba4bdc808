#pragma once
// Byte helpers for the wire tests: expected encodings are written as spaced
// lower-case hex ("08 01"), which reads like a packet dump.

#include <cstddef>
#include <string>
#include <string_view>

namespace protocol_test {

inline std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The inverse of Hex; spaces are optional.
inline std::string Unhex(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
        i += 2;
    }
    return out;
}

}  // namespace protocol_test
