/*
 * Runs one POM promotion at a time: Setup stores the defined sets, and OnPomActivated picks the
 * one whose id matches the offer and pairs its items with the offer's actions. Ownership is read
 * from PlayerData on each query, so progress is not stored here. A counter in the device's
 * preferences, raised at each Awake, decides when a promotion whose prize is owned gets shut down.
 */
#include "promotions/ReroraPom.h"

#include "config/ConfigurationManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/PlayerPrefs.h"
#include "engine/TypeRegistry.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "promotions/ReroraPromoEvents.h"
#include "promotions/engine/OfferConfig.h"
#include "protocol/prizes.pb.h"

namespace Vel_Pom {

void PomPersistence::OnNewSession() {
  // Counts on from the stored value, since the field starts at 0 in a new process.
  Set(engine::PlayerPrefs::GetInt(pprefsKey_sessionsCounterWithClaimedPrize, 0) + 1);
}

void PomPersistence::Set(int32_t value) {
  NumSessionsCounterWithClaimedPrize = value;
  engine::PlayerPrefs::SetInt(pprefsKey_sessionsCounterWithClaimedPrize, value);
  engine::PlayerPrefs::Save();
}

}  // namespace Vel_Pom

ReroraPom::Hooks& ReroraPom::hooks() {
  static Hooks h;
  return h;
}

void ReroraPom::Fields(engine::FieldVisitor& v) { v.Field("pomItemViewTemplate", pomItemViewTemplate); }

void ReroraPom::Awake() {
  Manager<ReroraPom>::Awake();
  definedPromos_.clear();
  SetActivePromo(nullptr);
  persistence_.OnNewSession();
}

// The active promotion is held by its own shared pointer, so replacing the map does not end it.
void ReroraPom::Setup(Promotions pomPromos) { definedPromos_ = std::move(pomPromos); }

void ReroraPom::SetActivePromo(std::shared_ptr<Vel_Pom::PomPromotion> promo) {
  activePromo_ = std::move(promo);
  // Actions belong to the promotion's items by index; left in place, they would be matched with
  // another promotion's items.
  itemActions_.clear();
}

bool ReroraPom::IsPomEnabled() const {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // An A/B test may switch the feature per group.
  return config != nullptr && config->PomPromosEnabled();
}

int32_t ReroraPom::NumMaxSessionsWithClaimedPrize() const {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  return config != nullptr ? config->GetInt("pomPromoMaxSessionsWithClaimedPrize", 1) : 1;
}

void ReroraPom::OnPomActivated(const Quillon::PromoSystem::OfferConfig& offerConfig) {
  if (!IsPomEnabled()) return;
  auto found = definedPromos_.find(offerConfig.offerId);
  if (found != definedPromos_.end() && found->second) {
    SetActivePromo(found->second);
    for (const Vel_Pom::PomPromoItem& item : activePromo_->items) {
      const Quillon::PromoSystem::ActionConfig* action =
          item.actionId ? offerConfig.GetAction(*item.actionId) : nullptr;
      if (action == nullptr) {
        engine::Debug::LogWarning("[ReroraPom] offer " + offerConfig.offerId + " has no action " +
                                  item.actionId.value_or("(none)") + "; its item shows no price");
      }
      // An item without an action still takes a slot. If the second of three has none, index 1
      // answers null and index 2 still finds the third item's action.
      itemActions_.push_back(action != nullptr ? std::optional(*action) : std::nullopt);
    }
  }
  // Runs before the other promotions are suppressed, because it may end this one; a promotion just
  // shut down must not hold others back.
  EvaluatePromoShutDown();
  if (activePromo_) ReroraPromoEvents::TriggerPomEventsToSuppressOtherPromos();
}

void ReroraPom::EvaluatePromoShutDown() {
  // Until the prize is owned the counter goes back to 0, which cancels the increment made by
  // Awake, so only starts after the prize add up.
  if (!activePromo_ || !HasBeenUnlocked(*activePromo_)) {
    persistence_.Set(0);
    return;
  }
  // With a limit of 1, the first start after the prize gives 1 and the promotion stays; the second
  // gives 2 and ends it.
  if (persistence_.NumSessionsCounterWithClaimedPrize > NumMaxSessionsWithClaimedPrize()) {
    // Sent first, because the next line lets go of the promotion that holds the id.
    ReroraPromoEvents::TriggerKillEvent(activePromo_->promoId);
    SetActivePromo(nullptr);
    persistence_.Set(0);
  }
}

