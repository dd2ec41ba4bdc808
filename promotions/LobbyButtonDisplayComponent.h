#pragma once
// The lobby's display component for lobby-button offers. Enabled only while
// a lobby promotion is current; it loads the current offer's button view and
// hands it to its manager, which places it among the lobby's side badges.

#include <any>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "promotions/engine/PromotionComponent.h"

class LobbyButtonDisplayComponent : public engine::MonoBehaviour, public Quillon::PromoSystem::PromotionComponent {
 public:
  using Offer = Quillon::PromoSystem::Offer;

  // The component of the lobby's display manager created last.
  static engine::Ref<LobbyButtonDisplayComponent>& Lobby();

  Quillon::PromoSystem::IPromotionComponentManager* PromotionComponentManager() const { return Manager(); }

  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;

  void OnOfferIsReady(Offer& offer, const std::vector<Offer*>& offers) override;
  void OnOfferDeactivated(Offer& offer) override;
  void OnRegister(const std::vector<Offer*>& offers) override;
  bool OfferMeetsRequirementsToShow(Offer& offer) override;
  bool IsOfferInFocus(Offer&, std::function<void()>) override { return false; }
  bool ShowOffer(Offer& offer) override;
  void Refresh() override;
  void ReceivedObject(std::any view, const std::string& offerId) override;
  void AddDisplayToScene(const std::any& view, const std::string& offerId) override;
  void CloseDisplay() override;

  void RequestOffersAssets();
  int32_t GetNumOffers() const { return static_cast<int32_t>(OffersOfType.size()); }
  Offer* GetOffer(const std::string& offerId) const;

 protected:
  void GetNextOffer() override;

 private:
  // The offer id of each display to show, beside it.
  std::vector<std::string> displayOfferIds_;
};
