#pragma once
// Offers one more event life for a rewarded video, after the last life was
// lost on the reward page. The server grants the life; the popup closes on
// its answer, or gives its button back when no reward came.

#include <memory>
#include <string>

#include "core/Hook.h"
#include "engine/Ref.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class ActiveEventState;
class SpecialEventCupPrizeInfo;
class SpecialEventCupSO;
class SpecialEventDataSO;

class SpecialEventExtraLifePopup : public UIDynamic::UIDynamicPopup {
 public:
  static constexpr const char* kPlacement = "cupevent";

  // The video is the adverts'; the page under the popup is the match's reward
  // page. Unbound, no video is asked for and no page is told.
  struct Hooks {
    FK_HOOKS_OF("SpecialEventExtraLifePopup::Hooks", Quillon::Core::Area::kAdverts);
    FK_HOOK(requestVideo, void(const std::string& placement));
    // The offer has closed over the active page.
    FK_HOOK(offerClosed, void());
    // The offer closed while its video button showed.
    FK_HOOK(videoOfferClosed, void());
  };
  static Hooks& hooks();

  engine::Ref<engine::ui::Text> tfTitle, tfDescriptionLow, tfDescriptionHight, tfYes;
  engine::Ref<engine::ui::Button> yesBt;
  engine::Ref<SpecialEventCupPrizeInfo> prizeInfo;

  std::shared_ptr<ActiveEventState> activeEvent;
  std::shared_ptr<SpecialEventDataSO> so;
  std::shared_ptr<SpecialEventCupSO> soCup;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
  void Show() override;
  void OnExitAnimationEnded() override;

  void Signal_OnYesRelease();
  void ExtraLifeRewardSuccess();
  void ExtraLifeFail();

 private:
  void ShowNextPrize();
};
