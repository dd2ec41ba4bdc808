#pragma once
// The carousel of offers inside a popup: no timer and no automatic offers;
// it opens on the first offer its player has not seen yet, and an offer that
// becomes ready unseen comes to the front. Its manager places the views.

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

class PopupCyclicTable : public engine::MonoBehaviour, public PromotionComponent, public ICyclicTable {
 public:
  using PromotionComponent::SetCurrentOfferIndex;

  bool CanShow() const override { return HasDisplaysToShow(); }
  int32_t NumberOfDisplays() const override { return -1; }
  int32_t GetNumOffers() const { return static_cast<int32_t>(OffersOfType.size()); }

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

  // Moves on from the current offer; a new current offer not yet seen is asked for.
  void ShowNextOfferNotShown();
  // Each offer's layout from its own campaign; cached views are not consulted.
  void RequestOffersAssets();

  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

  // Scene data.
  engine::Ref<engine::GameObject> ActiveOffersContainer;
  // Kept for the scroller; a popup carousel does not wait on drags.
  std::function<bool()> IsUserDragging;

 protected:
  void GetNextOffer() override;

 private:
  void GetPreviousOffer();
  void SendCycleClick();
  void RequestLayout(size_t at);
  IPromotionCyclicTableComponentManager* TableManager() const;
  engine::GameObject* CachedView(const std::string& offerId) const;

  bool canCycleStateValue = false;
  engine::RoutineHandle showDisplayRoutine;
  std::function<void()> refreshObjectsToShowAction;
  Offer* lastCurrentOffer = nullptr;
};

}  // namespace Quillon::PromoSystem
