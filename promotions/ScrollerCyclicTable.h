#pragma once
// What the carousels the shop's promotion scroller drives share: the
// scroller's side of them (its container, its drag query, its refresh, the
// views in the offers' order, the moves it reports) and how an ended offer
// leaves the row. `Base` is the carousel it is built on.

#include <any>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "promotions/ICyclicTable.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/OfferCycling.h"
#include "promotions/engine/PromoAnalytics.h"
#include "promotions/engine/PromotionComponent.h"

namespace Quillon::PromoSystem {

template <class Base>
class ScrollerCyclicTable : public Base, public ICyclicTable {
 public:
  using PromotionComponent::SetCurrentOfferIndex;

  int32_t GetNumOffers() const { return static_cast<int32_t>(this->OffersOfType.size()); }

  // ICyclicTable
  void SetIsUserDragging(std::function<bool()> query) override { IsUserDragging = std::move(query); }
  engine::GameObject* GetActiveOffersContainer() override { return ActiveOffersContainer.get(); }
  void SetRefreshObjectsToShowAction(std::function<void()> action) override { refreshObjectsToShowAction = std::move(action); }
  int32_t GetCurrentOfferIndex() const override { return this->CurrentOfferIndex(); }
  std::vector<engine::GameObject*> GetOrderedObjectsToShow() const override {
    return OfferCycling::OrderedCachedViews(this->OffersOfType, this->offerIdToView);
  }
  void SetCurrentOfferIndex(int32_t newOfferIndex, bool fromUserAction) override {
    this->MarkCurrentOfferAsShown();
    SetCurrentOfferIndex(newOfferIndex);
    if (!fromUserAction || this->CurrentOffer == nullptr) return;
    this->SendCycleClick();
    PromoAnalytics::SendImpressionEvent(this->CurrentOffer->Config(), this->GetDisplayName(), this->displayGenerationType);
  }

  // An ended offer leaves the row: the carousel moves on from it, or closes
  // when it was the last; its view goes.
  void OnOfferDeactivated(Offer& offer) override {
    if (this->OffersOfType.empty()) return;
    const int32_t at = this->GetOfferIndexInList(offer.Config().offerId);
    if (at >= 0) {
      auto removeAt = [this](int32_t i) { OfferCycling::EraseOfferAt(this->OffersOfType, this->DisplaysToShow, i); };
      bool closedLast = false;
      if (&offer != this->CurrentOffer) {
        removeAt(at);
        if (this->currentOfferIndex != -1 && this->currentOfferIndex > at) SetCurrentOfferIndex(this->currentOfferIndex - 1);
      } else if (this->OffersOfType.size() == 1) {
        this->CloseDisplay();
        removeAt(at);
        // Not on screen, the close left it current.
        SetCurrentOfferIndex(INT32_MIN);
        closedLast = true;
      } else {
        // Both bases name it; the table's own override serves both.
        static_cast<ICyclicTable&>(*this).ShowNextOffer();
        removeAt(at);
        SetCurrentOfferIndex(at);
      }
      EndedOfferRemoved(offer, at, closedLast);
    }
    OfferCycling::DestroyCachedView(this->offerIdToView, offer.Config().offerId, this->currentDisplayObject);
    if (refreshObjectsToShowAction) refreshObjectsToShowAction();
  }

  // The engine's offers are about to go (a new session): nothing of them is kept.
  void OnPromotionSystemLoad() override {
    Base::OnPromotionSystemLoad();
    lastCurrentOffer = nullptr;
  }

  // Scene data.
  engine::Ref<engine::GameObject> ActiveOffersContainer;
  std::function<bool()> IsUserDragging;

 protected:
  // After an ended offer at `at` left the lists; `closedLast` when the carousel closed with it.
  virtual void EndedOfferRemoved(Offer&, int32_t, bool) {}

  engine::GameObject* CachedView(const std::string& offerId) const {
    return OfferCycling::CachedView(this->offerIdToView, offerId);
  }
  // The view kept for an answered offer, the scroller told; none for an offer
  // no longer in the row or an answer without an object.
  std::any KeepReceivedView(const std::any& view, const std::string& offerId) {
    const int32_t at = this->GetOfferIndexInList(offerId);
    if (at < 0) return {};
    std::any instance = OfferCycling::KeepView(*this, this->offerIdToView, view, *this->OffersOfType[static_cast<size_t>(at)]);
    if (this->ViewObject(instance) == nullptr) return {};
    if (refreshObjectsToShowAction) refreshObjectsToShowAction();
    return instance;
  }

  std::function<void()> refreshObjectsToShowAction;
  Offer* lastCurrentOffer = nullptr;
};

}  // namespace Quillon::PromoSystem
