#pragma once
// The legacy popup behind the progress page's information button: every
// stage that still pays (or pays VIP prizes) as a cup prize panel, the
// player's avatar and cup badge, and the VIP pass offer for an event that
// sells one to a player who does not hold it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/panels/UIScenePanel.h"
#include "ui/shell/UIPopupWatch.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class ActiveEventState;
class LocalizedText;
class SpecialEventCupPrizeInfo;
class SpecialEventCupSO;
class SpecialEventDataSO;
class SpecialEventStageDescription;
class SpecialEventsManager;
class UIPopup;
class UISliderElement;

class UISpecialEventCupInfoPopup : public UIScenePanel {
 public:
  static constexpr const char* kPopupName = "SpecialEventCupInfoPopup";
  static int32_t pageExitId();

  // ---- scene data ----
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::ui::Image> userIcon;
  engine::Ref<UISliderElement> userCup;
  engine::Ref<LocalizedText> coinsInfo, title;
  engine::Ref<engine::Transform> cupPrizeInfoContainer;
  // Templates of the panel: plain, with VIP prizes, VIP prizes only.
  std::string cupPrizeInfoTemplate, cupPrizeInfoVipTemplate, cupPrizeInfoOnlyVipTemplate;
  engine::Ref<LocalizedText> tfVipBonusLabel, tfVipPassLabel, tfPurchaseVipPass, tfGetVipPass;
  engine::Ref<engine::GameObject> goVipGo;

  // ---- run-time ----
  std::shared_ptr<ActiveEventState> activeEvent;
  std::shared_ptr<SpecialEventDataSO> so;
  std::shared_ptr<SpecialEventCupSO> soCup;
  std::vector<std::shared_ptr<SpecialEventStageDescription>> stagesWithPrize;
  std::vector<engine::Ref<SpecialEventCupPrizeInfo>> prizesPool;
  bool exiting = false;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The popup's show, beside the registry's OnShow().
  using UIScenePanel::OnShow;
  virtual void OnShow(UIPopup* popup);
  virtual void SetupPrizes();
  void Signal_OnCloseRelease();
  void OnBackButtonAction() { Signal_OnCloseRelease(); }
  void ClosePopupInternal();
  void Signal_OnVipPassRelease();

  // The stage positions listed for a player at `current` (no current stage:
  // from position 0), given each position's prize and VIP prize flags.
  static std::vector<int32_t> ListedPositions(int32_t current, const std::vector<int32_t>& positions,
                                              const std::vector<bool>& prize, const std::vector<bool>& vipPrize);

 protected:
  // What the popup and its tab in the competition's popup show alike.
  void ShowCupBadge();
  void ShowTitles();
  // The VIP pass offer, for an event that sells one to a player who does not hold it.
  void ShowVipOffer(SpecialEventsManager& events, int32_t eventId);
  void ClearPool();
  // A prize panel from `templateName` under the container, kept in the pool; none (logged as
  // `owner`'s) when the template makes no panel.
  SpecialEventCupPrizeInfo* AddPrizePanel(const std::string& templateName, const char* owner);

 private:
  UIPopupWatch popupWatch_;
};
