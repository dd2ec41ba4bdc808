#pragma once
// The popup "WclTopContributorsPopup": the top contributors of the player's
// own country (whichever country row was tapped), asked for when it shows,
// with the player's own row pinned at an edge while it is scrolled away.

#include <cstdint>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/panels/UIScenePanel.h"
#include "ui/shell/UIPopupWatch.h"
#include "ui/widgets/SScrollerItemFocus.h"

namespace engine {
class Animator;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine
class LocalizedText;
class UIPopup;
class WclTopContributorItem;

class WclTopContributorsPopup : public UIScenePanel {
 public:
  static constexpr const char* kPopupName = "WclTopContributorsPopup";
  static int32_t pageExitId();

  // ---- scene data ----
  engine::Ref<LocalizedText> title;
  engine::Ref<UI::SmartScroller::SScrollerController> controller;
  engine::Ref<UI::SmartScroller::SScrollerItemFocus> footer;
  engine::Ref<engine::ui::RectTransform> scrollerMask, scrollerContainer;
  engine::Ref<WclTopContributorItem> itemTemplate;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::ui::Image> loading, headerFlag;

  bool exiting = false;

  // The popup's show and hide, beside the registry's OnShow() and OnHide().
  using UIScenePanel::OnShow;
  using UIScenePanel::OnHide;
  void OnShow(UIPopup* popup);
  void OnHide(UIPopup* popup);
  void OnDataArrived();
  // The player's place among the contributors, or -1.
  int32_t GetPlayerIndex() const;
  void OnFooterStateChanged(UI::SmartScroller::SScrollerItemFocus::State state,
                            UI::SmartScroller::SScrollerItemFocus::State prevState);
  void OnBackButtonAction() { ClosePopupInternal(); }
  void ClosePopupInternal();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void Unfollow();
  UIPopupWatch popupWatch_;
  engine::EventToken dataToken_ = 0, footerToken_ = 0;
  bool following_ = false;
  engine::Ref<UI::SmartScroller::SScrollerItemFocus> footerFollowed_;
};
