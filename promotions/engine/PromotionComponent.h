#pragma once
// The base of every display component: the offers of its display type in the
// engine's order, their displays beside them, the current position, and the
// loaded views per offer. It never draws; its manager puts views on screen.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "promotions/engine/IPromotionComponent.h"
#include "promotions/engine/Offer.h"

namespace Quillon::PromoSystem {

// Puts a display component's views on screen.
class IPromotionComponentManager {
 public:
  virtual ~IPromotionComponentManager() = default;
  virtual void OnExitButtonPress() {}
  // True when the view is now on screen.
  virtual bool ShowDisplay(const std::any& holder) = 0;
  virtual void RemoveDisplay(bool forceExit) = 0;
};

class PromotionComponent : public IPromotionComponent {
 public:
  static constexpr int32_t GetPreviousOfferValue = -1;
  static constexpr int32_t ResetOfferValue = -2;

  PromotionComponent() = default;
  ~PromotionComponent() override;
  PromotionComponent(const PromotionComponent&) = delete;
  PromotionComponent& operator=(const PromotionComponent&) = delete;

  // IPromotionComponent
  int32_t DisplayTypeValue() const override { return displayType; }
  std::string DisplayName() const override;
  TernaryBoolean SendAnalyticsEvents() const override { return sendAnalyticsEvents; }
  TernaryBoolean KeepInFocusIfDeactivatedWhileOnFocus() const override { return keepInFocusIfDeactivatedWhileOnFocus; }
  DisplayGenerationType GetDisplayGenerationType() const override { return displayGenerationType; }
  int32_t NumberOfDisplays() const override { return numberOfDisplays; }
  bool ShowsAutoDisplays() const override { return showsAutoDisplays; }
  bool IsShowingDisplay() const override { return currentDisplayObject.has_value(); }
  std::string PromotionComponentName() const override { return promotionComponentName; }
  std::string PromotionComponentFamily() const override { return promotionComponentFamily; }
  bool ShouldSendAnalyticsEvents() const override;
  bool OfferMeetsRequirementsToShow(Offer& offer) override;
  void OnRegister(const std::vector<Offer*>& offers) override;
  void OnOfferIsReady(Offer& offer, const std::vector<Offer*>& offers) override;
  void OnOfferDeactivated(Offer& offer) override;
  bool IsOfferInFocus(Offer& offer, std::function<void()> callback) override;
  bool ShowOffer(Offer& offer) override;

  // Registers with the engine (which hands over the offers at once) / leaves it.
  virtual void Enable(IPromotionComponentManager* manager);
  virtual void Disable();
  virtual bool CanShow() const { return HasDisplaysToShow(); }
  virtual void Refresh();
  virtual void OnPromotionSystemLoad();
  virtual void AddDisplayToScene(const std::any& view, const std::string& offerId);
  virtual void CloseDisplay();
  virtual bool ShouldFetchAssetForOffer(int32_t) { return true; }
  virtual void ReceivedObject(std::any view, const std::string& offerId);
  void OnBackButtonPress();

  // Positions.
  int32_t CurrentOfferIndex() const { return currentOfferIndex; }
  void SetCurrentOfferIndex(int32_t value);
  int32_t GetOfferIndexInList(const std::string& offerId) const;
  bool OfferIndexInListIsValid(int32_t index) const;
  bool HasDisplaysToShow() const { return !DisplaysToShow.empty(); }
  void MarkCurrentOfferAsShown();
  void RequestObjectFromPromotionDisplay(const PromotionDisplay* display);
  void DestroyViews() { offerIdToView.clear(); }

  // Scene data.
  int32_t displayType = 0;
  std::string promotionComponentName;
  std::string promotionComponentFamily;
  int32_t numberOfDisplays = -1;
  uint32_t autoCooldownSeconds = 0;
  bool showsAutoDisplays = false;
  TernaryBoolean sendAnalyticsEvents = TernaryBoolean::Yes;
  TernaryBoolean keepInFocusIfDeactivatedWhileOnFocus = TernaryBoolean::No;

  // State.
  Offer* CurrentOffer = nullptr;
  std::vector<Offer*> OffersOfType;
  std::vector<PromotionDisplay> DisplaysToShow;
  bool IsCurrentDisplayAuto = false;
  DisplayGenerationType displayGenerationType = DisplayGenerationType::Auto;
  bool hasOfferInQueue = false;
  std::any currentDisplayObject;

 protected:
  virtual void GetNextOffer() = 0;
  const PromotionDisplayConfig* CurrentDisplayConfig() const;
  IPromotionComponentManager* componentManager = nullptr;
  std::map<std::string, std::any> offerIdToView;
  int32_t currentOfferIndex = -1;
  bool disabling = false;

 private:
  // Offers kept in focus, each with what to run once it leaves the screen.
  std::vector<std::pair<Offer*, std::function<void()>>> focusCallbacks_;
  bool registered_ = false;
};

}  // namespace Quillon::PromoSystem
