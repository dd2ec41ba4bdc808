/*
 * Keeps the offers of one display type and their displays in two parallel lists, with CurrentOffer
 * and currentOfferIndex marking the position. The engine fills and changes the lists through
 * OnRegister, OnOfferIsReady and OnOfferDeactivated, and a subclass picks what comes next in
 * GetNextOffer. Views are requested from the delivery delegate, cached per offer and handed to
 * AddDisplayToScene. CloseDisplay ends a showing, moves on and then runs what was waiting for the
 * offer to leave the screen. Entry i of one list must belong to entry i of the other, so both
 * change together.
 */
#include "promotions/engine/PromotionComponent.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/ActionComponent.h"
#include "promotions/engine/IOfferDependent.h"
#include "promotions/engine/PromoSetComponent.h"
#include "promotions/engine/PromoSystem.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoAnalytics.h"
#include "promotions/engine/PromoDelegates.h"

namespace Quillon::PromoSystem {

namespace {

// The display's own setting wins and the component's counts only when the display says Default. A
// Default on the component counts as no. With No on the display and Yes on the component the
// answer is false.
bool Decide(TernaryBoolean display, TernaryBoolean component) {
  if (display == TernaryBoolean::Yes) return true;
  if (display == TernaryBoolean::No) return false;
  return component == TernaryBoolean::Yes;
}

}  // namespace

// A subclass is gone by now: only leave the engine, without closing through it.
PromotionComponent::~PromotionComponent() {
  // Disable has already cleared registered_, so a component disabled first does not unregister a
  // second time here.
  if (!registered_) return;
  if (PromoManager* promo = PromoManager::Instance()) promo->UnregisterDisplayComponent(this);
}

// Turns the number in displayType into its name in the layout delegate's enumeration. A missing
// manager, delegate, enumeration or value gives "Error", and that text then goes into the
// analytics events too.
std::string PromotionComponent::GetDisplayName() const {
  PromoManager* manager = PromoManager::Instance();
  ILayoutDelegate* layout = manager != nullptr ? manager->LayoutDelegate() : nullptr;
  if (layout == nullptr) return "Error";
  const auto* names = engine::TypeRegistry::Instance().FindEnum(layout->GetPromotionDisplayEnumType());
  const std::string* name = names != nullptr ? names->NameOf(displayType) : nullptr;
  return name != nullptr ? *name : "Error";
}

// Null without a current offer or when its config has no entry for this display type. If the type
// is listed twice, the first entry counts.
const PromotionDisplayConfig* PromotionComponent::CurrentDisplayConfig() const {
  if (CurrentOffer == nullptr) return nullptr;
  for (const PromotionDisplayConfig& config : CurrentOffer->Config().displayConfigs)
    if (config.displayType == displayType) return &config;
  return nullptr;
}

bool PromotionComponent::ShouldSendAnalyticsEvents() const {
  const PromotionDisplayConfig* display = CurrentDisplayConfig();
  return Decide(display != nullptr ? display->sendAnalyticsEvents : TernaryBoolean::Default, sendAnalyticsEvents);
}

bool PromotionComponent::OfferMeetsRequirementsToShow(Offer& offer) { return offer.GetDisplay(displayType) != nullptr; }

// Sets index and CurrentOffer together, so they can't disagree after this call. With three offers,
// -1 goes to 2, 3 wraps to 0, and -2 or lower clears the position. An empty list clears it
// whatever the value.
void PromotionComponent::SetCurrentOfferIndex(int32_t value) {
  const auto count = static_cast<int32_t>(OffersOfType.size());
  if (value >= -1 && count > 0) {
    if (value == GetPreviousOfferValue) value = count - 1;
    if (value >= count) value = 0;
    currentOfferIndex = value;
    CurrentOffer = OffersOfType[static_cast<size_t>(value)];
    return;
  }
  CurrentOffer = nullptr;
  currentOfferIndex = -1;
}

int32_t PromotionComponent::GetOfferIndexInList(const std::string& offerId) const {
  for (size_t i = 0; i < OffersOfType.size(); ++i)
    if (OffersOfType[i]->Config().offerId == offerId) return static_cast<int32_t>(i);
  return -1;
}

bool PromotionComponent::OfferIndexInListIsValid(int32_t index) const {
  return index >= 0 && index < static_cast<int32_t>(OffersOfType.size());
}

void PromotionComponent::Enable(IPromotionComponentManager* manager) {
  // The manager is stored before registering, because registration hands over the offers at once
  // and overrides called from there may already need Manager().
  componentManager_ = manager;
  // A manager that is also an engine object is followed through a Ref, which lets Manager() notice
  // its destruction. managerIsObject_ is needed to tell a destroyed object from a manager that
  // never was one.
  managerObject_ = dynamic_cast<engine::Object*>(manager);
  managerIsObject_ = managerObject_.get() != nullptr;
  registered_ = true;
  if (PromoManager* promo = PromoManager::Instance()) promo->RegisterDisplayComponent(this);
}

void PromotionComponent::DisplayFields(engine::FieldVisitor& v) {
  v.Field("displayType", displayType);
  v.Field("promotionComponentName", promotionComponentName);
  v.Field("promotionComponentFamily", promotionComponentFamily);
  v.Field("numberOfDisplays", numberOfDisplays);
  // The visitor works on a signed 64-bit copy, since it may write as well as read. The clamp
  // brings the result back into range: -5 becomes 0 and 5000000000 becomes 4294967295.
  int64_t cooldown = autoCooldownSeconds;
  v.Field("autoCooldownSeconds", cooldown);
  autoCooldownSeconds = static_cast<uint32_t>(std::clamp<int64_t>(cooldown, 0, UINT32_MAX));
  v.Field("showsAutoDisplays", showsAutoDisplays);
  v.Field("sendAnalyticsEvents", sendAnalyticsEvents);
  v.Field("keepInFocusIfDeactivatedWhileOnFocus", keepInFocusIfDeactivatedWhileOnFocus);
  v.Field("exitButtonTemplate", exitButtonTemplate);
}

bool PromotionComponent::IsTriggered(const Offer* offer) {
  return offer != nullptr && offer->Config().offerType == OfferType::Triggered;
}

void PromotionComponent::UnregisterFromEngine() {
  registered_ = false;
  if (PromoManager* promo = PromoManager::Instance()) promo->UnregisterDisplayComponent(this);
}

IPromotionComponentManager* PromotionComponent::Manager() const {
  if (componentManager_ == nullptr) return nullptr;
  // A manager that is not an engine object can't be checked this way and must outlive its use
  // here.
  if (managerIsObject_ && managerObject_.get() == nullptr) return nullptr;
  return componentManager_;
}

void PromotionComponent::Disable() {
  // Stays true through the whole teardown, so overrides reached from CloseDisplay, such as
  // GetNextOffer, can tell that nothing new should start.
  disabling = true;
  UnregisterFromEngine();
  // Closing comes before the callbacks are cleared, because CloseDisplay runs those of the offer
  // on screen. Whatever is left after it is dropped without running.
  if (IsShowingDisplay()) CloseDisplay();
  focusCallbacks_.clear();
  DestroyViews();
  disabling = false;
}

void PromotionComponent::OnPromotionSystemLoad() {
  // Their parts hold the old offers: the views go with them.
  if (engine::GameObject* shown = ViewObject(currentDisplayObject)) {
    shown->SetActive(false);
    engine::Destroy(shown);
  }
  currentDisplayObject.reset();
  // Off at once: their parts hold the offers by pointer, and the offers go
  // before the frame's end, when the destroy takes effect.
  for (auto& [offerId, view] : offerIdToView)
    if (engine::GameObject* object = ViewObject(view)) object->SetActive(false);
  DestroyViews();
  OffersOfType.clear();
  DisplaysToShow.clear();
  focusCallbacks_.clear();
  // Any value below -1 clears the position, so CurrentOffer no longer points at an offer that is
  // about to go.
  SetCurrentOfferIndex(INT32_MIN);
}

// Rebuilds both lists from the offers that have a display of this type, then restores the
// position. Without a current offer none is chosen here.
void PromotionComponent::OnRegister(const std::vector<Offer*>& offers) {
  OffersOfType = offers;
  DisplaysToShow.clear();
  bool foundCurrent = false;
  int32_t currentAt = -1;
  std::vector<Offer*> kept;
  for (Offer* offer : OffersOfType) {
    const PromotionDisplay* display = offer != nullptr ? offer->GetDisplay(displayType) : nullptr;
    if (display == nullptr) continue;
    if (CurrentOffer != nullptr && offer == CurrentOffer) {
      foundCurrent = true;
      // The position counts kept offers, not incoming ones: if the second of three is skipped, the
      // third gets index 1.
      currentAt = static_cast<int32_t>(kept.size());
    }
    DisplaysToShow.push_back(*display);
    kept.push_back(offer);
  }
  OffersOfType = std::move(kept);
  if (CurrentOffer != nullptr) {
    // If the current offer is gone, its old index is kept and so picks the offer that moved into
    // its place. An index past the end starts again at 0.
    int32_t index = foundCurrent ? currentAt : currentOfferIndex;
    if (!foundCurrent && index >= static_cast<int32_t>(OffersOfType.size())) index = 0;
    SetCurrentOfferIndex(index);
  }
}

void PromotionComponent::OnOfferIsReady(Offer& offer, const std::vector<Offer*>& offers) {
  if (!OfferMeetsRequirementsToShow(offer)) return;
  OffersOfType = offers;
  const int32_t p = GetOfferIndexInList(offer.Config().offerId);
  const int32_t o = currentOfferIndex;
  if (!OfferIndexInListIsValid(p)) return;
  // An offer shown again may still sit in the list: its display is there already,
  // and a second one would pair every later offer with its neighbour's display.
  if (DisplaysToShow.size() < OffersOfType.size()) {
    const PromotionDisplay* display = offer.GetDisplay(displayType);
    DisplaysToShow.insert(DisplaysToShow.begin() + std::min<size_t>(static_cast<size_t>(p), DisplaysToShow.size()), *display);
    // A new offer of higher priority does not replace the one being shown.
    if (o != -1 && o >= p) SetCurrentOfferIndex(o + 1);
  }
  if (CurrentOffer == nullptr) {
    GetNextOffer();
  } else if (ShouldFetchAssetForOffer(p)) {
    RequestObjectFromPromotionDisplay(&DisplaysToShow[static_cast<size_t>(p)]);
  }
}

void PromotionComponent::OnOfferDeactivated(Offer& offer) {
  if (OffersOfType.empty()) return;
  const int32_t p = GetOfferIndexInList(offer.Config().offerId);
  if (p < 0) return;
  const int32_t o = currentOfferIndex;
  // Erases the same position from both lists to keep the pairs matched. The check covers a display
  // list that is shorter than the offer list.
  auto removeAt = [this](int32_t at) {
    OffersOfType.erase(OffersOfType.begin() + at);
    if (at < static_cast<int32_t>(DisplaysToShow.size())) DisplaysToShow.erase(DisplaysToShow.begin() + at);
  };
  if (&offer == CurrentOffer) {
    CloseDisplay();
    removeAt(p);
    --currentOfferIndex;
    GetNextOffer();
    return;
  }
  removeAt(p);
  // Removing an earlier offer shifts the current one down by one. With the current at 2 and the
  // offer at 0 removed, the index becomes 1 and CurrentOffer stays the same. Removing a later
  // offer changes nothing.
  if (o != -1 && o >= p) --currentOfferIndex;
}

void PromotionComponent::RequestObjectFromPromotionDisplay(const PromotionDisplay* display) {
  if (display == nullptr || display->layoutName.empty()) return;
  // The display's offer: the one it was taken from.
  std::string offerId;
  // Matched by address, so the argument must point into DisplaysToShow itself. A copy of a display
  // matches no entry and the request ends below.
  for (size_t i = 0; i < DisplaysToShow.size() && i < OffersOfType.size(); ++i)
    if (&DisplaysToShow[i] == display) offerId = OffersOfType[i]->Config().offerId;
  if (offerId.empty() || GetOfferIndexInList(offerId) < 0) return;
  // A destroyed view counts as absent: its layout loads again.
  const auto cached = offerIdToView.find(offerId);
  if (cached != offerIdToView.end() && ViewObject(cached->second) != nullptr) {
    AddDisplayToScene(cached->second, offerId);
    return;
  }
  PromoManager* manager = PromoManager::Instance();
  PromoDeliveryDelegate* delivery = manager != nullptr ? manager->DeliveryDelegate() : nullptr;
  if (delivery == nullptr || CurrentOffer == nullptr) return;
  // The answer may come at once and change the lists the display sits in.
  const std::string layoutName = display->layoutName;
  const std::string campaignId = CurrentOffer->Config().campaignId;
  delivery->LoadLayoutForOffer(campaignId, offerId, layoutName,
                               [this, alive = std::weak_ptr<bool>(alive_)](std::any view, const std::string& id) {
                                 // A late answer for a component that is gone is dropped.
                                 if (alive.expired()) return;
                                 ReceivedObject(std::move(view), id);
                               });
}

// The pointer form of any_cast gives null for an empty holder or another type instead of throwing,
// so callers need just one null check.
engine::GameObject* PromotionComponent::ViewObject(const std::any& view) {
  const auto* ref = std::any_cast<engine::Ref<engine::GameObject>>(&view);
  return ref != nullptr ? ref->get() : nullptr;
}

void PromotionComponent::DestroyViews() {
  for (auto& [offerId, view] : offerIdToView)
    if (engine::GameObject* object = ViewObject(view)) engine::Destroy(object);
  offerIdToView.clear();
}

// Binds the new instance to its offer before returning it. The result is a Ref, not a bare
// pointer, so a view destroyed later reads as null through ViewObject and gets loaded again.
std::any PromotionComponent::InstantiateTemplate(const std::any& layout, Offer& offer) {
  const auto* loaded = std::any_cast<std::shared_ptr<engine::Template>>(&layout);
  if (loaded == nullptr || *loaded == nullptr) {
    engine::Debug::LogError("Promotion: the layout of '" + offer.OfferName() + "' is not a template");
    return {};
  }
  engine::GameObject* instance = engine::Instantiate(*loaded);
  if (instance == nullptr) return {};
  BindViewToOffer(*instance, offer, this, displayType);
  instance->SetActive(false);
  return engine::Ref<engine::GameObject>(instance);
}

// The sets are processed before the two searches, so any action or offer part they might add under
// the view is still found. Missing or unparsable sets data skips that step alone. The parts
// receive a plain pointer, so the offer must outlive the view's use of it.
void PromotionComponent::BindViewToOffer(engine::GameObject& view, Offer& offer, IPromotionComponent* component,
                                         int32_t displayType) {
  if (auto* sets = view.GetComponentInChildren<PromoSetComponent>(true)) {
    if (const std::optional<std::string> data = offer.GetDisplaySetsInformation(displayType))
      if (auto information = PromoSetComponent::ParseSetsData(*data)) sets->ProcessPromoSet(*information);
  }
  for (ActionComponent* action : view.GetComponentsInChildren<ActionComponent>()) action->SetPromotionComponent(component);
  for (IOfferDependent* part : view.GetComponentsInChildren<IOfferDependent>(true)) part->SetOffer(&offer);
}

void PromotionComponent::ReceivedObject(std::any view, const std::string& offerId) {
  if (!view.has_value()) return;
  // Cached before the view is placed, so a later request for this offer reuses it instead of
  // loading the layout again.
  offerIdToView[offerId] = view;
  AddDisplayToScene(view, offerId);
}

// Does only the bookkeeping of a showing; placing the view is left to an override, which must call
// this one to get the impression sent. With analytics off the dismiss trigger is not enabled
// either.
void PromotionComponent::AddDisplayToScene(const std::any&, const std::string&) {
  if (CurrentOffer == nullptr || !ShouldSendAnalyticsEvents()) return;
  CurrentOffer->EnableDismissTrigger();
  PromoAnalytics::SendImpressionEvent(CurrentOffer->Config(), GetDisplayName(), displayGenerationType);
}

void PromotionComponent::MarkCurrentOfferAsShown() {
  if (CurrentOffer == nullptr) return;
  // The local keeps all the steps on one offer, even if a call between them moves CurrentOffer.
  Offer* shown = CurrentOffer;
  shown->MarkDisplayShown(displayType);
  if (PromoSystem* system = PromoSystem::Instance()) system->HideOfferDisplayForNotShownDisplays(*shown, this);
  shown->SendGotDismissedEvents(GetDisplayName());
}

// Ends the showing of the current offer and moves to the next. Without a current offer it does
// nothing, and currentDisplayObject is left as it was.
void PromotionComponent::CloseDisplay() {
  if (CurrentOffer == nullptr) return;
  Offer* closing = CurrentOffer;
  MarkCurrentOfferAsShown();
  closing->ResetDismissTrigger();
  closing->EnablePopUpTrigger();
  // Drops just the holder; the loaded view stays in offerIdToView. IsShowingDisplay is false from
  // here on, so GetNextOffer and the callbacks see a free screen.
  currentDisplayObject.reset();
  // The offers held in focus may now finish their deactivation.
  std::vector<std::function<void()>> released = TakeFocusCallbacks(closing);
  GetNextOffer();
  PromoManager* manager = PromoManager::Instance();
  if (ILayoutDelegate* layout = manager != nullptr ? manager->LayoutDelegate() : nullptr)
    layout->RefreshPromotionComponents();
  // Run last and from a local list, since a callback may lead back into OnOfferDeactivated for the
  // closed offer. If GetNextOffer has moved on by then, that offer is simply removed, without
  // closing a second time.
  for (auto& callback : released) callback();
}

std::vector<std::function<void()>> PromotionComponent::TakeFocusCallbacks(const Offer* closing) {
  std::vector<std::function<void()>> released;
  // Each callback is moved out in the same pass that erases its entry, so it can't be handed out
  // twice. Entries of other offers stay.
  std::erase_if(focusCallbacks_, [&](auto& entry) {
    if (entry.first != closing) return false;
    if (entry.second) released.push_back(std::move(entry.second));
    return true;
  });
  return released;
}

// Only reports the close click; the display itself stays until CloseDisplay is called.
void PromotionComponent::OnBackButtonPress() {
  if (CurrentOffer == nullptr) return;
  PromoAnalytics::SendClickEvent(InteractionType::Close, CurrentOffer->Config(), GetDisplayName(), displayGenerationType);
}

// Asks for the current offer's view when nothing is on screen. The layout delegate can refuse;
// without a delegate nothing holds it back.
void PromotionComponent::Refresh() {
  if (IsShowingDisplay() || CurrentOffer == nullptr || !OfferIndexInListIsValid(currentOfferIndex)) return;
  PromoManager* manager = PromoManager::Instance();
  ILayoutDelegate* layout = manager != nullptr ? manager->LayoutDelegate() : nullptr;
  if (layout != nullptr && !layout->CanShowPromotionDisplayForComponent(this)) return;
  if (static_cast<size_t>(currentOfferIndex) < DisplaysToShow.size())
    RequestObjectFromPromotionDisplay(&DisplaysToShow[static_cast<size_t>(currentOfferIndex)]);
}

// The base just notes that this showing was asked for, not automatic, and accepts. Bringing the
// offer up is left to overrides.
bool PromotionComponent::ShowOffer(Offer&) {
  IsCurrentDisplayAuto = false;
  return true;
}

bool PromotionComponent::IsOfferInFocus(Offer& offer, std::function<void()> callback) {
  // Only the offer on screen is in focus, not whichever offer is asked about.
  if (CurrentOffer == nullptr || &offer != CurrentOffer || !IsShowingDisplay()) return false;
  const PromotionDisplayConfig* display = CurrentDisplayConfig();
  if (!Decide(display != nullptr ? display->keepInFocusIfDeactivatedWhileOnFocus : TernaryBoolean::Default,
              keepInFocusIfDeactivatedWhileOnFocus))
    return false;
  // Stored only when the answer is true, and run by CloseDisplay. On false the callback is
  // dropped, so the caller has to carry on by itself. A null callback just asks the question.
  if (callback) focusCallbacks_.emplace_back(&offer, std::move(callback));
  return true;
}

}  // namespace Quillon::PromoSystem
