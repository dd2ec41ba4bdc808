#pragma once
// The base of every display component: the offers of its display type in the
// engine's order, their displays beside them, the current position, and the
// loaded views per offer. It never draws; its manager puts views on screen.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "promotions/engine/IPromotionComponent.h"
#include "promotions/engine/Offer.h"

namespace engine {
class FieldVisitor;
class GameObject;
}

namespace Quillon::PromoSystem {

// The exit button every manager may give a shown view.
class IGenericPromotionComponentManager {
 public:
  virtual ~IGenericPromotionComponentManager() = default;
  // A new exit button for a shown view, or none.
  virtual engine::GameObject* GetExitButton() { return nullptr; }
  virtual void OnExitButtonPress() {}
};

// Puts a display component's views on screen. A view is an
// engine::Ref<engine::GameObject> held in a std::any.
class IPromotionComponentManager : public IGenericPromotionComponentManager {
 public:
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
  std::string GetDisplayName() const override;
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
  void OnPromotionSystemLoad() override;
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
  void DestroyViews();
  // A new, inactive instance of a loaded display template (a
  // std::shared_ptr<engine::Template>), filled for the offer: its sets data,
  // its action buttons and every part that needs the offer. None when the
  // layout is not a template.
  std::any InstantiateTemplate(const std::any& layout, Offer& offer);
  // Fills a made view for its offer as shown by `component` in `displayType`:
  // the sets data, the action buttons and every part that needs the offer.
  static void BindViewToOffer(engine::GameObject& view, Offer& offer, IPromotionComponent* component, int32_t displayType);
  // The holder the manager places; the view itself unless a frame wraps it.
  virtual std::any AddFrame(const std::any& view) { return view; }
  // The object of a view; null when there is none or it was destroyed.
  static engine::GameObject* ViewObject(const std::any& view);

  // The scene data below, for the components the engine creates from data.
  void DisplayFields(engine::FieldVisitor& v);

  // Scene data.
  int32_t displayType = 0;
  std::string promotionComponentName;
  std::string promotionComponentFamily;
  int32_t numberOfDisplays = -1;
  uint32_t autoCooldownSeconds = 0;
  bool showsAutoDisplays = false;
  TernaryBoolean sendAnalyticsEvents = TernaryBoolean::Yes;
  TernaryBoolean keepInFocusIfDeactivatedWhileOnFocus = TernaryBoolean::No;
  // The template of the exit button managers add to a shown view.
  std::string exitButtonTemplate;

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
  void UnregisterFromEngine();
  static bool IsTriggered(const Offer* offer);
  // The manager, or none once a manager that is an engine object is destroyed.
  IPromotionComponentManager* Manager() const;
  // What the offers held in focus run once `closing` has left the screen;
  // their entries go.
  std::vector<std::function<void()>> TakeFocusCallbacks(const Offer* closing);
  std::map<std::string, std::any> offerIdToView;
  int32_t currentOfferIndex = -1;
  bool disabling = false;

 private:
  // Offers kept in focus, each with what to run once it leaves the screen.
  std::vector<std::pair<Offer*, std::function<void()>>> focusCallbacks_;
  bool registered_ = false;
  IPromotionComponentManager* componentManager_ = nullptr;
  engine::Ref<engine::Object> managerObject_;
  bool managerIsObject_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Quillon::PromoSystem
