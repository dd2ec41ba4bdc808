// A visual's game decorations, run when the visual is set up: the tier
// promotion's title names the tier that asked for it, and a part meant for a
// special event shows only while one runs.

#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "promotions/visuals/PromoGfx.h"
#include "promotions/visuals/ReroraPromotionsActivableByEvent.h"
#include "promotions/visuals/ReroraTierPromotionsCustomTexts.h"
#include "testing/SpecialEventsTestSupport.h"
#include "testing/promotions/PromoVisualsTestScene.h"

namespace promo_visuals_test {

TEST(TierPromotionTitle, NamesTheRequestingTierInEveryPlaceholderOrDropsThem) {
  const struct {
    int32_t tier;
    const char* shown;
  } cases[] = {{-1, "Tier  pack "}, {0, "Tier  pack "}, {4, "Tier 4 pack 4"}, {12, "Tier 12 pack 12"}};
  for (const auto& c : cases) EXPECT_EQ(ReroraTierPromotionsCustomTexts::TitleText("Tier $ pack $", c.tier), c.shown) << c.tier;
}

class PromoCustomGfxTest : public PromoVisualsScene {};

TEST_F(PromoCustomGfxTest, TheVisualSetsItsTierTitleUpWithoutATierRequested) {
  engine::GameObject* visual = CreateObject("Visual");
  auto* gfx = visual->AddComponent<PromoGfx>();
  auto* title = visual->AddComponent<ReroraTierPromotionsCustomTexts>();
  title->uiTitle.label = Add<engine::ui::Text>("Title", visual);
  title->uiTitle.key = "tier_pack_title";
  gfx->customGfx = title;
  gfx->RefreshContents();
  EXPECT_EQ(title->uiTitle.label->text(), "Tier  pack!");
}

TEST_F(PromoCustomGfxTest, AnEventPartShowsOnlyWhileASpecialEventRuns) {
  engine::GameObject* visual = CreateObject("Visual");
  auto* gfx = visual->AddComponent<PromoGfx>();
  auto* part = visual->AddComponent<ReroraPromotionsActivableByEvent>();
  part->activable = CreateObject("EventRibbon", visual);
  gfx->customGfx = part;

  gfx->RefreshContents();  // no events manager at all
  EXPECT_FALSE(part->activable->activeSelf());
  ASSERT_NE(freekick::testing::SetTestEvent("cup"), nullptr);
  gfx->RefreshContents();
  EXPECT_TRUE(part->activable->activeSelf());
  freekick::testing::SetTestEvent(std::nullopt);
  gfx->RefreshContents();
  EXPECT_FALSE(part->activable->activeSelf());
}

}  // namespace promo_visuals_test
