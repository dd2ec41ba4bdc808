/*
 * Answers the rule system's and the tier text's questions about promotions, and publishes the
 * country login event once a session's own user info is in. The hooks look up their promotion
 * objects when called, not when bound, so binding may come before those objects exist; each has a
 * fixed answer or does nothing when its object is missing. BindCountryLoginEvent wraps the hooks
 * it finds, so it must run after BindPromotionEngine, which assigns the same session slot outright
 * and would drop the wrapper.
 */
#include "app/PromotionRulesBindings.h"

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "career/tiers/SetTierText.h"
#include "engine/Engine.h"
#include "net/ServerConnectionServices.h"
#include "promotions/ReroraLobbyButton.h"
#include "promotions/ReroraPromoEvents.h"
#include "promotions/ReroraPromoManager.h"
#include "promotions/ReroraTierPromotions.h"
#include "protocol/player.pb.h"
#include "services/rules/GameRules.h"

namespace freekick::app {

namespace {

// Active offers with a bubble, less lobby buttons, none of which may block tier promotions.
bool NoBlockingTierPromotionIsActive() {
  // With no manager or no bubble offers nothing can block, so the answer is true. The same holds
  // if removing lobby buttons leaves the list empty.
  const ReroraPromoManager* promotions = ReroraPromoManager::Get();
  if (promotions == nullptr || promotions->TotalActiveAndWithBubbleOffers() == 0) return true;
  std::vector<std::string> ids = ReroraPromoManager::GetActiveOffersIds();
  if (const ReroraLobbyButton* button = ReroraLobbyButton::Get())
    std::erase_if(ids, [button](const std::string& id) { return button->IsLobbyButtonPromo(id); });
  // A promotion without extra data blocks them.
  return std::none_of(ids.begin(), ids.end(),
                      [promotions](const std::string& id) { return promotions->promoExtraData.PromoBlocksTierPromo(id); });
}

// Set by each session state, cleared by the user info that publishes the country.
bool& WaitingLoginCountryCode() {
  static bool waiting = false;
  // Runs on the first call only and registers the reset, so a flag left up does not carry over
  // into the next engine.
  static const bool registered = (engine::OnEngineReset([] { waiting = false; }), true);
  (void)registered;
  return waiting;
}

}  // namespace

void BindPromotionRules(UnwiredList& /*waiting*/) {
  Vel_RuledActions::GameRules::Sources& rules = Vel_RuledActions::GameRules::sources();
  rules.hasAnyActivePromotion = [] {
    const ReroraPromoManager* promotions = ReroraPromoManager::Get();
    return promotions != nullptr && promotions->TotalActiveAndWithBubbleOffers() > 0;
  };
  rules.hasNeverActivatedPromos = [](const std::vector<std::string>& promoIds) {
    const ReroraPromoManager* promotions = ReroraPromoManager::Get();
    // Without a manager the answer is false, even for an empty list, which would otherwise pass as
    // true.
    if (promotions == nullptr) return false;
    return std::all_of(promoIds.begin(), promoIds.end(),
                       [promotions](const std::string& id) { return promotions->HasNeverActivatedPromo(id); });
  };
  rules.noBlockingTierPromotionIsActive = NoBlockingTierPromotionIsActive;
  rules.neverTriggeredPromosForTier = [](int32_t tier) {
    const ReroraTierPromotions* tiers = ReroraTierPromotions::Instance();
    // False when the tier object is missing, so an absent object never reads as an untriggered
    // tier.
    return tiers != nullptr && !tiers->HasEverTriggeredPromoForTier(tier);
  };
  rules.triggerPromoActivation = [](const std::string& promoId) { ReroraPromoEvents::TriggerStartEvent(promoId); };
  rules.triggerPromoForTier = [](const std::string& promoId, int32_t tier) {
    if (ReroraTierPromotions* tiers = ReroraTierPromotions::Instance()) tiers->TriggerPromoForTier(promoId, tier);
  };
  SetTierText::lastRequestedTierPromotion = [] {
    const ReroraTierPromotions* tiers = ReroraTierPromotions::Instance();
    return tiers != nullptr ? tiers->LastRequestedTierPromotion() : -1;
  };
}

void BindCountryLoginEvent(UnwiredList& /*waiting*/) {
  using S = net::ServerConnectionServices;
  S::SessionHook promotions = S::OnSession(net::SessionArea::Promotions);
  S::OnSession(net::SessionArea::Promotions) = [promotions = std::move(promotions)](const net::SessionStep& step) {
    // Raised before the earlier hook runs, so it is already up while that hook builds the engine
    // in this same step.
    if (step.step == 63) WaitingLoginCountryCode() = true;
    if (promotions) promotions(step);
  };
  auto userInfo = std::move(S::onUserInfo);
  S::onUserInfo = [userInfo = std::move(userInfo)](const protocol::user_info_result& result, bool own) {
    // The earlier handler gets every result, including other users' and those that publish
    // nothing.
    if (userInfo) userInfo(result, own);
    if (!own || !WaitingLoginCountryCode()) return;
    // Lowered before publishing, so later user infos stay silent until the next session state. Two
    // session states followed by one own user info give one event.
    WaitingLoginCountryCode() = false;
    ReroraPromoEvents::TriggerUserLoggedInInCountry(result.user_data().country_code());
  };
}

}  // namespace freekick::app
