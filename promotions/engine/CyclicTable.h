#pragma once
// A carousel of offers: one offer's view at a time, with next and previous
// arrows, a row of dots marking the current offer, a periodic turn to the
// next offer while it is open, and automatic opening for offers that show
// themselves once a cooldown since the last close has passed (kept across
// restarts). Its manager places the arrows, dots and views.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "promotions/engine/OfferCarousel.h"

namespace engine {
class GameObject;
}

namespace Quillon::PromoSystem {

class CyclicTable : public CyclingOfferCarousel {
 public:
  bool CanShow() const override;

  // IPromotionComponent
  void OnRegister(const std::vector<Offer*>& offers) override;
  void OnOfferIsReady(Offer& offer, const std::vector<Offer*>& offers) override;
  void OnOfferDeactivated(Offer& offer) override;
  bool ShowOffer(Offer& offer) override;

  void Enable(IPromotionComponentManager* manager) override;
  void ReceivedObject(std::any view, const std::string& offerId) override;
  void CloseDisplay() override;

  void SetupAssets();
  // Waits `seconds` of real time, then opens the gate and turns.
  engine::Routine Cycle(float seconds) override;
  void RequestSurroundingOffersAssets();
  void UpdateArrows();
  void UpdateDots();

  bool WaitRunning() const { return showDisplayRoutine.valid(); }
  const std::vector<engine::Ref<engine::GameObject>>& Dots() const { return dots; }
  int32_t SelectedDotIndex() const { return selectedDotIndex; }

  void Fields(engine::FieldVisitor& v) override;

  // Scene data.
  // Objects the table copies (kept inactive in the scene); both of a pair are
  // needed for arrows, and for dots.
  engine::Ref<engine::GameObject> nextOfferArrowTemplate, previousOfferArrowTemplate;
  engine::Ref<engine::GameObject> dotTemplate, selectedDotTemplate;
  uint32_t dotMargin = 25;

  // State.
  engine::Ref<engine::GameObject> nextOfferArrow, previousOfferArrow;
  engine::Ref<engine::GameObject> dotsPanel;

 protected:
  // Kept in the promotion system's own store, on its clock.
  bool LoadCloseTime(std::string& stored) const override;
  void StoreCloseTime(const std::string& time) override;
  int64_t Now() const override;
  void RequestOffersAssets() override { RequestSurroundingOffersAssets(); }
  void DisplaySwitched() override;
  void Disabled() override;

 private:
  void AddMissingDots(float selectedWidth, float dotWidth);
  void ExchangeSelectedDot();
  void SizeDotsRow(float selectedWidth, float dotWidth);
  void DestroyDots();

  std::vector<engine::Ref<engine::GameObject>> dots;
  int32_t selectedDotIndex = 0;
};

}  // namespace Quillon::PromoSystem
