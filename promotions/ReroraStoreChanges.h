#pragma once
// The shop's view of the store changes of running offers: which offers carry
// them, which product replaces another, and whether an official kit is sold
// at its offer price. The kit pages listen for changes of that set.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Manager.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class OfficialKitDescription;
class ReroraPromoManager;
namespace Quillon::PromoSystem {
class OfferConfig;
struct StoreChanges;
}

class ReroraStoreChanges : public Manager<ReroraStoreChanges> {
 public:
  using OfferConfig = Quillon::PromoSystem::OfferConfig;

  class StoreChangesListener {
   public:
    virtual ~StoreChangesListener() = default;
    virtual void OnStoreChangesRefresh() = 0;
  };

  static ReroraStoreChanges* Instance() { return Get(); }

  void Awake() override;
  void OnDestroy() override;

  void AddListener(StoreChangesListener* listener);
  void RemoveListener(StoreChangesListener* listener);
  void OnPromoActivated(const OfferConfig& promoConfig);
  // Every configuration of that offer id leaves the list.
  void OnPromoDeactivated(const OfferConfig& promoConfig);

  static bool ExistsReplacementForProduct(const std::string& productId);
  static bool TryGetReplacementProduct(const std::string& productId, std::string& newProductId);
  // The first listed offer whose store change replaces `productId`; empty when none.
  std::string GetPromoIdWithStoreChange(const std::string& productId) const;
  // Discounted only while a change covers its purchase and the player owns none of its pieces.
  static bool PriceOfferIsActiveForKit(OfficialKitDescription* kit);
  std::vector<std::string> GetPromoIdsWithStoreChangesForOfficialKits() const;

  // What the shop needs of an active offer's configuration.
  struct PromoWithChanges {
    std::string offerId;
    std::vector<std::pair<std::string, std::string>> changes;  // (deactivated, activated)
  };
  const std::vector<PromoWithChanges>& PromosWithStoreChanges() const { return promosWithStoreChanges; }

 private:
  void Refresh();

  std::vector<StoreChangesListener*> listeners;
  std::vector<PromoWithChanges> promosWithStoreChanges;
  engine::Ref<ReroraPromoManager> promotions_;
  engine::EventToken activatedToken_{}, deactivatedToken_{};
};
