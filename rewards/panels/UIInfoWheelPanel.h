#pragma once
// The wheel's information panel, opened by its info button: every configured
// prize of the wheel shown (not only the ten on it), then a note that bags
// won on the wheel open at once.

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine::ui {
class LayoutElement;
class RectTransform;
class Text;
}  // namespace engine::ui
class UIWheelInfoPrizeItem;

class UIInfoWheelPanel : public UIDynamic::UIDynamicPanel {
 public:
  // The background grows with the items by this much.
  static constexpr float kBackgroundExtraHeight = 320.0f;

  engine::Ref<engine::ui::Text> tfTitle;
  engine::Ref<engine::GameObject> itemsParent;
  engine::Ref<engine::ui::RectTransform> itemsParentRectTransform;
  std::vector<engine::Ref<UIWheelInfoPrizeItem>> wheelInfoPrizeList;
  // Editor data: the item copied for every prize.
  engine::Ref<UIWheelInfoPrizeItem> itemTemplate;
  engine::Ref<engine::GameObject> filler;
  engine::Ref<engine::ui::RectTransform> bagDescrContainer;
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::ui::LayoutElement> bgLayoutElement;
  bool pageInitialized = false;

  void Setup(bool freeWheel);
  void Signal_OnContinueRelease();
  void OnBackButtonAction() { Signal_OnContinueRelease(); }
  void ManageBackButton() override { OnBackButtonAction(); }
  void Hide(bool animate) override;
  void OnHide();
  void Update() override;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
};
