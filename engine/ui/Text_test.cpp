/*
 * Checks the text layout against glyph sizes simple enough to work out by hand. Each test builds a
 * Text on an 800 by 600 canvas, changes it through its setters and reads the result from
 * preferredWidth(), cachedTextGenerator() or the font. Reading the generator after a setter or a
 * resize also checks that the cached layout does not go stale. The expected numbers rest on the
 * glyph widths given in the first test, mostly at size 20.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace {

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::testsupport;

class TextTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // No event system is made, as these tests send no pointer input.
    canvas_ = MakeCanvas(800, 600, false);
  }
  // At the default size 20 an 'a' is 10 px wide, which keeps the sums below easy.
  Text* MakeText(const std::string& s, float w, float h, int32_t size = 20) {
    auto* t = MakeWith<Text>("Text", canvas_.go, 0, 0, w, h);
    // MakeWith puts the pivot at the bottom-left corner. Centring it makes the layout's
    // coordinates run from minus half to plus half of the size.
    t->rectTransform()->SetPivot(Vector2{0.5f, 0.5f});
    t->SetFontSize(size);
    t->SetText(s);
    return t;
  }
  TestCanvas canvas_;
};

TEST_F(TextTest, GlyphAdvancesAreDeterministicPerSizeAndStyle) {
  auto font = Font::Default();
  // H 0.65 em, e and o 0.5 em, l 0.25 em; whole pixels.
  EXPECT_EQ(font->Advance(U'H', 20, FontStyle::Normal), 13.0f);
  EXPECT_EQ(font->Advance(U'l', 20, FontStyle::Normal), 5.0f);
  // Bold makes a glyph one pixel wider, while italic keeps the normal width.
  EXPECT_EQ(font->Advance(U'H', 20, FontStyle::Bold), 14.0f);
  EXPECT_EQ(font->Advance(U'H', 20, FontStyle::Italic), 13.0f);
  Text* t = MakeText("Hello", 500, 100);
  EXPECT_FLOAT_EQ(t->preferredWidth(), 13 + 10 + 5 + 5 + 10);
  t->SetFontStyle(FontStyle::Bold);
  // Five letters, one more pixel each: 43 px becomes 48. The change of style must also drop the
  // cached width from the line above.
  EXPECT_FLOAT_EQ(t->preferredWidth(), 14 + 11 + 6 + 6 + 11);
  EXPECT_FLOAT_EQ(t->preferredHeight(), font->LineHeight(20));
}

TEST_F(TextTest, FourVerticesPerVisibleCharacterAndRequestedGlyphsAreRecorded) {
  Text* t = MakeText("Hi there", 500, 100);
  const auto& gen = t->cachedTextGenerator();
  // Eight characters, but the space draws nothing: 7 visible, times 4 vertices gives 28.
  EXPECT_EQ(gen.characterCountVisible(), 7);
  EXPECT_EQ(gen.vertexPositions().size(), 28u);
  EXPECT_EQ(t->GenerateMesh().size(), 28u);

  auto font = t->font();
  EXPECT_TRUE(font->HasCharacterInTexture(U'H', 20, FontStyle::Normal));
  // Glyphs are recorded per size, so laying out at 20 says nothing about 21.
  EXPECT_FALSE(font->HasCharacterInTexture(U'H', 21, FontStyle::Normal));
  CharacterInfo info;
  EXPECT_TRUE(font->GetCharacterInfo(U'e', info, 20, FontStyle::Normal));
  EXPECT_EQ(info.advance, 10.0f);
  // 'z' is not in the laid-out string, so it is unknown until it is requested by hand.
  EXPECT_FALSE(font->GetCharacterInfo(U'z', info, 20, FontStyle::Normal));
  font->RequestCharactersInTexture("z", 20);
  EXPECT_TRUE(font->GetCharacterInfo(U'z', info, 20, FontStyle::Normal));
}

TEST_F(TextTest, RichTextTagsStyleRunsAndUnknownTagsStayLiteral) {
  // The four visible characters start at vertices 0, 4, 8 and 12. Corner 1 lies above corner 0 and
  // corner 2 is opposite it, so differences between them give a glyph's width and height.
  Text* t = MakeText("<b>H</b>H<color=#FF0000>x</color><size=40>y</size>", 500, 100);
  const auto& g = t->cachedTextGenerator();
  ASSERT_EQ(g.characterCountVisible(), 4);
  const auto& p = g.vertexPositions();
  EXPECT_FLOAT_EQ(p[2].x - p[0].x, 14.0f);  // bold H
  EXPECT_FLOAT_EQ(p[6].x - p[4].x, 13.0f);  // plain H
  EXPECT_EQ(g.vertexColors()[8], Color::red());
  EXPECT_EQ(g.vertexColors()[0], Color::white());
  const auto font = t->font();
  EXPECT_FLOAT_EQ(p[13].y - p[12].y, font->LineHeight(40));  // y at size 40
  // The tallest run sets the height of the whole line.
  EXPECT_FLOAT_EQ(g.lines()[0].height, font->LineHeight(40));

  t->SetText("<u>a</u>");
  // The unknown tag is drawn as text: 3 + 1 + 4 = 8 characters.
  EXPECT_EQ(t->cachedTextGenerator().characterCountVisible(), 8);
  t->SetText("<b>a");  // unclosed: still bold to the end
  EXPECT_EQ(t->cachedTextGenerator().characterCountVisible(), 1);
  t->SetSupportRichText(false);
  t->SetText("<b>a</b>");
  EXPECT_EQ(t->cachedTextGenerator().characterCountVisible(), 8);
}

TEST_F(TextTest, WrapsAtWordsAndTruncatesWholeLines) {
  const float line = Font::Default()->LineHeight(20);
  // "aaaa" = 40 px, space = 5 px.
  Text* t = MakeText("aaaa aaaa aaaa", 100, line * 3);
  EXPECT_EQ(t->cachedTextGenerator().lineCount(), 2);
  EXPECT_EQ(t->cachedTextGenerator().lines()[1].startCharIdx, 10);

  t->rectTransform()->SetSizeDelta(Vector2{100, line * 1.5f});
  EXPECT_EQ(t->cachedTextGenerator().lineCount(), 1);
  // One whole line fits in 1.5, and its two words have 8 letters; the space is not counted.
  EXPECT_EQ(t->cachedTextGenerator().characterCountVisible(), 8);

  t->SetVerticalOverflow(VerticalWrapMode::Overflow);
  EXPECT_EQ(t->cachedTextGenerator().characterCountVisible(), 12);

  t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  EXPECT_EQ(t->cachedTextGenerator().lineCount(), 1);
  t->SetText("first\nsecond");
  EXPECT_EQ(t->cachedTextGenerator().lineCount(), 2);

  // Too short even for one line: nothing shows.
  t->SetVerticalOverflow(VerticalWrapMode::Truncate);
  t->rectTransform()->SetSizeDelta(Vector2{100, line - 1});
  EXPECT_EQ(t->cachedTextGenerator().characterCountVisible(), 0);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
  Text* t = MakeText("aaaaaaaaaa", 100, 100);
  // Without wrapping the ten letters stay on one line, so the width decides the size.
  t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  t->SetResizeTextForBestFit(true);
  t->SetResizeTextMinSize(10);
  t->SetResizeTextMaxSize(40);
  // Ten 'a' are 10 * round(s / 2) px: 100 at 20, 110 at 21.
  EXPECT_EQ(t->fontSizeUsedForBestFit(), 20);
  t->SetText("aa");
  // Two letters are just 40 px wide at size 40, so the maximum is the limit here, not the
  // rectangle.
  EXPECT_EQ(t->fontSizeUsedForBestFit(), 40);
  t->SetText(std::string(100, 'a'));
  EXPECT_EQ(t->fontSizeUsedForBestFit(), 10);  // never below the minimum
}

TEST_F(TextTest, AlignmentPlacesLinesInTheRect) {
  Text* t = MakeText("aaaa", 100, 100);
  // Four letters are 40 px wide, so centred they span -20 to 20, and the single line reaches half
  // its height above the middle.
  t->SetAlignment(TextAnchor::MiddleCenter);
  const float line = t->font()->LineHeight(20);
  const Rect e = t->cachedTextGenerator().rectExtents();
  // The rect is centred on its pivot: x from -50 to 50.
  EXPECT_FLOAT_EQ(e.xMin(), -20.0f);
  EXPECT_FLOAT_EQ(e.xMax(), 20.0f);
  EXPECT_FLOAT_EQ(e.yMax(), line / 2);
  t->SetAlignment(TextAnchor::LowerRight);
  const Rect r = t->cachedTextGenerator().rectExtents();
  EXPECT_FLOAT_EQ(r.xMax(), 50.0f);
  EXPECT_FLOAT_EQ(r.yMin(), -50.0f);
}

TEST_F(TextTest, InvalidUtf8BecomesReplacementCharacters) {
  // 0xC3 opens a two-byte sequence, but '(' cannot continue it: the lone byte becomes U+FFFD and
  // '(' is kept. The last three bytes are a valid sequence for U+20AC.
  const std::u32string s = DecodeUtf8("a\xC3(b\xE2\x82\xAC");
  EXPECT_EQ(s, (std::u32string{U'a', 0xFFFD, U'(', U'b', 0x20AC}));
}

}  // namespace
