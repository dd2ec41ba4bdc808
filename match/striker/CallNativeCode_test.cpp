/*
 * Checks how a touch text becomes a point on a screen 1920 pixels high. The height is flipped, so
 * 300 from the top becomes 1620 from the bottom; a third part is ignored, and a missing or
 * non-numeric part gives no point.
 */
#include "match/striker/CallNativeCode.h"

#include <gtest/gtest.h>

namespace call_native_code_test {

TEST(CallNativeCodeTest, TouchTextsAreReadFromTheTop) {
  struct Case {
    const char* text;
    std::optional<engine::Vector2> at;
  } cases[] = {
      {"120.5:300", engine::Vector2{120.5f, 1620.0f}},
      {"0:0:7", engine::Vector2{0.0f, 1920.0f}},
      {"120.5", std::nullopt},
      {"x:300", std::nullopt},
      {"120:", std::nullopt},
      {"", std::nullopt},
      {"nan:3", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto at = CallNativeCode::ParseTouch(c.text, 1920.0f);
    ASSERT_EQ(at.has_value(), c.at.has_value()) << c.text;
    if (at) {
      EXPECT_FLOAT_EQ(at->x, c.at->x) << c.text;
      EXPECT_FLOAT_EQ(at->y, c.at->y) << c.text;
    }
  }
}

}  // namespace call_native_code_test
