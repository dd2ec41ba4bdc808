#pragma once
// After the knockout cup's VIP pass is bought: the VIP prizes of the stages
// already won and the pass's bonus tickets, one row each. Collecting only
// shows them land (the purchase's account updates carry them), then opens
// the bags won or lets the pages take their VIP look.

#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "events/cups/UIKnockoutCupCollectBase.h"
#include "events/panels/IVipPassBoughtPopup.h"
#include "protocol/MessagesFwd.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}  // namespace ui
}  // namespace engine
class UIKnockoutClaimedPrize;

class UIKnockoutVIPPrizesClaimPopup : public UIKnockoutCupCollectBase, public IVipPassBoughtPopup {
 public:
  engine::Ref<engine::ui::RectTransform> body;
  engine::Ref<UIKnockoutClaimedPrize> rowTemplate;
  engine::Ref<engine::GameObject> prizesContainer;
  float defaultHeight = 0.0f;
  std::vector<KnockoutCollectItemData> prizesToClaim;
  std::vector<engine::Ref<UIKnockoutClaimedPrize>> uiPrizes;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
  void ManageBackButton() override { Signal_OnCollectRelease(); }

  void Setup(const std::vector<protocol::item_won>& products) override;
  void Setup(const std::vector<protocol::user_info_update>& productsInfoUpdate);
  void Signal_OnCollectRelease();

 private:
  void InternalSetup();
  void CleanPrizes();
  engine::Routine ColletPrizes();
  bool claiming_ = false;
};
