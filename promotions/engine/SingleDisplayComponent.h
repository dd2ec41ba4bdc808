#pragma once
// Shows one offer at a time, typically as a popup: the first of its list,
// the next once that one is closed. Automatic offers wait for a cooldown
// after each close, kept across restarts; triggered offers show at once.

#include <any>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "promotions/engine/PromotionComponent.h"

namespace Quillon::PromoSystem {

class SingleDisplayComponent : public engine::MonoBehaviour, public PromotionComponent {
 public:
  int32_t NumberOfDisplays() const override { return -1; }
  bool CanCycle() const { return canCycleStateValue || IsTriggered(CurrentOffer); }
  bool CanShow() const override;
  bool OfferMeetsRequirementsToShow(Offer& offer) override;
  void OnRegister(const std::vector<Offer*>& offers) override;
  void OnOfferIsReady(Offer& offer, const std::vector<Offer*>& offers) override;
  void OnOfferDeactivated(Offer& offer) override;
  bool ShowOffer(Offer& offer) override;
  void Refresh() override;
  void ReceivedObject(std::any view, const std::string& offerId) override;
  void AddDisplayToScene(const std::any& view, const std::string& offerId) override;
  void CloseDisplay() override;
  void Enable(IPromotionComponentManager* manager) override;
  void Disable() override;

  // The stored close time: under the family when there is one, else the name.
  std::string CyclingStateKey() const;
  void LoadCyclingState();
  void SaveCyclingState(const std::string& lastShownOfferId);
  // Waits `seconds` of real time, then opens the gate and brings up the first offer.
  engine::Routine Cycle(float seconds);
  // An offer the layout refused (its view kept) and not yet shown.
  bool HasOfferWaiting() const;
  // Such an offer comes up when the gate is open and the layout allows it
  // now; true when its view is now shown.
  bool RetryQueuedOffer();

  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void GetNextOffer() override;

 private:
  void StartCooldown(float seconds);
  void StopCooldown();
  void DropCachedView(const std::string& offerId);

  engine::RoutineHandle showDisplayRoutine;
  bool canCycleStateValue = false;
};

}  // namespace Quillon::PromoSystem
