// One item cell of the customise list: gender marks, the rarity frame and
// tag, and the loading mark until the item's model is in.

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "customization/catalogue/CatalogueTestSupport.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/character/CharacterCustomizationModelSO.h"
#include "customization/page/UICustomizationItemData.h"
#include "engine/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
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

// A model that draws its icon from a texture and a mask: the cell draws it
// into its own texture on each refresh, keeps that texture while the size
// holds, makes another for another size, and lets it go when freed.
TEST_F(CustomizeCellTest, ADrawnIconKeepsItsTextureWhileTheSizeHoldsAndIsFreedOnRequest) {
  engine::GameObject* go = CreateObject("Cell");
  auto* cell = go->AddComponent<UICustomizationItemData>();
  cell->icon = Mark(go, "Icon")->AddComponent<engine::ui::Image>();
  cell->rawIcon = Mark(go, "RawIcon")->AddComponent<engine::ui::RawImage>();
  cell->bg = go->AddComponent<engine::ui::Image>();
  auto drawn = [](int32_t width, int32_t height) {
    auto model = std::make_shared<CharacterCustomizationModelSO>();
    model->blitIcon = true;
    model->EquipIconTexture = std::make_shared<engine::Texture2D>(width, height);
    model->EquipIconMask = std::make_shared<engine::Texture2D>(width, height);
    model->EquipIconBlitMaterial = engine::Material::Create("Hidden/Tint");
    model->EquipIconTintColor = engine::Color{0.2f, 0.4f, 0.6f, 1.0f};
    return model;
  };
  CustomizationItemData first, second, wide;
  first.id = 11;
  second.id = 12;
  wide.id = 13;
  first.model = drawn(64, 64);
  second.model = drawn(64, 64);
  wide.model = drawn(128, 64);

  cell->Setup(&first, false);
  EXPECT_TRUE(cell->rawIcon->gameObject()->activeSelf());
  EXPECT_FALSE(cell->icon->gameObject()->activeSelf());
  const std::shared_ptr<engine::Texture> texture = cell->rawIcon->texture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 64);
  EXPECT_TRUE(std::static_pointer_cast<engine::RenderTexture>(texture)->IsCreated());
  EXPECT_EQ(cell->bg->color(), first.model->EquipIconTintColor);
  const size_t draws = engine::Graphics::records().size();
  ASSERT_GT(draws, 0u);

  cell->Setup(&second, false);
  EXPECT_EQ(cell->rawIcon->texture(), texture) << "the same size draws into the same texture";
  EXPECT_GT(engine::Graphics::records().size(), draws) << "each refresh draws the icon again";

  cell->Setup(&wide, false);
  ASSERT_NE(cell->rawIcon->texture(), nullptr);
  EXPECT_NE(cell->rawIcon->texture(), texture);
  EXPECT_EQ(cell->rawIcon->texture()->width(), 128);
  EXPECT_FALSE(std::static_pointer_cast<engine::RenderTexture>(texture)->IsCreated()) << "the old one was released";

  cell->FreeRenderTexture();
  EXPECT_EQ(cell->rawIcon->texture(), nullptr);
  cell->FreeRenderTexture();  // nothing left to free

  // A sprite icon takes over from a drawn one.
  CustomizationItemData sprite;
  sprite.id = 14;
  sprite.model = std::make_shared<CharacterCustomizationModelSO>();
  sprite.model->EquipIcon = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  cell->Setup(&sprite, false);
  EXPECT_TRUE(cell->icon->gameObject()->activeSelf());
  EXPECT_FALSE(cell->rawIcon->gameObject()->activeSelf());
}

// The catalogue makes new records of every item at each session start: a
// cell kept across it reads the new record, and nothing once its item is gone.
TEST_F(CustomizeCellTest, ACellKeptAcrossANewSessionReadsTheNewRecordOrNone) {
  auto* catalogue = CreateWith<CharacterCustomizationManager>("catalogue");
  catalogue_test::Rows rows;
  rows.Item(7, "shirt_red", 0, 0, CustomizationItemRarity::common);
  rows.HandTo(*catalogue);
  engine::GameObject* go = CreateObject("Cell");
  auto* cell = go->AddComponent<UICustomizationItemData>();
  cell->commonGo = Mark(go, "Common");
  cell->premiumGo = Mark(go, "Premium");
  cell->womanOnly = Mark(go, "WomanOnly");
  cell->Setup(catalogue->GetCustomizationItem(7), true);
  ASSERT_TRUE(cell->commonGo->activeSelf());

  catalogue_test::Rows next;
  next.Item(7, "shirt_red", 0, 0, CustomizationItemRarity::premium, 8);
  next.HandTo(*catalogue);
  ASSERT_EQ(cell->GetCustomizationItemData(), catalogue->GetCustomizationItem(7));
  EXPECT_EQ(cell->GetCustomizationItemData()->availableForCharacters, 8);
  cell->UpdateStatus("", false);
  EXPECT_TRUE(cell->womanOnly->activeSelf()) << "the new record's characters";

  catalogue_test::Rows without;
  without.Item(8, "shirt_blue");
  without.HandTo(*catalogue);
  EXPECT_EQ(cell->GetCustomizationItemData(), nullptr);
  cell->UpdateStatus("", false);
  cell->Signal_OnPressed();
}

}  // namespace customize_cell_test
