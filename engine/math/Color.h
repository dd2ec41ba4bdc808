/*
 * Defines a float colour and a byte colour that convert implicitly into each other. Going to bytes
 * clamps and rounds, and going to floats divides by 255, so a byte colour survives the round trip.
 * Float equality is tolerant and byte equality is exact; arithmetic treats alpha like the other
 * channels and does not clamp.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <string_view>

namespace engine {

// Color declares a constructor taking Color32 before that struct is complete, and Color32 in turn
// needs the full Color, so the constructor's body has to wait until both are defined.
struct Color32;

// Linear RGBA in floats, normally 0..1.
struct Color {
    // A default colour is transparent black, with alpha 0 as well, unlike black(), which is
    // opaque.
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Leaving out alpha means opaque, not the member default of 0.
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}
    constexpr Color(Color32 c);
    constexpr explicit Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // The channels are whole byte values over 255, so converting to Color32 gives exactly 255,
    // 235, 4.
    static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // There is no range check: any index other than 0, 1 or 2 refers to alpha.
    constexpr float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    constexpr float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    // Perceived brightness (Rec. 601 weights).
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    // Scaling includes alpha, so halving an opaque colour also makes it half transparent.
    friend constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator*(float d, Color x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }

    // Tolerant, like vectors.
    friend constexpr bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }
    // Defined through the tolerant ==, so two colours that differ by a tiny amount are not
    // unequal. Use ExactlyEquals to detect any change.
    friend constexpr bool operator!=(Color x, Color y) { return !(x == y); }
    constexpr bool ExactlyEquals(Color o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // Values of t outside 0..1 extrapolate, and the result may leave the normal colour range.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    // "#RRGGBB" (alpha 1) or "#RRGGBBAA", hex digits in either case. On failure returns
    // false and leaves out unchanged.
    static bool TryParseHtmlString(std::string_view html, Color& out);
};

// RGBA in bytes.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Clamped to 0..1, then rounded to the nearest byte.
    Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

    // An exact comparison; bytes have no rounding noise to tolerate.
    friend constexpr bool operator==(Color32 x, Color32 y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend constexpr bool operator!=(Color32 x, Color32 y) { return !(x == y); }

    // The result is truncated to bytes, not rounded as in the conversion from Color: halfway
    // between 0 and 255 gives 127 here, while Color32 of 0.5 gives 128.
    static Color32 Lerp(Color32 x, Color32 y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    static Color32 LerpUnclamped(Color32 x, Color32 y, float t);

private:
    // Clamping first keeps the rounded value within 0..255, so the narrowing cast loses nothing.
    // Ties go to the even number, as 0.5 * 255 = 127.5 becomes 128, and NaN ends up as 0 through
    // RoundToInt.
    static uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f)); }
};

// Sits below Color32 because it reads that struct's members; it must stay in the header to be
// usable in constant expressions.
constexpr Color::Color(Color32 c)
    : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

}  // namespace engine
