/*
 * Pins the edge behaviour of the GameUtils helpers, with scene objects and the captured log
 * supplied by EngineFixture. Text, date and currency cases compare plain values, while the scene
 * cases build small trees and check what is left or found. Several expectations record exact rules
 * that callers may depend on, such as the hour correction in day counts and the unsigned order of
 * enum values, so a failure here can mean a change of contract.
 */
#include "core/GameUtils.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "testing/EngineFixture.h"

namespace {
// Chosen so that three orders differ: declaration gives Head, Body, Feet; signed value gives Feet,
// Body, Head; unsigned value gives Body, Head, Feet.
enum class Slot : int32_t { Head = 2, Body = 0, Feet = -1 };
}  // namespace

// The enum listings read the type registry, so without this registration they would come back
// empty.
ENGINE_REGISTER_ENUM(Slot, Head, Body, Feet);

namespace {

using platform::DateTime;
using platform::DateTimeKind;

class GameUtilsTest : public EngineFixture {};

TEST_F(GameUtilsTest, DateTextRoundTrip) {
  // The 42 seconds are there to be lost: the date read back has zero seconds.
  const DateTime date(2024, 3, 7, 0, 5, 42);
  EXPECT_EQ(GameUtils::DateTimeToDateStr(date), "2024_3_7_0_5");
  const DateTime back = GameUtils::DateStrToDateTime("2024_3_7_0_5");
  EXPECT_EQ(back, DateTime(2024, 3, 7, 0, 5, 0));
  EXPECT_EQ(back.Kind(), DateTimeKind::Unspecified);
  // Leading zeros are accepted, and the sixth and seventh parts are never parsed, so neither 99
  // nor x causes a failure.
  EXPECT_EQ(GameUtils::DateStrToDateTime("2024_03_07_00_05_99_x"), back);
  EXPECT_THROW(GameUtils::DateStrToDateTime("2024_3_7_0"), std::invalid_argument);
  EXPECT_THROW(GameUtils::DateStrToDateTime("2024_3_x_0_5"), std::invalid_argument);
  EXPECT_EQ(GameUtils::DateStrToDateTime("+2024_3_7_0_5"), back);
  // If the plus were stripped here, -3 would parse as an integer and the failure would move to the
  // date constructor with another exception type.
  EXPECT_THROW(GameUtils::DateStrToDateTime("2024_+-3_7_0_5"), std::invalid_argument);
  // Each part is a valid integer, so this error comes from building the date, not from parsing.
  EXPECT_THROW(GameUtils::DateStrToDateTime("2024_2_30_0_5"), std::out_of_range);
}

TEST_F(GameUtilsTest, DaysPassedCorrectsByTheHour) {
  struct Case {
    DateTime to;
    int32_t days;
  };
  const DateTime start(2024, 3, 1, 10, 30, 0);
  // In the first two rows less than 24 hours have passed. Hour 9 is below 10 and adds a day; 10:10
  // has the same hour as the start and adds none, though its minutes are earlier. The last row is
  // three full days and half an hour.
  const Case cases[] = {{DateTime(2024, 3, 2, 9, 50, 0), 1},
                        {DateTime(2024, 3, 2, 10, 10, 0), 0},
                        {DateTime(2024, 3, 1, 23, 0, 0), 0},
                        {DateTime(2024, 3, 4, 11, 0, 0), 3}};
  for (const Case& c : cases) EXPECT_EQ(GameUtils::ComputeDayPassed(c.to, start), c.days) << c.to.ToString();
}

TEST_F(GameUtilsTest, TimestampsByKind) {
  const DateTime utc(1970, 1, 2, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_DOUBLE_EQ(GameUtils::GetUnixTimestampFromDateTime(utc), 86400.0);
  EXPECT_DOUBLE_EQ(GameUtils::GetUnixMillisecondsTimestampFromDateTime(utc), 86400000.0);
  // Checked before the unspecified date is converted, which proves that a UTC date gives no
  // warning.
  EXPECT_EQ(log().Count(engine::LogLevel::Warning), 0u);
  const DateTime unspecified(1970, 1, 2, 0, 0, 0);
  EXPECT_DOUBLE_EQ(GameUtils::GetUnixTimestampFromDateTime(unspecified), 86400.0);
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "unknown DateTimeKind: Unspecified"), 1u);
  // Dates before the epoch give negative timestamps rather than an error.
  EXPECT_LT(GameUtils::GetUnixTimestampFromDateTime(DateTime(1969, 12, 31, 0, 0, 0, DateTimeKind::Utc)), 0.0);
}

