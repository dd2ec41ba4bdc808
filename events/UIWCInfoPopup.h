#pragma once
// The popup "wcInfoPopup" of the country competition: three tabs (info,
// rules, prizes), the prize table by country rank and the VIP pass section,
// whose offer makes the popup taller.

#include <cstdint>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/panels/UIScenePanel.h"
#include "ui/shell/UIPopupWatch.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine
class ButtonStateSwapper;
class LocalizedText;
class PoolingScroller;
class UIPopup;
class UIWcInfoTab;

class UIWCInfoPopup : public UIScenePanel {
 public:
  static constexpr const char* kPopupName = "wcInfoPopup";
  static int32_t pageExitId();
  // The application's minor state of each tab.
  static const char* TabState(int32_t index);

  // ---- scene data ----
  engine::Ref<engine::Animator> anim;
  std::vector<engine::Ref<engine::GameObject>> tabsList;
  std::vector<engine::Ref<ButtonStateSwapper>> buttons;
  engine::Ref<PoolingScroller> scroller;
  engine::Ref<UIWcInfoTab> infoTab;
  engine::Ref<engine::ui::Image> ticketImg;
  engine::Ref<LocalizedText> tfVipPassDesc, tfVipPassLabel, tfNew;
  engine::Ref<engine::GameObject> vipBt, vipContainer;
  engine::Ref<engine::ui::RectTransform> root;
  float vipHeight = 926;
  float nonVipHeight = 770;

  bool exiting = false;
  int32_t prevActiveTab = 0;

  // The popup's show, beside the registry's OnShow().
  using UIScenePanel::OnShow;
  void OnShow(UIPopup* popup);
  void SetTabsForIndex(int32_t index);
  void SetupPrizeScroller();
  // Shows the info tab's player, cup and stage prizes again.
  void SetupInfo();
  void SetupVip();
  void Signal_OnTabRelease(int32_t index);
  void Signal_OnCloseRelease();
  void Signal_OnVipPassRelease();
  void OnBackButtonAction();
  void ClosePopupInternal();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  // The tab buttons' handlers, one per tab.
  void OnInfoTab() { Signal_OnTabRelease(0); }
  void OnRulesTab() { Signal_OnTabRelease(1); }
  void OnPrizesTab() { Signal_OnTabRelease(2); }
  UIPopupWatch popupWatch_;
};
