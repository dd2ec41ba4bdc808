#pragma once
// The carousel of offers in the shop's special-offer section. It keeps the
// views of all its offers ready for the shop's promotion scroller, follows
// the scroller's position, turns to the next offer on a timer that starts
// again while the player drags, and shows automatic offers only after a
// cooldown kept in the device's key-value store.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "promotions/ScrollerCyclicTable.h"
#include "promotions/engine/OfferCarousel.h"

namespace Quillon::PromoSystem {

class ShopCyclicTable : public ScrollerCyclicTable<CyclingOfferCarousel> {
 public:
  bool CanShow() const override { return (CanAutoCycling() || CanCycleWhileOpened()) && HasDisplaysToShow(); }
  bool OfferMeetsRequirementsToShow(Offer& offer) override;

  // ICyclicTable
  void ShowNextOffer() override { CyclingOfferCarousel::ShowNextOffer(); }
  void ShowPreviousOffer() override { CyclingOfferCarousel::ShowPreviousOffer(); }

  // IPromotionComponent
  void OnRegister(const std::vector<Offer*>& offers) override;
  void OnOfferIsReady(Offer& offer, const std::vector<Offer*>& offers) override;
  bool IsOfferInFocus(Offer& offer, std::function<void()> callback) override;

  void Enable(IPromotionComponentManager* manager) override;
  void ReceivedObject(std::any view, const std::string& offerId) override;
  void CloseDisplay() override;
  // What waited for the display's close belongs to offers that go with the engine's load.
  void OnPromotionSystemLoad() override;

  // Waits `seconds` of undragged frame time, then opens the gate and turns.
  engine::Routine Cycle(float seconds) override;
  void RequestOffersAssets() override;
  bool TimerRunning() const { return showDisplayRoutine.valid(); }

  void Fields(engine::FieldVisitor& v) override;

  // Runs once when the carousel's display closes for good.
  std::function<void()> OnCloseDisplayCallback;

 protected:
  // Kept in the device's key-value store, on the promotion system's clock.
  bool LoadCloseTime(std::string& stored) const override;
  void StoreCloseTime(const std::string& time) override;
  int64_t Now() const override;
  void Disabled() override;
  // The last offer's close runs what waited for it; an unseen offer leaves the automatic list.
  void EndedOfferRemoved(Offer& offer, int32_t at, bool closedLast) override;

 private:
  void OnDisplayClosed();
};

}  // namespace Quillon::PromoSystem