TEST_F(GameUtilsTest, TextHelpers) {
  EXPECT_EQ(GameUtils::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
  // The hash covers the UTF-8 bytes as they stand; the accented letter counts as two bytes.
  EXPECT_EQ(GameUtils::Md5Sum("caf\xC3\xA9"), "07117fe4a1ebd544965dc19573183da2");
  EXPECT_EQ(GameUtils::GetSubstringBeforeLastOcurrenceOf("striker_12_3456", "_#"), "striker_12");
  // A lone "#" gets no special treatment, and as the name has none it stays unchanged.
  EXPECT_EQ(GameUtils::GetSubstringBeforeLastOcurrenceOf("striker_12_3456", "#"), "striker_12_3456");
  EXPECT_EQ(GameUtils::RemoveAllChars("a--b-", '-'), "ab");
  // Unescaped, the address ends in two backslashes and the chunk starts with one; all three give
  // way to a single slash.
  EXPECT_EQ(GameUtils::ConcatenateUrlChunk("http://h/a\\\\", "\\b"), "http://h/a/b");
  EXPECT_EQ(GameUtils::ConcatenateUrlChunk("", "chunk"), "chunk");
  // A leading forward slash on the chunk is not trimmed, so both slashes remain.
  EXPECT_EQ(GameUtils::ConcatenateUrlChunk("http://h/", "/x"), "http://h//x");
  EXPECT_EQ(GameUtils::ConcatenateUrlChunks("http://h", {"a", "b/", "c"}), "http://h/a/b/c");
}

TEST_F(GameUtilsTest, CurrencyCap) {
  EXPECT_EQ(GameUtils::CurrencyTrim(-5), 2000000000);
  EXPECT_EQ(GameUtils::CurrencyTrim(1999999999), 1999999999);
  EXPECT_EQ(GameUtils::CurrencyTrim(2000000000), 2000000000);
  EXPECT_EQ(GameUtils::CurrencyTrim(static_cast<uint64_t>(5000000000ull)), 2000000000);
  // The limit is exclusive: exactly the cap is not over, while one more is.
  EXPECT_FALSE(GameUtils::IsCurrencyOver(2000000000));
  EXPECT_TRUE(GameUtils::IsCurrencyOver(-1));
  EXPECT_TRUE(GameUtils::IsCurrencyOver(static_cast<uint64_t>(2000000001)));
}

TEST_F(GameUtilsTest, DestroyChildrenRecursiveDeferredAndImmediate) {
  engine::GameObject* root = CreateObject("root");
  engine::GameObject* a = CreateObject("a", root);
  CreateObject("a1", a);
  CreateObject("b", root);
  GameUtils::DestroyChildrenRecursive(root->transform(), false);
  // Deferred destruction leaves both children attached until the next Step.
  EXPECT_EQ(root->transform()->childCount(), 2);
  Step();
  EXPECT_EQ(root->transform()->childCount(), 0);

  engine::GameObject* c = CreateObject("c", root);
  CreateObject("c1", c);
  GameUtils::DestroyChildrenRecursive(root->transform(), true);
  // No Step is needed here, since immediate destruction detaches at once.
  EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(GameUtilsTest, ComponentsDepthFirstAndCanvases) {
  engine::GameObject* root = CreateObject("root");
  auto* outer = root->AddComponent<engine::ui::Canvas>();
  engine::GameObject* mid = CreateObject("mid", root);
  auto* inner = mid->AddComponent<engine::ui::Canvas>();
  engine::GameObject* leaf = CreateObject("leaf", mid);
  engine::GameObject* side = CreateObject("side", root);
  auto* sideCanvas = side->AddComponent<engine::ui::Canvas>();
  EXPECT_EQ(GameUtils::GetCanvas(leaf->transform()), inner);
  EXPECT_EQ(GameUtils::GetRootCanvas(leaf->transform()), outer);
  EXPECT_EQ(GameUtils::GetRootCanvas(CreateObject("alone")->transform()), nullptr);
  // The order matters: the whole branch under mid comes before side, and leaf adds nothing because
  // it has no canvas.
  EXPECT_EQ(GameUtils::GetAllComponentsRecursive<engine::ui::Canvas>(root->transform()),
            (std::vector<engine::ui::Canvas*>{outer, inner, sideCanvas}));
}

TEST_F(GameUtilsTest, ParticlesIncludingInactiveObjects) {
  engine::GameObject* root = CreateObject("fx");
  engine::GameObject* child = CreateObject("spark", root);
  auto* system = child->AddComponent<engine::ParticleSystem>();
  // Switched off before playing, so the test fails if inactive objects are left out of the search.
  child->SetActive(false);
  GameUtils::PlayParticles(root, true);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_TRUE(system->isPlaying());
  GameUtils::StopParticles(root);
  EXPECT_FALSE(system->isPlaying());
  GameUtils::ClearParticles(root, true);
  EXPECT_FALSE(child->activeSelf());
  EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(GameUtilsTest, EnumListingsAscendByUnsignedValue) {
  // Feet is -1, which becomes the largest value when read as unsigned and so sorts last.
  EXPECT_EQ(GameUtils::EnumToList<Slot>(), (std::vector<Slot>{Slot::Body, Slot::Head, Slot::Feet}));
  EXPECT_EQ(GameUtils::EnumToStringArray<Slot>(), (std::vector<std::string>{"Body", "Head", "Feet"}));
}

TEST_F(GameUtilsTest, CombineTexturesBlendsIntoTheTopRows) {
  // Three rows against one: the foreground lands on row 2, leaving rows 0 and 1 as they were.
  engine::Texture2D background(2, 3);
  engine::Texture2D foreground(2, 1);
  for (int x = 0; x < 2; ++x) {
    for (int y = 0; y < 3; ++y) background.SetPixel(x, y, engine::Color(0, 0, 0, 1));
  }
  foreground.SetPixel(0, 0, engine::Color(1, 1, 1, 1));
  // Half alpha over black gives red 0 + (1 - 0) * 0.5 = 0.5, the value expected below.
  foreground.SetPixel(1, 0, engine::Color(1, 0, 0, 0.5f));
  GameUtils::CombineTextures(&background, &foreground, true, 0, 0);
  EXPECT_EQ(background.GetPixel(0, 2).r, 1.0f);
  EXPECT_NEAR(background.GetPixel(1, 2).r, 0.5f, 1.0f / 255);  // 8-bit channels
  EXPECT_EQ(background.GetPixel(0, 1).r, 0.0f);
}

}  // namespace
