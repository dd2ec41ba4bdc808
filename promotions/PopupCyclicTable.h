#pragma once
// The carousel of offers inside a popup: no timer and no automatic offers;
// it opens on the first offer its player has not seen yet, and an offer that
// becomes ready unseen comes to the front. Its manager places the views.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "promotions/ScrollerCyclicTable.h"
#include "promotions/engine/OfferCarousel.h"

namespace Quillon::PromoSystem {

class PopupCyclicTable : public ScrollerCyclicTable<OfferCarousel> {
 public:
  bool CanShow() const override { return HasDisplaysToShow(); }

  // ICyclicTable
  void ShowNextOffer() override;
  void ShowPreviousOffer() override;

  // IPromotionComponent
  void OnRegister(const std::vector<Offer*>& offers) override;
  void OnOfferIsReady(Offer& offer, const std::vector<Offer*>& offers) override;
  bool IsOfferInFocus(Offer& offer, std::function<void()> callback) override;
  bool ShowOffer(Offer& offer) override;

  void Enable(IPromotionComponentManager* manager) override;
  void Disable() override;
  void Refresh() override;
  void ReceivedObject(std::any view, const std::string& offerId) override;
  void AddDisplayToScene(const std::any& view, const std::string& offerId) override;
  void CloseDisplay() override;

  // Moves on from the current offer; a new current offer not yet seen is asked for.
  void ShowNextOfferNotShown();
  // Each offer's layout from its own campaign; cached views are not consulted.
  void RequestOffersAssets();

  // The drag query is kept for the scroller; a popup carousel does not wait on drags.
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void GetNextOffer() override;

 private:
  void GetPreviousOffer();
  void RequestLayout(size_t at);
};

}  // namespace Quillon::PromoSystem
