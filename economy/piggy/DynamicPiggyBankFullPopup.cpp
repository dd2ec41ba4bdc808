/*
 * Fills the full-bank popup from the piggy bank manager, reading the level, the price and the
 * rewards at the moment of showing. The back button and a purchase both leave through the dynamic
 * manager's Hide. A purchase first needs valid input and a reachable network; then the popup is
 * hidden and the request goes to the piggy bank manager, so the popup itself never handles the
 * result.
 */
#include "economy/piggy/DynamicPiggyBankFullPopup.h"

#include "controller/GameManager.h"
#include "core/StringUtils.h"
#include "economy/CorvellPiggyBankManager.h"
#include "economy/piggy/UIPiggyRewards.h"
#include "engine/Application.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"

// One set of hooks serves all popups of this type; it is made on the first call.
DynamicPiggyBankFullPopup::Hooks& DynamicPiggyBankFullPopup::hooks() {
  static Hooks h;
  return h;
}

void DynamicPiggyBankFullPopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("costText", costText);
  v.Field("levelText", levelText);
  v.Field("piggyRewards", piggyRewards);
  v.Field("btCostRt", btCostRt);
  v.Field("lowPriceXPos", lowPriceXPos);
  v.Field("midPriceXPos", midPriceXPos);
  v.Field("highPriceXPos", highPriceXPos);
}

const engine::MessageTable& DynamicPiggyBankFullPopup::Messages() const {
  using P = DynamicPiggyBankFullPopup;
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {engine::Message("signal_OnBackRelease", &P::signal_OnBackRelease),
       engine::Message("signal_OnOpenRelease", &P::signal_OnOpenRelease),
       engine::Message("OnBackButtonAction", &P::ManageBackButton)});
  return table;
}

// Level 3 gives low, 4 and 7 give mid, and 8 gives high.
float DynamicPiggyBankFullPopup::CostXPos(int32_t level, float low, float mid, float high) {
  return level < 4 ? low : level < 8 ? mid : high;
}

void DynamicPiggyBankFullPopup::SetupBuyButton(int32_t rank) {
  if (!btCostRt) return;
  btCostRt->SetAnchoredPosition({CostXPos(rank, lowPriceXPos, midPriceXPos, highPriceXPos), btCostRt->anchoredPosition().y});
}

// Without a manager the level and price fall back to 0 and the rewards row is left untouched. The
// labels are filled before the base class shows the popup.
void DynamicPiggyBankFullPopup::Show() {
  CorvellPiggyBankManager* piggy = CorvellPiggyBankManager::Instance();
  const int32_t level = piggy != nullptr ? piggy->GetPiggyBankCurrentLevel() : 0;
  priceToOpen = piggy != nullptr ? static_cast<int32_t>(piggy->GetPiggyBankCost()) : 0;
  if (costText) costText->SetText(Quillon::Core::StringUtils::FormatGroupSeparator(priceToOpen));
  if (levelText) levelText->SetText(std::to_string(level));
  SetupBuyButton(level);
  // The config entry is looked up by the id in the current status, so both the status and the data
  // holder must exist. The row is told it is not in the shop, which turns its gradient off and
  // leaves the last argument without effect.
  if (piggyRewards && piggy != nullptr && piggy->GetStatus() && piggy->GetPiggyBankDataHolder() != nullptr) {
    if (const auto* data = piggy->GetPiggyBankDataHolder()->GetPiggyBankConfigData(piggy->GetStatus()->id))
      piggyRewards->Setup(data->rewards, level, false, false);
  }
  // Counted from the showing, so the popup rule waits from now.
  if (piggy != nullptr) piggy->SetPiggyBankPopupShown();
  UIDynamic::UIDynamicPopup::Show();
  if (hooks().appeared) hooks().appeared(level);
}

void DynamicPiggyBankFullPopup::signal_OnBackRelease() {
  Sound("click", false);
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide(this, true);
}

// Drops a back press that comes while the popup is already leaving.
void DynamicPiggyBankFullPopup::ManageBackButton() {
  if (!exiting) signal_OnBackRelease();
}

void DynamicPiggyBankFullPopup::signal_OnOpenRelease() {
  if (exiting || !UIRoot::IsInputValid()) return;
  // Offline, the game manager is told and the popup stays up, so the player can try again.
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    if (GameManager* game = GameManager::Instance()) game->OnNetworkNotReachable();
    return;
  }
  Sound("click", false);
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide(this, true);
  if (CorvellPiggyBankManager* piggy = CorvellPiggyBankManager::Instance()) piggy->TryBuyPiggyBankRequest();
}

ENGINE_REGISTER_TYPE(DynamicPiggyBankFullPopup, UIDynamic::UIDynamicPopup);
