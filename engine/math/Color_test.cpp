/*
 * Checks the conversions between float and byte colours, the hex parser and the blending helpers.
 * Table cases cover rounding, clamping and malformed text, and a loop over all 256 byte values
 * proves that the round trip is lossless.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ColorTest, Color32ConversionsRound) {
    struct Case {
        float in;
        uint8_t out;
    };
    // Each input is scaled by 255 and rounded: 0.5 gives 127.5 and the tie goes to the even 128,
    // 0.003 gives 0.765 and so 1, and 0.001 gives 0.255 and so 0. Inputs outside 0..1 are clamped
    // first.
    const Case cases[] = {{0.0f, 0},     {1.0f, 255},  {0.5f, 128},   {0.2f, 51}, {0.999f, 255},
                          {0.001f, 0},   {0.003f, 1},  {-0.5f, 0},    {2.0f, 255}};
    for (const Case& c : cases) {
        Color32 c32 = Color(c.in, c.in, c.in, c.in);
        EXPECT_EQ(c.out, c32.r) << c.in;
        EXPECT_EQ(c.out, c32.a) << c.in;
    }
    Color back = Color32(255, 128, 0, 51);
    EXPECT_FLOAT_EQ(1.0f, back.r);
    EXPECT_FLOAT_EQ(128.0f / 255.0f, back.g);
    EXPECT_FLOAT_EQ(0.0f, back.b);
    EXPECT_FLOAT_EQ(0.2f, back.a);
    // Every byte survives a round trip through floats.
    for (int v = 0; v < 256; ++v) {
        Color32 original(static_cast<uint8_t>(v), 0, 0, 255);
        EXPECT_EQ(original, Color32(Color(original)));
    }
}

TEST(ColorTest, ParseHtmlString) {
    struct Case {
        const char* text;
        bool ok;
        Color32 expected;
    };
    // Short forms double each digit, so the 8 in "#F80" becomes 0x88 = 136, and the last digit of
    // "#FF80" is alpha. Five and seven digits are rejected by length; "#FF 000" has a valid length
    // and fails on the space instead.
    const Case cases[] = {
        {"#FF8000", true, {255, 128, 0, 255}},
        {"#ff8000", true, {255, 128, 0, 255}},
        {"#00FF0080", true, {0, 255, 0, 128}},
        {"#aBcDeF", true, {0xAB, 0xCD, 0xEF, 255}},
        {"FF8000", false, {}},
        {"#F80", true, {255, 136, 0, 255}},
        {"#FF80", true, {255, 255, 136, 0}},
        {"#FF800", false, {}},
        {"#FF80001", false, {}},
        {"#GG0000", false, {}},
        {"#FF 000", false, {}},
        {"", false, {}},
        {"#", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Magenta is no case's expected colour, so it shows both a missing write on success and a
        // stray write on failure.
        Color out = Color::magenta();
        EXPECT_EQ(c.ok, Color::TryParseHtmlString(c.text, out));
        if (c.ok) {
            EXPECT_EQ(c.expected, Color32(out));
        } else {
            EXPECT_TRUE(out.ExactlyEquals(Color::magenta()));
        }
    }
}

TEST(ColorTest, LerpGrayscaleAndNamedColours) {
    EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 0.5f) == Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 4.0f) == Color::white());
    // With t = 2 the blend runs past its end: 0 + 0.2 * 2 = 0.4 in every channel.
    EXPECT_TRUE(Color::LerpUnclamped(Color::clear(), Color(0.2f, 0.2f, 0.2f, 0.2f), 2.0f) ==
                Color(0.4f, 0.4f, 0.4f, 0.4f));
    // The three brightness weights add up to 1, so white keeps full brightness.
    EXPECT_NEAR(1.0f, Color::white().grayscale(), 1e-6f);
    EXPECT_NEAR(0.299f, Color::red().grayscale(), 1e-6f);
    EXPECT_EQ(1.0f, Color(0.1f, 0.2f, 0.3f).a);
    EXPECT_EQ(0.0f, Color::clear().a);
    EXPECT_EQ(Color32(255, 235, 4, 255), Color32(Color::yellow()));
    EXPECT_EQ(Color32(100, 50, 0, 255), Color32::Lerp({0, 0, 0, 255}, {200, 100, 0, 255}, 0.5f));
}

}  // namespace
}  // namespace engine
