/*
 * Decodes and encodes UTF-8, and builds counting, validation and case mapping on top. The walks
 * over text all go through one decoder, which moves forward by at least one byte even on bad
 * input, so the loops end on any data. Malformed bytes do not throw; they become U+FFFD, and a
 * flag tells them from a U+FFFD that was really in the text.
 */
#include "platform/Utf8.h"

#include <clocale>
#include <cstdint>
#include <cwctype>
#include <locale.h>
#include <stdexcept>

namespace platform::Utf8 {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Decodes one code point at pos and advances; a malformed sequence (overlong,
// surrogate, out of range, truncated) yields U+FFFD and skips one byte.
char32_t Decode(std::string_view s, size_t& pos, bool& valid)
{
    // The caller must ensure pos < s.size(), as the first byte is read unchecked. The cast keeps
    // bytes from 0x80 up from turning negative where char is signed.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(pos);
    valid = true;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    size_t need = 0;
    char32_t cp = 0;
    char32_t min = 0;
    // The lead byte gives the number of continuation bytes, its payload bits and the smallest
    // value that needs this length. For C3 A9 the payload is 3, and 3 << 6 | 0x29 gives U+00E9.
    if ((b0 & 0xE0) == 0xC0) {
        need = 1;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        need = 2;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        need = 3;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        valid = false;
        ++pos;
        return Replacement;
    }
    if (pos + need >= s.size()) {
        valid = false;
        // Only the lead byte is skipped, so a cut-off E2 82 yields two replacements, the second
        // for the stray 82.
        ++pos;
        return Replacement;
    }
    for (size_t i = 1; i <= need; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            valid = false;
            ++pos;
            return Replacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, which is below 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        valid = false;
        ++pos;
        return Replacement;
    }
    pos += need + 1;
    return cp;
}


// The C library's Unicode case tables, independent of the process locale.
locale_t UnicodeLocale()
{
    // Created once, on first use. If the lambda throws, the static stays uninitialised and the
    // next call tries again.
    static const locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        if (l == static_cast<locale_t>(0))
            throw std::runtime_error("the C.UTF-8 locale is not available");
        return l;
    }();
    return locale;
}

// Maps one code point to one code point, so a letter whose uppercase is two letters cannot expand.
// The byte length may still change, and malformed bytes come out as an encoded U+FFFD.
template <class Map>
std::string MapCase(std::string_view text, Map map)
{
    const locale_t locale = UnicodeLocale();
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    bool valid = true;
    while (pos < text.size()) {
        const char32_t cp = Decode(text, pos, valid);
        AppendCodePoint(out, static_cast<char32_t>(map(static_cast<wint_t>(cp), locale)));
    }
    return out;
}

} // namespace

// Each malformed byte that the decoder skips counts as one code point.
size_t CodePointLength(std::string_view text)
{
    size_t count = 0;
    size_t pos = 0;
    bool valid = true;
    while (pos < text.size()) {
        Decode(text, pos, valid);
        ++count;
    }
    return count;
}

bool IsValid(std::string_view text)
{
    size_t pos = 0;
    bool valid = true;
    while (pos < text.size()) {
        Decode(text, pos, valid);
        // The flag is needed because a properly encoded U+FFFD returns the same value as an error.
        if (!valid)
            return false;
    }
    return true;
}

std::string ToUpper(std::string_view text) { return MapCase(text, [](wint_t c, locale_t l) { return towupper_l(c, l); }); }

std::string ToLower(std::string_view text) { return MapCase(text, [](wint_t c, locale_t l) { return towlower_l(c, l); }); }

char32_t DecodeCodePoint(std::string_view text, size_t& pos)
{
    bool valid = true;
    return Decode(text, pos, valid);
}

// The ranges match the decoder's minimums. U+20AC takes the three-byte branch and is written as E2
// 82 AC.
void AppendCodePoint(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace platform::Utf8
