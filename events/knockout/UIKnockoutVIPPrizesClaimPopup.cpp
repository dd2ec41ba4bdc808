/*
 * Turns a list of bought products into prize rows and plays their collection. Both Setup overloads
 * fill prizesToClaim without the pass product, then InternalSetup adds the tickets, sizes the body
 * and makes the rows in uiPrizes. A press on collect starts the ColletPrizes routine, which walks
 * prizesToClaim and looks up rows by the same index. claiming_ allows one collection for each
 * set-up.
 */
#include "events/knockout/UIKnockoutVIPPrizesClaimPopup.h"

#include <string>

#include "config/ConfigurationManager.h"
#include "config/records/OpenBagSetupData.h"
#include "controller/GameManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/knockout/UIKnockoutClaimedPrize.h"
#include "events/knockout/UIKnockoutVIPPopup.h"
#include "persistence/PlayerData.h"
#include "protocol/player.pb.h"
#include "protocol/prizes.pb.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(UIKnockoutVIPPrizesClaimPopup, UIKnockoutCupCollectBase);

void UIKnockoutVIPPrizesClaimPopup::Fields(engine::FieldVisitor& v) {
  UIKnockoutCupCollectBase::Fields(v);
  v.Field("body", body);
  v.Field("rowTemplate", rowTemplate);
  v.Field("prizesContainer", prizesContainer);
}

const engine::MessageTable& UIKnockoutVIPPrizesClaimPopup::Messages() const {
  static const engine::MessageTable table(
      UIKnockoutCupCollectBase::Messages(),
      {engine::Message("Signal_OnCollectRelease", &UIKnockoutVIPPrizesClaimPopup::Signal_OnCollectRelease)});
  return table;
}

void UIKnockoutVIPPrizesClaimPopup::Setup(const std::vector<protocol::item_won>& products) {
  // Cleared first, since InternalSetup appends to this list and a repeated set-up would otherwise
  // keep the old prizes.
  prizesToClaim.clear();
  for (const protocol::item_won& item : products) {
    // The pass is the thing bought, not a prize, so it gets no row.
    if (PlayerData::ProductIsKnockoutCupVipPass(item.items_id())) continue;
    prizesToClaim.push_back({item.items_id(), item.quantity()});
  }
  InternalSetup();
}

void UIKnockoutVIPPrizesClaimPopup::Setup(const std::vector<protocol::user_info_update>& productsInfoUpdate) {
  prizesToClaim.clear();
  for (const protocol::user_info_update& update : productsInfoUpdate) {
    if (PlayerData::ProductIsKnockoutCupVipPass(update.product_id())) continue;
    prizesToClaim.push_back({update.product_id(), static_cast<int32_t>(update.delta_amount())});
  }
  InternalSetup();
}

// Expects prizesToClaim to be freshly filled. A second call without clearing the list would add
// the tickets twice.
void UIKnockoutVIPPrizesClaimPopup::InternalSetup() {
  claiming_ = false;
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const auto active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  // events is not checked again here because active can only be non-null when the manager exists.
  const auto pass = active != nullptr ? events->GetVipPassData(active->thisEventId) : std::nullopt;
  const ConfigurationManager* config = ConfigurationManager::Get();
  // Without the pass record or its tickets no tickets row is made (logged).
  if (!pass) {
    engine::Debug::LogWarning("[UIKnockoutVIPPrizesClaimPopup] the event has no VIP pass record");
  } else if (const auto tickets =
                 UIKnockoutVIPPopup::BonusTickets(config != nullptr ? config->GetExtraProductsData(pass->purchase_id) : nullptr)) {
    // Added after the products, so the tickets take the last row. The number is the same product
    // as UIKnockoutVIPPopup::kTicketProduct and must change with it.
    prizesToClaim.push_back({50013, *tickets});
  }
  // Measured once, before the first resize. With a height of 400 and rows of 100, three prizes
  // give 700 and a later set-up with two gives 600; measuring again would start from 700.
  if (body && defaultHeight == 0.0f) defaultHeight = body->sizeDelta().y;
  CleanPrizes();
  float rowHeight = 0.0f;
  if (rowTemplate) {
    if (auto* rect = rowTemplate->gameObject()->GetComponent<engine::ui::RectTransform>()) rowHeight = rect->sizeDelta().y;
  }
  if (body) body->SetSizeDelta({body->sizeDelta().x, rowHeight * static_cast<float>(prizesToClaim.size()) + defaultHeight});
  for (size_t i = 0; i < prizesToClaim.size(); ++i) {
    if (!rowTemplate || !prizesContainer) break;
    engine::GameObject* made = engine::Instantiate(*rowTemplate->gameObject(), prizesContainer.get());
    if (made == nullptr) continue;
    made->SetActive(true);
    auto* row = made->GetComponent<UIKnockoutClaimedPrize>();
    if (row == nullptr) continue;
    const KnockoutCollectItemData& prize = prizesToClaim[i];
    // The last argument is false for the first row alone, which therefore shows no plus sign.
    row->Setup(GetItemString(prize.itemId, prize.itemQuantity), GetItemIcon(prize.itemId, prize.itemQuantity), i > 0);
    uiPrizes.emplace_back(row);
  }
}

