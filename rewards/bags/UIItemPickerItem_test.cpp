// The picker's item cell: its icon and tint come from the item's model once
// it is loaded; the picture keeps the cell's width and its own proportions.

#include "rewards/bags/UIItemPickerItem.h"

#include <gtest/gtest.h>

#include <memory>

#include "customization/catalogue/CustomizationItemData.h"
#include "customization/character/CharacterCustomizationModelSO.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "testing/EngineFixture.h"

namespace item_picker_item_test {

// The sprite's rect covers its whole texture, so the width and height given here are the
// proportions SetIcon works from.
std::shared_ptr<engine::Sprite> NewSprite(float width, float height) {
  return engine::Sprite::Create(std::make_shared<engine::Texture2D>(static_cast<int32_t>(width), static_cast<int32_t>(height)),
                                engine::Rect{0, 0, width, height});
}

// Gives each test a cell with an icon and a tint image. The other references stay empty, so
// SetIcon also runs through its checks for absent parts.
class UIItemPickerItemTest : public EngineFixture {
 protected:
  // Adds a child image under the cell, switched off at first, so finding it active later shows
  // that SetIcon turned it on.
  engine::ui::Image* Part(const char* name, engine::Vector2 size) {
    engine::GameObject* go = CreateObject(name, cell->gameObject());
    go->AddComponent<engine::ui::RectTransform>()->SetSizeDelta(size);
    go->SetActive(false);
    return go->AddComponent<engine::ui::Image>();
  }
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject* go = CreateObject("Cell");
    go->AddComponent<engine::ui::RectTransform>();
    cell = go->AddComponent<UIItemPickerItem>();
    cell->iconSprite = Part("Icon", {100, 100});
    cell->iconTint = Part("Tint", {100, 100});
  }
  UIItemPickerItem* cell = nullptr;
};

TEST_F(UIItemPickerItemTest, TheModelsIconAndTintShowOnceTheModelIsLoaded) {
  CustomizationItemData item;
  item.id = 101;
  cell->itemData = &item;
  // Calling SetIcon directly leaves out the ownership and badge steps of SetupById.
  cell->SetIcon();
  EXPECT_FALSE(cell->iconSprite->gameObject()->activeSelf()) << "no model yet";
  EXPECT_FALSE(cell->iconTint->gameObject()->activeSelf());

  auto model = std::make_shared<CharacterCustomizationModelSO>();
  model->EquipIcon = NewSprite(40, 80);
  item.model = model;
  // The record is the same one as before; only its model has been filled in, which is the case
  // RefreshBundleData serves.
  cell->RefreshBundleData();
  ASSERT_TRUE(cell->iconSprite->gameObject()->activeSelf());
  EXPECT_EQ(cell->iconSprite->sprite(), model->EquipIcon);
  // 100 * 80 / 40 = 200: the width from Part stays and the height is worked out from the sprite.
  EXPECT_FLOAT_EQ(cell->iconSprite->GetComponent<engine::ui::RectTransform>()->rect().height, 200.0f)
      << "twice as tall as wide, at the cell's width";
  EXPECT_FALSE(cell->iconTint->gameObject()->activeSelf()) << "a model without a tint";

  model->EquipIconTint = NewSprite(40, 80);
  // The same model object now has a tint, so a second refresh has to pick it up without a new
  // record.
  cell->RefreshBundleData();
  EXPECT_TRUE(cell->iconTint->gameObject()->activeSelf());
  EXPECT_EQ(cell->iconTint->sprite(), model->EquipIconTint);
}

// A model whose icon is drawn: the cell draws it into a texture of its own,
// shown at the cell's width in the texture's proportions, and lets it go
// before the cell is destroyed.
TEST_F(UIItemPickerItemTest, ADrawnIconIsTheCellsOwnTextureUntilTheCellGoes) {
  // The fixture has no raw image, and without one SetIcon would not take the drawing branch.
  engine::GameObject* go = CreateObject("Drawn", cell->gameObject());
  go->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({100, 100});
  cell->iconTexture = go->AddComponent<engine::ui::RawImage>();
  auto model = std::make_shared<CharacterCustomizationModelSO>();
  // The flag, both textures and the material are all conditions of the drawing branch; leaving one
  // out would leave renderTexture null.
  model->blitIcon = true;
  model->EquipIconTexture = std::make_shared<engine::Texture2D>(64, 32);
  model->EquipIconMask = std::make_shared<engine::Texture2D>(64, 32);
  model->EquipIconBlitMaterial = engine::Material::Create();
  CustomizationItemData item;
  item.id = 102;
  item.model = model;
  cell->itemData = &item;
  cell->SetIcon();
  // Only one of the two icon images may show, so drawing the icon keeps the sprite image off.
  EXPECT_FALSE(cell->iconSprite->gameObject()->activeSelf());
  ASSERT_TRUE(cell->iconTexture->gameObject()->activeSelf());
  ASSERT_NE(cell->renderTexture, nullptr);
  EXPECT_EQ(cell->iconTexture->texture(), cell->renderTexture);
  // The drawing has the size of EquipIconTexture, 64 by 32.
  EXPECT_EQ(cell->renderTexture->width(), 64);
  EXPECT_EQ(cell->renderTexture->height(), 32);
  // 100 * 32 / 64 = 50, the wide counterpart of the tall sprite in the test above.
  EXPECT_FLOAT_EQ(cell->iconTexture->GetComponent<engine::ui::RectTransform>()->rect().height, 50.0f);
  // Called by hand so that the cell is still there to be inspected: both the cell and the image
  // must have let go of the texture.
  cell->OnWillDestroy();
  EXPECT_EQ(cell->renderTexture, nullptr);
  EXPECT_EQ(cell->iconTexture->texture(), nullptr);
}

}  // namespace item_picker_item_test
