#pragma once
// The POM promotion that runs now: a set of shop products bought one by one
// while its offer is active, and a final prize once every product is owned.
// The sets come from the configuration; the offer brings only the time window
// and the actions that buy each product. Progress is read from the player's
// inventory, so it follows the server's grants.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "config/records/PomPromotion.h"
#include "core/Manager.h"
#include "engine/Event.h"
#include "promotions/engine/OfferKinds.h"

namespace protocol {
class item_won;
}
namespace Quillon::PromoSystem {
class OfferConfig;
}

namespace Vel_Pom {

// Application starts since the active promotion's prize was claimed, kept in
// the device's own store and saved at once.
class PomPersistence {
 public:
  static constexpr const char* pprefsKey_sessionsCounterWithClaimedPrize = "ppk_scwcp";
  int32_t NumSessionsCounterWithClaimedPrize = 0;
  void OnNewSession();
  void Set(int32_t value);
};

}  // namespace Vel_Pom

class ReroraPom : public Manager<ReroraPom> {
 public:
  using Promotions = Vel_Pom::PomPromotions;

  struct Hooks {
    FK_HOOKS_OF("ReroraPom::Hooks", Quillon::Core::Area::kAnalytics);
    // The redemption of a final prize, for analytics.
    FK_HOOK(rewardRedeemed, void(const std::string& promoId));
  };
  static Hooks& hooks();

  static ReroraPom* Instance() { return Get(); }

  // ---- scene data ----
  std::string pomItemViewTemplate;

  engine::Event<> OnPomPurchaseCollected;
  engine::Event<> OnPomDeactivated;
  bool PomPanelAlreadySeen = false;

  // Replaces the defined promotions.
  void Setup(Promotions pomPromos);
  const Promotions& PomPromos() const { return definedPromos_; }

  bool ExistsActivePromo() const { return activePromo_ != nullptr; }
  std::shared_ptr<Vel_Pom::PomPromotion> activePromo() const { return activePromo_; }
  void SetActivePromo(std::shared_ptr<Vel_Pom::PomPromotion> promo);

  bool IsPomEnabled() const;
  int32_t NumMaxSessionsWithClaimedPrize() const;
  int32_t NumSessionsCounterWithClaimedPrize() const { return persistence_.NumSessionsCounterWithClaimedPrize; }
  void OnPomPanelSeen() { PomPanelAlreadySeen = true; }
  // Nothing records a pending bundle request, so both answer false.
  bool HasPendingRequest() const { return false; }
  bool ShouldShowExtraBadgeForPendingRequest() const { return false; }

  // The offer of a POM promotion has its visuals ready (again each session while it runs).
  void OnPomActivated(const Quillon::PromoSystem::OfferConfig& offerConfig);
  void OnPromoDeactivated(const std::string& promoId);

  int32_t GetNumAvailablePromoItems() const;
  const Vel_Pom::PomPromoItem* GetPromoItem(int32_t buttonIndex) const;
  // The action that buys the active promotion's item; none before activation or
  // when the offer has no action of the item's id.
  const Quillon::PromoSystem::ActionConfig* GetItemAction(int32_t buttonIndex) const;
  // The store product the item's action buys; empty without an action.
  std::string ProductId(int32_t buttonIndex) const;

  bool HasBeenUnlocked() const;
  bool IsElegibleForFinalPrize() const;
  void ClaimFinalPrize();
  // After the server connection applied a bag answer's items.
  void OnPrizesReceived(const std::vector<protocol::item_won>& items);
  void OnPomPurchaseCollectedHandler() { OnPomPurchaseCollected.Invoke(); }
  void ResetSessionsCounterWithClaimedPrize() { persistence_.Set(0); }
  // The signed-in user changed: the old user's promotion and counter go.
  void OnPromoSystemReset();

  // ---- the player's progress, read from the inventory ----
  static int32_t NumOwnedItems(const Vel_Pom::PomPromoItem& item);
  static bool OwnsAllRequired(const Vel_Pom::PomPromoItem& item) { return NumOwnedItems(item) >= item.NumRequiredItems(); }
  static bool HasBeenUnlocked(const Vel_Pom::PomPromotion& promo);
  static int32_t OwnCards(const Vel_Pom::PomPromotion& promo);
  // True for a promotion without items.
  static bool IsElegibleForFinalPrize(const Vel_Pom::PomPromotion& promo);

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void EvaluatePromoShutDown();

  Promotions definedPromos_;
  std::shared_ptr<Vel_Pom::PomPromotion> activePromo_;
  std::vector<std::optional<Quillon::PromoSystem::ActionConfig>> itemActions_;
  Vel_Pom::PomPersistence persistence_;
};