void UIKnockoutVIPPrizesClaimPopup::CleanPrizes() {
  if (prizesContainer) {
    engine::Transform* parent = prizesContainer->transform();
    // Runs from the last child down, because DestroyImmediate takes a child out at once and would
    // shift the indexes still to come.
    for (int32_t i = parent->childCount() - 1; i >= 0; --i) {
      engine::GameObject* child = parent->GetChild(i)->gameObject();
      // The template may sit in the container itself and is needed to make the next rows.
      if (rowTemplate && child == rowTemplate->gameObject()) continue;
      engine::Object::DestroyImmediate(child);
    }
  }
  uiPrizes.clear();
}

void UIKnockoutVIPPrizesClaimPopup::Signal_OnCollectRelease() {
  // The back button leads here too, so a second press of either kind must not start another
  // routine. InternalSetup clears the flag.
  if (claiming_) return;
  claiming_ = true;
  Sound("click", false);
  StartRoutine(ColletPrizes());
}

// Goes through the prizes in row order: a currency plays its collection and waits kCollectWait, a
// known bag is noted for later, and anything else, such as the tickets, passes on without an
// effect.
engine::Routine UIKnockoutVIPPrizesClaimPopup::ColletPrizes() {
  std::vector<BagData::BagCategory> won;
  const ConfigurationManager* config = ConfigurationManager::Get();
  for (size_t i = 0; i < prizesToClaim.size(); ++i) {
    const KnockoutCollectItemData prize = prizesToClaim[i];
    const bool coins = PlayerData::ProductIsSoftCurrency(prize.itemId);
    if (coins || PlayerData::ProductIsHardCurrency(prize.itemId)) {
      UIKnockoutClaimedPrize* row = i < uiPrizes.size() ? uiPrizes[i].get() : nullptr;
      // Without a row at this index the effect starts from the popup's own position.
      CollectCurrency(coins, row != nullptr ? row->GetPrizeImageTransform()->position() : gameObject()->transform()->position());
      co_await engine::WaitForSeconds{kCollectWait};
      continue;
    }
    // A bag the bag table does not know is shown but not opened.
    if (const auto bag = config != nullptr && PlayerData::ProductIsBag(prize.itemId) ? config->GetBagInfo(prize.itemId) : nullptr) {
      won.push_back(bag->category);
    }
    co_await engine::WaitForSeconds{0.0f};
  }
  if (won.empty()) {
    if (SpecialEventsManager* events = SpecialEventsManager::Instance()) events->TriggerVipAnimation();
  } else {
    // The set-up is static and is written before the page change, so that it is in place when the
    // bag page opens.
    UIOpenBagPage::openBagSetupData = OpenBagSetupData(OpenBagSetupData::OpeningFlowCriteria::AllBags, false, won);
    UIManager::GoToPage("OpenBagPage");
    if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("OpenBagPage", false);
  }
  // Both endings come through here, so the popup hides whether or not bags were won.
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide(this, true);
}
