// Rich-text labels: tags, automatic sizing in their box, bounds, and the
// curve that bends their glyphs.
#include "engine/render/RichTextLabel.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/CurvedText.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

class RichTextLabelTest : public EngineFixture {
 protected:
  RichTextLabel* Make(std::string text) {
    auto* label = CreateObject("Label")->AddComponent<RichTextLabel>();
    label->text = std::move(text);
    return label;
  }
};

TEST_F(RichTextLabelTest, CountTablesStepUpWithTheCharacterCount) {
  const std::vector<CountedValue> table{{4, 0.1f}, {8, 0.2f}, {12, 0.3f}};
  struct Case {
    int32_t count;
    float expected;
  };
  for (const Case& c : {Case{0, -1.0f}, Case{3, -1.0f}, Case{4, 0.1f}, Case{7, 0.1f}, Case{8, 0.2f}, Case{30, 0.3f}}) {
    EXPECT_FLOAT_EQ(ValueForCount(table, c.count, -1.0f), c.expected) << c.count;
  }
  EXPECT_FLOAT_EQ(ValueForCount({}, 5, 2.0f), 2.0f);
}

TEST_F(RichTextLabelTest, TagsColourAndSizeTheirGlyphs) {
  RichTextLabel* label = Make("<color=#FF0000>A</color><size=20>B</size>C");
  label->fontSize = 40;
  ASSERT_EQ(label->glyphs().size(), 3u);
  EXPECT_EQ(label->glyphColors()[0], (Color{1, 0, 0, 1}));
  EXPECT_EQ(label->glyphColors()[1], Color::white());
  EXPECT_EQ(label->glyphs()[1].size, 20);
  EXPECT_EQ(label->glyphs()[2].size, 40);
  label->richText = false;
  EXPECT_GT(label->glyphs().size(), 3u);  // the tags are drawn as text
}

TEST_F(RichTextLabelTest, AutomaticSizingFitsTheBoxBetweenItsBounds) {
  RichTextLabel* label = Make("RONALDINHO");
  label->fontSizeMin = 10;
  label->fontSizeMax = 60;
  label->enableAutoSizing = true;
  label->size = {1000.0f, 50.0f};
  EXPECT_FLOAT_EQ(label->fontSizeUsed(), 60.0f);  // roomy: the largest
  const float wide = label->localBounds().size().x;
  label->size = {wide / 2.0f, 50.0f};
  const float fitted = label->fontSizeUsed();
  EXPECT_LT(fitted, 60.0f);
  EXPECT_GT(fitted, 10.0f);
  EXPECT_LE(label->localBounds().size().x, wide / 2.0f + 1e-3f);
  label->size = {0.01f, 50.0f};
  EXPECT_FLOAT_EQ(label->fontSizeUsed(), 10.0f);  // never below the minimum
  label->enableAutoSizing = false;
  label->fontSize = 25;
  EXPECT_FLOAT_EQ(label->fontSizeUsed(), 25.0f);
}

TEST_F(RichTextLabelTest, BoundsFollowTheObjectAndAnEmptyTextHasNone) {
  RichTextLabel* label = Make("");
  EXPECT_EQ(label->bounds().size(), Vector3::zero());
  label->text = "10";
  const Vector3 local = label->localBounds().size();
  EXPECT_GT(local.x, 0.0f);
  label->transform()->SetLocalScale({2, 2, 2});
  label->transform()->SetLocalPosition({5, 0, 0});
  EXPECT_FLOAT_EQ(label->bounds().size().x, local.x * 2);
  EXPECT_NEAR(label->bounds().center.x, 5.0f + label->localBounds().center.x * 2, 1e-4f);
}

TEST_F(RichTextLabelTest, ACurveLiftsEachGlyphByItsPlaceAcrossTheText) {
  RichTextLabel* label = Make("OOOOO");
  auto* curve = label->gameObject()->AddComponent<CurvedText>();
  const std::vector<Vector3> flat = label->vertices();
  // An arch: 0 at both edges, 1 in the middle; scaled by the row for five characters.
  AnimationCurve arch({Keyframe{0, 0, 0, 0}, Keyframe{0.5f, 1, 0, 0}, Keyframe{1, 0, 0, 0}});
  curve->Setup(arch, {{1, 1.0f}, {5, 3.0f}, {9, 5.0f}});
  curve->CurveText();
  const std::vector<Vector3>& bent = label->vertices();
  ASSERT_EQ(bent.size(), flat.size());
  const auto lift = [&](size_t glyph) {
    return (bent[glyph * 4].y + bent[glyph * 4 + 3].y - flat[glyph * 4].y - flat[glyph * 4 + 3].y) / 2;
  };
  EXPECT_NEAR(lift(2), 3.0f, 1e-3f);  // the middle glyph sits at the top of the arch
  EXPECT_GT(lift(1), lift(0));
  EXPECT_NEAR(lift(1), lift(3), 1e-3f);
  // Glyphs left of the top lean up to the right.
  EXPECT_GT(bent[3].y, bent[0].y);
  // The bend stays until the text changes, then the layout is flat again.
  EXPECT_NEAR(label->vertices()[8].y - flat[8].y, 3.0f, 0.5f);
  label->text = "ABCDEF";
  EXPECT_FLOAT_EQ(label->vertices()[0].y, label->vertices()[4].y);
}

}  // namespace
}  // namespace engine
