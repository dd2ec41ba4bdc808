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

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "promotions/ICyclicTable.h"
#include "promotions/engine/IPromotionCyclicTableComponentManager.h"
#include "promotions/engine/PromotionComponent.h"

namespace Quillon::PromoSystem {

class ShopCyclicTable : public engine::MonoBehaviour, public PromotionComponent, public ICyclicTable {
 public:
  using PromotionComponent::SetCurrentOfferIndex;

  bool CanCycle() const { return canCycleStateValue || IsTriggered(CurrentOffer); }
  bool CanAutoCycling() const { return ShowsAutoDisplays() && CanCycle(); }
  bool CanCycleWhileOpened() const { return secondsForOfferCycling > 0 && CanCycle(); }
  bool CanShow() const override { return (CanAutoCycling() || CanCycleWhileOpened()) && HasDisplaysToShow(); }
  int32_t NumberOfDisplays() const override { return -1; }
  int32_t GetNumOffers() const { return static_cast<int32_t>(OffersOfType.size()); }
  bool OfferMeetsRequirementsToShow(Offer& offer) override;

  // ICyclicTable
  void SetIsUserDragging(std::function<bool()> query) override { IsUserDragging = std::move(query); }
  engine::GameObject* GetActiveOffersContainer() override { return ActiveOffersContainer.get(); }
  void SetRefreshObjectsToShowAction(std::function<void()> action) override { refreshObjectsToShowAction = std::move(action); }
  int32_t GetCurrentOfferIndex() const override { return CurrentOfferIndex(); }
  std::vector<engine::GameObject*> GetOrderedObjectsToShow() const override;
  void ShowNextOffer() override;
  void ShowPreviousOffer() override;
  void SetCurrentOfferIndex(int32_t newOfferIndex, bool fromUserAction) override;

  // IPromotionComponent
  void OnRegister(const std::vector<Offer*>& offers) override;
  void OnOfferIsReady(Offer& offer, const std::vector<Offer*>& offers) override;
  void OnOfferDeactivated(Offer& offer) override;
  bool IsOfferInFocus(Offer& offer, std::function<void()> callback) override;
  bool ShowOffer(Offer& offer) override;

  void Enable(IPromotionComponentManager* manager) override;
  void Disable() override;
  void Refresh() override;
  void ReceivedObject(std::any view, const std::string& offerId) override;
  void AddDisplayToScene(const std::any& view, const std::string& offerId) override;
  void CloseDisplay() override;

  // The stored close time: under the family when there is one, else the name.
  std::string CyclingStateKey() const;
  void UpdateAutoDisplaysIndexesList();
  void LoadCyclingState();
  void ScheduleAutoDisplay();
  void SaveCyclingState();
  // Waits `seconds` of undragged frame time, then opens the gate and turns.
  engine::Routine Cycle(float seconds);
  void RequestOffersAssets();
  const std::vector<int32_t>& AutoDisplaysIndexes() const { return autoDisplaysIndexes; }
  bool CanCycleStateValue() const { return canCycleStateValue; }
  bool TimerRunning() const { return showDisplayRoutine.valid(); }

  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

  // Runs once when the carousel's display closes for good.
  std::function<void()> OnCloseDisplayCallback;
  // Scene data.
  int32_t secondsForOfferCycling = 0;
  engine::Ref<engine::GameObject> ActiveOffersContainer;
  DisplayDirection previousDisplayDirection = DisplayDirection::FromLeft;
  DisplayDirection nextDisplayDirection = DisplayDirection::FromRight;
  DisplayDirection currentDirection = DisplayDirection::FromRight;
  std::function<bool()> IsUserDragging;

 protected:
  void GetNextOffer() override;

 private:
  void GetPreviousOffer();
  void RemoveCurrentOfferFromAutoList();
  void OnDisplayClosed();
  void StartTimer(float seconds);
  void StopTimer();
  void SendCycleClick();
  IPromotionCyclicTableComponentManager* TableManager() const;
  engine::GameObject* CachedView(const std::string& offerId) const;

  std::vector<int32_t> autoDisplaysIndexes;
  bool canCycleStateValue = false;
  bool closing = false;
  engine::RoutineHandle showDisplayRoutine;
  std::function<void()> refreshObjectsToShowAction;
  Offer* lastCurrentOffer = nullptr;
};

}  // namespace Quillon::PromoSystem
