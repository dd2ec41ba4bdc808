/*
 * Feeds JSON texts to the plugin layer and compares the notches read back, including their order.
 * The fixture's restart shows that the reported state does not outlive the engine.
 */
#include "presentation/quality/NotchUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/PluginsUtils.h"
#include "testing/EngineFixture.h"

namespace {

using P = NotchUtils::NotchPosition;

class NotchUtilsTest : public EngineFixture {};

struct NotchCase {
  std::string json;
  std::vector<std::pair<P, int32_t>> expected;
};

TEST_F(NotchUtilsTest, KeepsKnownPositionsWithPositiveHeights) {
  // A height of "0" parses but is not positive, so it is dropped. "99999999999" does not fit a
  // 32-bit height and must be dropped too, not wrapped to some other number.
  const std::vector<NotchCase> cases = {
      {R"({"top":80,"left":"0"})", {{P::Top, 80}}},
      // Names in any case; heights given as text count; order as reported.
      {R"({"BOTTOM":"34","Right":12,"lEfT":" 7 "})", {{P::Bottom, 34}, {P::Right, 12}, {P::Left, 7}}},
      // Unknown names, "none", fractions, negatives and non-numbers are dropped.
      {R"({"middle":50,"none":50,"top":12.5,"bottom":-3,"left":"tall","right":true})", {}},
      {R"({"top":"+-5","bottom":"99999999999"})", {}},
      {"[80]", {}},
      {"80", {}},
      {"not json", {}},
      {"", {}},
  };
  for (const NotchCase& c : cases) {
    PluginsUtils::SetNotchesData(c.json);
    std::vector<std::pair<P, int32_t>> got;
    for (const NotchUtils::NotchData& n : NotchUtils::GetNotchesData()) {
      // The width keeps its default because the parser never sets it.
      EXPECT_EQ(n.width, 0) << c.json;
      got.emplace_back(n.position, n.height);
    }
    EXPECT_EQ(got, c.expected) << c.json;
  }
}

TEST_F(NotchUtilsTest, ActiveFlagComesFromTheDeviceAndResetsWithTheEngine) {
  EXPECT_FALSE(NotchUtils::IsNotchActive());
  EXPECT_TRUE(NotchUtils::GetNotchesData().empty());
  PluginsUtils::SetNotchActive(true);
  PluginsUtils::SetNotchesData(R"({"top":80})");
  EXPECT_TRUE(NotchUtils::IsNotchActive());
  // Both the flag and the notch text were set above, so the empty results below come from the
  // reset.
  Restart();
  EXPECT_FALSE(NotchUtils::IsNotchActive());
  EXPECT_TRUE(NotchUtils::GetNotchesData().empty());
}

}  // namespace
