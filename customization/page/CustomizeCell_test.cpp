// One item cell of the customise list: gender marks, the rarity frame and
// tag, and the loading mark until the item's model is in.

#include <memory>

#include <gtest/gtest.h>

#include "customization/catalogue/CustomizationItemData.h"
#include "customization/character/CharacterCustomizationModelSO.h"
#include "customization/page/UICustomizationItemData.h"
#include "engine/GameObject.h"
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
    EXPECT_FALSE(cell->loadingGO->activeSelf()) << "the model is in";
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

}  // namespace customize_cell_test
