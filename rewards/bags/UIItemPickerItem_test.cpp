// The picker's item cell: its icon and tint come from the item's model once
// it is loaded; the picture keeps the cell's width and its own proportions.

#include "rewards/bags/UIItemPickerItem.h"

#include <gtest/gtest.h>

#include <memory>

#include "customization/catalogue/CustomizationItemData.h"
#include "customization/character/CharacterCustomizationModelSO.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "testing/EngineFixture.h"

namespace item_picker_item_test {

std::shared_ptr<engine::Sprite> NewSprite(float width, float height) {
  return engine::Sprite::Create(std::make_shared<engine::Texture2D>(static_cast<int32_t>(width), static_cast<int32_t>(height)),
                                engine::Rect{0, 0, width, height});
}

class UIItemPickerItemTest : public EngineFixture {
 protected:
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
  cell->SetIcon();
  EXPECT_FALSE(cell->iconSprite->gameObject()->activeSelf()) << "no model yet";
  EXPECT_FALSE(cell->iconTint->gameObject()->activeSelf());

  auto model = std::make_shared<CharacterCustomizationModelSO>();
  model->EquipIcon = NewSprite(40, 80);
  item.model = model;
  cell->RefreshBundleData();
  ASSERT_TRUE(cell->iconSprite->gameObject()->activeSelf());
  EXPECT_EQ(cell->iconSprite->sprite(), model->EquipIcon);
  EXPECT_FLOAT_EQ(cell->iconSprite->GetComponent<engine::ui::RectTransform>()->rect().height, 200.0f)
      << "twice as tall as wide, at the cell's width";
  EXPECT_FALSE(cell->iconTint->gameObject()->activeSelf()) << "a model without a tint";

  model->EquipIconTint = NewSprite(40, 80);
  cell->RefreshBundleData();
  EXPECT_TRUE(cell->iconTint->gameObject()->activeSelf());
  EXPECT_EQ(cell->iconTint->sprite(), model->EquipIconTint);
}

}  // namespace item_picker_item_test
