#pragma once
// The reward picker's cell for a character item: its keeper-only and
// striker-only badges, its rarity, whether the player owns it, and its icon
// once the item's model is in memory.

#include <memory>

#include "customization/catalogue/CustomizationItemById.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "customization/panels/UIGenericItem.h"

namespace engine::ui {
class Image;
class RawImage;
class RectTransform;
class Text;
}  // namespace engine::ui
class CustomizationItemData;
namespace engine {
class RenderTexture;
}  // namespace engine

class UIItemPickerItem : public UIGenericItem {
 public:
  engine::Ref<engine::ui::RawImage> iconTexture;
  engine::Ref<engine::ui::Image> iconSprite;
  engine::Ref<engine::ui::Image> iconTint;
  engine::Ref<engine::GameObject> onlyGoalkeeper, onlyStriker;
  engine::Ref<engine::ui::RectTransform> rarity;
  engine::Ref<engine::GameObject> itemUse;
  engine::Ref<engine::GameObject> owned;
  engine::Ref<engine::ui::Text> ownedTf;
  engine::Ref<engine::GameObject> selectedFeedback;

  // By id: the catalogue makes new records at each session start.
  CustomizationItemById itemData;
  // The drawn icon of a blitIcon model; the cell's own, released before it goes.
  std::shared_ptr<engine::RenderTexture> renderTexture;

  void SetupById(int32_t id, bool selected, int32_t rewardAmount) override;
  void SetSelectFeedback(bool val) override;
  std::string GetWantedNextPage() const override { return "kits"; }
  int32_t GetWantedNextItem() const override { return itemId; }
  void RefreshBundleData() override { SetIcon(); }
  void OnWillDestroy() override;

  void SetupStatus();
  void SetIcon();
  void Signal_OnItemClicked() { TriggerItemClicked(); }

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
