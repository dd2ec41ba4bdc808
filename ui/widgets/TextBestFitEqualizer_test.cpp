/*
 * Checks the equalizer on real laid-out texts, then the frame-by-frame glyph caching of
 * ForcedCacheFont. FittedText builds texts whose best fit lands on a chosen size, so each test can
 * state which sizes differ before it steps a frame.
 */
#include "ui/widgets/TextBestFitEqualizer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"
#include "ui/widgets/ForcedCacheFont.h"

namespace {

class BestFitTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas_ = engine::ui::testsupport::MakeCanvas(1200, 600);
  }
  // A best-fit text whose chosen size is `size` below a greatest size of 40:
  // the lowest one-line box where best fit picks it.
  engine::ui::Text* FittedText(const std::string& name, int32_t size) {
    auto* text = engine::ui::testsupport::MakeWith<engine::ui::Text>(name, canvas_.go, 0, 0, 1100, 10);
    text->SetText("OFFICIAL KIT OF THE SEASON");
    text->SetHorizontalOverflow(engine::ui::HorizontalWrapMode::Overflow);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(10);
    text->SetResizeTextMaxSize(40);
    auto* rect = text->rectTransform();
    // The box grows by half a unit until best fit reaches the wanted size; the bound of 100 ends
    // the search when it never does.
    for (float h = 10.0f; h < 100.0f && text->fontSizeUsedForBestFit() < size; h += 0.5f) {
      rect->SetSizeDelta(engine::Vector2{1100.0f, h});
    }
    // Catches a fit that stopped short or jumped past the size, before the test builds on it.
    EXPECT_EQ(text->fontSizeUsedForBestFit(), size) << name;
    return text;
  }
  engine::ui::testsupport::TestCanvas canvas_;
};

// Sizes 30, 28 and 28 differ, so the pass lowers all three greatest sizes from 40 to 28.
TEST_F(BestFitTest, TheGreatestSizesComeDownToTheSmallestUsed) {
  engine::ui::Text* a = FittedText("A", 30);
  engine::ui::Text* b = FittedText("B", 28);
  engine::ui::Text* c = FittedText("C", 28);
  auto* plain = engine::ui::testsupport::MakeWith<engine::ui::Text>("Plain", canvas_.go, 0, 0, 300, 60);
  plain->SetResizeTextMaxSize(29);  // not best fit, one above: kept
  auto* equalizer = CreateWith<TextBestFitEqualizer>("Banner");
  equalizer->allTexts = {a, b, c, plain};
  equalizer->bestFitMaxSize = 40;
  equalizer->RequestEqualize();
  EXPECT_EQ(a->resizeTextMaxSize(), 40);  // at the end of the frame
  Step();
  EXPECT_EQ(a->resizeTextMaxSize(), 28);
  EXPECT_EQ(b->resizeTextMaxSize(), 28);
  EXPECT_EQ(c->resizeTextMaxSize(), 28);
  EXPECT_EQ(plain->resizeTextMaxSize(), 29);
  equalizer->RequestReset();
  EXPECT_EQ(a->resizeTextMaxSize(), 40);
  // The reset touches best-fit texts only, so the plain one is not raised to 40.
  EXPECT_EQ(plain->resizeTextMaxSize(), 29);
}

// Two ways to change nothing: sizes that already agree, and a request withdrawn before the routine
// sees it.
TEST_F(BestFitTest, EqualSizesAndWithdrawnRequestsChangeNothing) {
  engine::ui::Text* a = FittedText("A", 28);
  engine::ui::Text* b = FittedText("B", 28);
  auto* equalizer = CreateWith<TextBestFitEqualizer>("Banner");
  equalizer->allTexts = {a, b};
  equalizer->RequestEqualize();
  Step();
  // Both texts use 28, so Equalize returns early and the greatest size stays 40, not 28.
  EXPECT_EQ(a->resizeTextMaxSize(), 40);
  // A lower box makes B's size differ from A's, so only the withdrawal can keep A at 40 in the
  // second half.
  b->rectTransform()->SetSizeDelta(engine::Vector2{1100.0f, 20.0f});
  equalizer->RequestEqualize();
  equalizer->RequestReset();
  Step();
  EXPECT_EQ(a->resizeTextMaxSize(), 40);
}

TEST_F(BestFitTest, CachedFontsGetTheCommonCharactersACharacterAFrame) {
  // The frame counts below rest on this length: one frame for the first character, then enough for
  // the other 94.
  EXPECT_EQ(std::string(ForcedCacheFont::kPrecacheFontGlyphsString).size(), 95u);
  auto font = std::make_shared<engine::ui::Font>("Headline");
  auto* cache = CreateObject("Fonts")->AddComponent<ForcedCacheFont>();
  cache->cacheFonts = {ForcedCacheFont::CacheFont{font, 32, engine::ui::FontStyle::Bold}};
  Step();
  EXPECT_TRUE(font->HasCharacterInTexture(U'a', 32, engine::ui::FontStyle::Bold));
  // After a single frame only the first character is in; 'b' shows that the rest were not cached
  // in one go.
  EXPECT_FALSE(font->HasCharacterInTexture(U'b', 32, engine::ui::FontStyle::Bold));
  StepFrames(95);
  for (char32_t c : {U'Z', U'9', U'\\', U'"', U'/'}) {
    EXPECT_TRUE(font->HasCharacterInTexture(c, 32, engine::ui::FontStyle::Bold)) << static_cast<int>(c);
  }
  EXPECT_EQ(font->textureCharacterCount(), 94u);  // the space draws nothing and takes no glyph
  // Glyphs are held per size and style, so caching at 32 bold brings nothing at 14 normal.
  EXPECT_FALSE(font->HasCharacterInTexture(U'a', 14, engine::ui::FontStyle::Normal));
}

}  // namespace
