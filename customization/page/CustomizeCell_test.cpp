// One item cell of the customise list: gender marks, the rarity frame and
// tag, and the loading mark until the item's model is in.

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "customization/catalogue/CustomizationItemData.h"
#include "customization/character/CharacterCustomizationModelSO.h"
#include "customization/page/UICustomizationItemData.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "testing/EngineFixture.h"

namespace customize_cell_test {

class CustomizeCellTest : public EngineFixture {
 protected:
  engine::GameObject* Mark(engine::GameObject* parent, const char* name) { return CreateObject(name, parent); }
};

TEST_F(CustomizeCellTest, GenderMarksRarityFramesAndTheLoadingMarkFollowTheItem) {
  engine::GameObject* go = CreateObject("Cell");
  auto* cell = go->AddComponent<UICustomizationItemData>();
  cell->womanOnly = Mark(go, "WomanOnly");
  cell->manOnly = Mark(go, "ManOnly");
  cell->commonGo = Mark(go, "Common");
  cell->premiumGo = Mark(go, "Premium");
  cell->vipGo = Mark(go, "Vip");
  cell->loadingGO = Mark(go, "Loading");
  cell->officialKitGo = Mark(go, "Kit");
  cell->tfPremium = Mark(go, "PremiumTag")->AddComponent<engine::ui::Text>();
  struct Case {
    int32_t mask;
    CustomizationItemRarity rarity;
    bool woman, man, common, premium, vip;
  };
  const Case cases[] = {
      {15, CustomizationItemRarity::common, false, false, true, false, false},   // men and women alike
      {8, CustomizationItemRarity::premium, true, false, false, true, false},    // the woman goalkeeper only
      {3, CustomizationItemRarity::vip, false, true, false, false, true},        // both men
      {6, CustomizationItemRarity::common, false, false, true, false, false},    // a man and a woman
  };
  for (const Case& c : cases) {
    CustomizationItemData item;
    item.id = 7;
    item.availableForCharacters = c.mask;
    item.rarity = c.rarity;
    item.model = std::make_shared<CharacterCustomizationModelSO>();
    cell->Setup(&item, true);
    EXPECT_EQ(cell->womanOnly->activeSelf(), c.woman) << c.mask;
    EXPECT_EQ(cell->manOnly->activeSelf(), c.man) << c.mask;
    EXPECT_EQ(cell->commonGo->activeSelf(), c.common) << c.mask;
    EXPECT_EQ(cell->premiumGo->activeSelf(), c.premium) << c.mask;
    EXPECT_EQ(cell->vipGo->activeSelf(), c.vip) << c.mask;
    StepSeconds(0.4);
    EXPECT_FALSE(cell->loadingGO->activeSelf()) << "the model is in: the icon has faded in";
  }
  EXPECT_EQ(cell->tfPremium->text(), "items_premium_tag");
  // Without its model the cell keeps its loading mark and no kit mark.
  CustomizationItemData loading;
  loading.id = 8;
  loading.availableForCharacters = 15;
  cell->Setup(&loading, true);
  EXPECT_TRUE(cell->loadingGO->activeSelf());
  EXPECT_FALSE(cell->officialKitGo->activeSelf());
}

// A cell bound while its model loads shows its spinner only after 0.85 s; a
// model that arrives sooner fades the icon in and the spinner never shows.
TEST_F(CustomizeCellTest, TheSpinnerWaitsBeforeShowingAndTheIconFadesInWhenTheModelArrives) {
  engine::GameObject* go = CreateObject("Cell");
  auto* cell = go->AddComponent<UICustomizationItemData>();
  cell->loadingGO = Mark(go, "Loading");
  cell->loadingSpinner = Mark(cell->loadingGO.get(), "Spinner")->AddComponent<engine::ui::Image>();
  cell->icon = Mark(go, "Icon")->AddComponent<engine::ui::Image>();
  CustomizationItemData item;
  item.id = 9;
  item.availableForCharacters = 15;
  struct Case {
    double arrivesAfter;
    bool spinnerSeen;
  };
  for (const Case& c : {Case{0.5, false}, Case{1.5, true}}) {
    item.model.reset();
    cell->Setup(&item, true);
    float seen = 0.0f;
    for (double t = 0.0; t < c.arrivesAfter; t += kFrame) {
      Step();
      seen = std::max(seen, cell->loadingSpinner->color().a);
    }
    EXPECT_EQ(seen > 0.0f, c.spinnerSeen) << c.arrivesAfter;
    item.model = std::make_shared<CharacterCustomizationModelSO>();
    cell->UpdateStatus("", true);
    EXPECT_TRUE(cell->loadingGO->activeSelf()) << "the icon fades in first";
    StepSeconds(0.4);
    EXPECT_FALSE(cell->loadingGO->activeSelf());
    EXPECT_FLOAT_EQ(cell->icon->color().a, 1.0f);
    EXPECT_NEAR(cell->loadingSpinner->color().a, 0.0f, 1e-3f);
  }
}

}  // namespace customize_cell_test
