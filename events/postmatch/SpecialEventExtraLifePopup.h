#pragma once
// Offers one more event life for a rewarded video, after the last life was
// lost on the reward page. The server grants the life; the popup closes on
// its answer, or gives its button back when no reward came.

#include <memory>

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