void ReroraPom::OnPromoDeactivated(const std::string& promoId) {
  if (!activePromo_ || activePromo_->promoId != promoId) return;
  // Cleared before the event, so its listeners already find no active promotion.
  SetActivePromo(nullptr);
  OnPomDeactivated.Invoke();
}

int32_t ReroraPom::GetNumAvailablePromoItems() const {
  return activePromo_ ? static_cast<int32_t>(activePromo_->items.size()) : 0;
}

const Vel_Pom::PomPromoItem* ReroraPom::GetPromoItem(int32_t buttonIndex) const {
  if (!activePromo_ || buttonIndex < 0 || buttonIndex >= GetNumAvailablePromoItems()) return nullptr;
  return &activePromo_->items[static_cast<size_t>(buttonIndex)];
}

const Quillon::PromoSystem::ActionConfig* ReroraPom::GetItemAction(int32_t buttonIndex) const {
  // Checked against the actions rather than the items, as a promotion set through SetActivePromo
  // alone has items but no actions yet.
  if (buttonIndex < 0 || static_cast<size_t>(buttonIndex) >= itemActions_.size()) return nullptr;
  const auto& action = itemActions_[static_cast<size_t>(buttonIndex)];
  return action ? &*action : nullptr;
}

std::string ReroraPom::ProductId(int32_t buttonIndex) const {
  const Quillon::PromoSystem::ActionConfig* action = GetItemAction(buttonIndex);
  return action != nullptr ? action->Parameter : std::string();
}

bool ReroraPom::HasBeenUnlocked() const { return activePromo_ && HasBeenUnlocked(*activePromo_); }

bool ReroraPom::IsElegibleForFinalPrize() const {
  // Turns false once the prize is owned, which stops ClaimFinalPrize from asking for it again.
  return activePromo_ && !HasBeenUnlocked(*activePromo_) && IsElegibleForFinalPrize(*activePromo_);
}

void ReroraPom::ClaimFinalPrize() {
  if (!IsElegibleForFinalPrize()) return;
  // Only asks the server; the promotion counts as unlocked when the reward shows up in the
  // inventory.
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SendPomPrizeRequest(activePromo_->promoId);
}

void ReroraPom::OnPrizesReceived(const std::vector<protocol::item_won>& items) {
  // The items are already applied here, so the reward has to be owned. The member
  // IsElegibleForFinalPrize would be false by now, hence the static check on the items alone.
  if (!activePromo_ || !HasBeenUnlocked(*activePromo_) || !IsElegibleForFinalPrize(*activePromo_) || items.empty()) return;
  for (const protocol::item_won& won : items) {
    if (won.items_id() != activePromo_->rewardItemId) continue;
    if (hooks().rewardRedeemed) hooks().rewardRedeemed(activePromo_->promoId);
    persistence_.Set(0);
    // Stops at the first match, so one answer reports the redemption once even if it lists the
    // reward twice.
    return;
  }
}

void ReroraPom::OnPromoSystemReset() {
  SetActivePromo(nullptr);
  PomPanelAlreadySeen = false;
  persistence_.Set(0);
}

int32_t ReroraPom::NumOwnedItems(const Vel_Pom::PomPromoItem& item) {
  const PlayerData* player = PlayerData::Instance();
  if (player == nullptr) return 0;
  const std::optional<PlayerData::ProductInfo> info = player->GetProductInfo(item.itemId);
  return info ? info->quantity : 0;
}

bool ReroraPom::HasBeenUnlocked(const Vel_Pom::PomPromotion& promo) {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr && player->OwnProduct(promo.rewardItemId);
}

int32_t ReroraPom::OwnCards(const Vel_Pom::PomPromotion& promo) {
  int32_t owned = 0;
  // An item counts only when complete: 2 owned of 3 required adds nothing.
  for (const Vel_Pom::PomPromoItem& item : promo.items) owned += OwnsAllRequired(item) ? 1 : 0;
  return owned;
}

bool ReroraPom::IsElegibleForFinalPrize(const Vel_Pom::PomPromotion& promo) {
  for (const Vel_Pom::PomPromoItem& item : promo.items)
    if (!OwnsAllRequired(item)) return false;
  return true;
}

ENGINE_REGISTER_TYPE(ReroraPom, engine::Behaviour);
