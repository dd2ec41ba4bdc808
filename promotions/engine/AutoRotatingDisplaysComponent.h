#pragma once
// Shows one offer at a time and moves on to the next on its own every
// `autoCooldownSeconds`, each view leaving through its exit animation and the
// next coming in through its entrance. The last closed offer and the time
// survive restarts, so a restarted display waits out the rest of its period
// and then shows that offer again.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "promotions/engine/PromotionComponent.h"

namespace Quillon::PromoSystem {

class DefaultAutoRotatingDisplaysManager;

class AutoRotatingDisplaysComponent : public engine::MonoBehaviour, public PromotionComponent {
 public:
  // Between the offer id and the time in the stored state.
  static constexpr char StateSeparator = '@';

  int32_t NumberOfDisplays() const override { return -1; }
  bool CanCycle() const { return canCycle; }
  bool CanShow() const override;
  bool OfferMeetsRequirementsToShow(Offer& offer) override;
  DefaultAutoRotatingDisplaysManager* PromotionComponentManager() const;
  // The view of the display at the current position, when there is one.
  void RequestObjectFromPromotionDisplay();
  void ResetBadgeCycling();

  void OnRegister(const std::vector<Offer*>& offers) override;
  void OnOfferIsReady(Offer& offer, const std::vector<Offer*>& offers) override;
  void OnOfferDeactivated(Offer& offer) override;
  void Enable(IPromotionComponentManager* manager) override;
  void Disable() override;
  void ReceivedObject(std::any view, const std::string& offerId) override;
  void AddDisplayToScene(const std::any& view, const std::string& offerId) override;
  void CloseDisplay() override;

  // The stored state: under the family when there is one, else the name.
  std::string CyclingStateKey() const;
  void LoadCyclingState();
  void SaveCyclingState(const std::string& lastShownOfferId);
  void ScheduleOfferCycling(float seconds);
  // Waits `seconds` of real time, then changes the display.
  engine::Routine Cycle(float seconds);
  // The shown view leaves through its exit animation, then the next offer's view is asked for.
  engine::Routine RemovePreviousDisplay(std::function<void()> callback);
  bool RotationWaiting() const { return showDisplayRoutine.valid(); }

  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void GetNextOffer() override;

 private:
  // Starts a change of display in place of one that runs.
  void StartChange(std::function<void()> callback);
  void StopRotation();
  void StopChange();

  engine::RoutineHandle showDisplayRoutine;
  bool canCycle = false;
  engine::RoutineHandle removeDisplayRoutine;
};

}  // namespace Quillon::PromoSystem
