/*
 * Parses HTML-style hex colours and blends byte colours. Parsing collects up to four bytes and
 * converts them to a float Color at the end, while the byte blend works in floats and narrows each
 * channel through ClampToByte.
 */
#include "engine/math/Color.h"

#include <cmath>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

uint8_t ClampToByte(float v) {
    // The negated test also sends NaN to 0, since casting NaN to a byte would be undefined.
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    return static_cast<uint8_t>(v);
}

}  // namespace

bool Color::TryParseHtmlString(std::string_view html, Color& out) {
    // "#RGB", "#RGBA" (each digit doubled), "#RRGGBB" or "#RRGGBBAA".
    if (html.empty() || html[0] != '#') return false;
    const size_t digits = html.size() - 1;
    if (digits != 3 && digits != 4 && digits != 6 && digits != 8) return false;
    const bool shortForm = digits <= 4;
    const size_t count = shortForm ? digits : digits / 2;
    // Alpha starts at 255, so forms without alpha digits come out opaque.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < count; ++i) {
        int hi = HexDigit(html[1 + (shortForm ? i : i * 2)]);
        // The short form uses its digit twice: '8' gives 8 * 16 + 8 = 136, the same as "88".
        int lo = shortForm ? hi : HexDigit(html[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    // Written only once every digit has parsed, so a failure midway leaves out untouched.
    out = Color(Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
    return true;
}

Color32 Color32::LerpUnclamped(Color32 x, Color32 y, float t) {
    // Truncates like a byte cast, with out-of-range results held to 0..255.
    return Color32(ClampToByte(x.r + (y.r - x.r) * t), ClampToByte(x.g + (y.g - x.g) * t),
                   ClampToByte(x.b + (y.b - x.b) * t), ClampToByte(x.a + (y.a - x.a) * t));
}

}  // namespace engine
