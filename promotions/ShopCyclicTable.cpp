#include "promotions/ShopCyclicTable.h"

#include <algorithm>
#include <climits>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/OfferCycling.h"
#include "promotions/engine/PromoAnalytics.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_ENUM(DisplayDirection, FromTop, FromBottom, FromLeft, FromRight);
ENGINE_REGISTER_TYPE(ShopCyclicTable, engine::Behaviour);

namespace {

int64_t Now() {
  PromoManager* manager = PromoManager::Instance();
  return manager != nullptr ? manager->CurrentTimestamp() : 0;
}

}  // namespace

void ShopCyclicTable::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  DisplayFields(v);
  v.Field("secondsForOfferCycling", secondsForOfferCycling);
  v.Field("ActiveOffersContainer", ActiveOffersContainer);
  v.Field("previousDisplayDirection", previousDisplayDirection);
  v.Field("nextDisplayDirection", nextDisplayDirection);
}

const engine::MessageTable& ShopCyclicTable::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("ShowNextOffer", &ShopCyclicTable::ShowNextOffer),
                                           engine::Message("ShowPreviousOffer", &ShopCyclicTable::ShowPreviousOffer)});
  return table;
}

void ShopCyclicTable::OnEnable() { Enable(GetComponent<IPromotionComponentManager>()); }

void ShopCyclicTable::OnDisable() { Disable(); }

void ShopCyclicTable::Enable(IPromotionComponentManager* manager) {
  displayGenerationType = DisplayGenerationType::Cycle;
  PromotionComponent::Enable(manager);
}

void ShopCyclicTable::Disable() {
  disabling = true;
  UnregisterFromEngine();
  canCycleStateValue = false;
  StopTimer();
  CloseDisplay();
  refreshObjectsToShowAction = nullptr;
  disabling = false;
}

IPromotionCyclicTableComponentManager* ShopCyclicTable::TableManager() const {
  return dynamic_cast<IPromotionCyclicTableComponentManager*>(Manager());
}

bool ShopCyclicTable::OfferMeetsRequirementsToShow(Offer& offer) {
  return PromotionComponent::OfferMeetsRequirementsToShow(offer) && offer.GetDisplay(displayType) != nullptr;
}

engine::GameObject* ShopCyclicTable::CachedView(const std::string& offerId) const {
  return OfferCycling::CachedView(offerIdToView, offerId);
}

std::vector<engine::GameObject*> ShopCyclicTable::GetOrderedObjectsToShow() const {
  return OfferCycling::OrderedCachedViews(OffersOfType, offerIdToView);
}

std::string ShopCyclicTable::CyclingStateKey() const {
  return OfferCycling::CyclingStateKey(promotionComponentName, promotionComponentFamily);
}

// ---------------------------------------------------------------- registration and cooldown

void ShopCyclicTable::OnRegister(const std::vector<Offer*>& offers) {
  numberOfDisplays = -1;
  PromotionComponent::OnRegister(offers);
  UpdateAutoDisplaysIndexesList();
  LoadCyclingState();
  GetNextOffer();
}

void ShopCyclicTable::UpdateAutoDisplaysIndexesList() {
  if (!ShowsAutoDisplays()) return;
  autoDisplaysIndexes = OfferCycling::AutoDisplayIndexes(OffersOfType, displayType);
}

void ShopCyclicTable::LoadCyclingState() {
  if (!ShowsAutoDisplays()) {
    canCycleStateValue = false;
    return;
  }
  if (!autoDisplaysIndexes.empty()) ScheduleAutoDisplay();
}

void ShopCyclicTable::ScheduleAutoDisplay() {
  if (autoDisplaysIndexes.empty()) {
    canCycleStateValue = false;
    return;
  }
  const int32_t first = autoDisplaysIndexes.front();
  if (OfferIndexInListIsValid(first) && IsTriggered(OffersOfType[static_cast<size_t>(first)])) {
    IsCurrentDisplayAuto = true;
    canCycleStateValue = true;
    if (closing) GetNextOffer();
    return;
  }
  IsCurrentDisplayAuto = true;
  const std::string key = CyclingStateKey();
  if (!engine::PlayerPrefs::HasKey(key)) {
    canCycleStateValue = true;
    return;
  }
  const int64_t left = OfferCycling::CooldownSecondsLeft(engine::PlayerPrefs::GetString(key), key, autoCooldownSeconds, Now());
  if (left <= 0) {
    canCycleStateValue = true;
    return;
  }
  canCycleStateValue = false;
  StartTimer(static_cast<float>(left));
}

void ShopCyclicTable::SaveCyclingState() {
  if (CurrentOffer != nullptr && !disabling) {
    StopTimer();
    if (secondsForOfferCycling >= 1) {
      StartTimer(static_cast<float>(secondsForOfferCycling));
      IsCurrentDisplayAuto = false;
      canCycleStateValue = false;
    }
    return;
  }
  canCycleStateValue = false;
  engine::PlayerPrefs::SetString(CyclingStateKey(), std::to_string(Now()));
  engine::PlayerPrefs::Save();
  if (!disabling) ScheduleAutoDisplay();
}

void ShopCyclicTable::StartTimer(float seconds) {
  if (gameObject() == nullptr || !gameObject()->activeInHierarchy()) return;
  showDisplayRoutine = StartRoutine(Cycle(seconds));
}

void ShopCyclicTable::StopTimer() {
  if (showDisplayRoutine.valid()) StopRoutine(showDisplayRoutine);
  showDisplayRoutine = {};
}

engine::Routine ShopCyclicTable::Cycle(float seconds) {
  float elapsed = 0.0f;
  while (elapsed < seconds) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
    // A drag starts the count again.
    if (IsUserDragging && IsUserDragging()) elapsed = 0.0f;
  }
  showDisplayRoutine = {};
  canCycleStateValue = true;
  if (OffersOfType.empty() || DisplaysToShow.empty()) co_return;
  currentDirection = nextDisplayDirection;
  if (hasOfferInQueue) {
    if (OfferIndexInListIsValid(currentOfferIndex) && currentOfferIndex < static_cast<int32_t>(DisplaysToShow.size()))
      RequestObjectFromPromotionDisplay(&DisplaysToShow[static_cast<size_t>(currentOfferIndex)]);
  } else {
    GetNextOffer();
  }
}

// ---------------------------------------------------------------- moving between offers

void ShopCyclicTable::RemoveCurrentOfferFromAutoList() {
  OfferCycling::EraseAutoDisplayIndex(autoDisplaysIndexes, currentOfferIndex);
}

void ShopCyclicTable::GetNextOffer() {
  if (CurrentOffer != nullptr) {
    RemoveCurrentOfferFromAutoList();
    MarkCurrentOfferAsShown();
    SetCurrentOfferIndex(currentOfferIndex + 1);
  } else if (OffersOfType.empty()) {
    SetCurrentOfferIndex(INT32_MIN);
  } else if (IsCurrentDisplayAuto) {
    // Without an automatic offer left, the first offer.
    SetCurrentOfferIndex(autoDisplaysIndexes.empty() ? 0 : autoDisplaysIndexes.front());
  } else {
    SetCurrentOfferIndex(currentOfferIndex + 1);
  }
  RequestOffersAssets();
}

void ShopCyclicTable::GetPreviousOffer() {
  if (CurrentOffer == nullptr) return;
  MarkCurrentOfferAsShown();
  RemoveCurrentOfferFromAutoList();
  currentDirection = previousDisplayDirection;
  SetCurrentOfferIndex(currentOfferIndex - 1);
  RequestOffersAssets();
}

void ShopCyclicTable::SendCycleClick() {
  if (CurrentOffer == nullptr) return;
  PromoAnalytics::SendClickEvent(InteractionType::Cycle, CurrentOffer->Config(), DisplayName(), displayGenerationType);
}

void ShopCyclicTable::ShowNextOffer() {
  currentDirection = nextDisplayDirection;
  canCycleStateValue = true;
  GetNextOffer();
  if (IPromotionCyclicTableComponentManager* manager = TableManager()) manager->OnNextOfferButtonClick();
  SendCycleClick();
}

void ShopCyclicTable::ShowPreviousOffer() {
  currentDirection = previousDisplayDirection;
  canCycleStateValue = true;
  GetPreviousOffer();
  if (IPromotionCyclicTableComponentManager* manager = TableManager()) manager->OnPreviousOfferButtonClick();
  SendCycleClick();
}

void ShopCyclicTable::SetCurrentOfferIndex(int32_t newOfferIndex, bool fromUserAction) {
  MarkCurrentOfferAsShown();
  SetCurrentOfferIndex(newOfferIndex);
  if (!fromUserAction || CurrentOffer == nullptr) return;
  SendCycleClick();
  PromoAnalytics::SendImpressionEvent(CurrentOffer->Config(), DisplayName(), displayGenerationType);
}

void ShopCyclicTable::RequestOffersAssets() {
  // By position: an answer may come at once and change the lists.
  for (size_t i = 0; i < DisplaysToShow.size(); ++i) RequestObjectFromPromotionDisplay(&DisplaysToShow[i]);
}

// ---------------------------------------------------------------- views

void ShopCyclicTable::ReceivedObject(std::any view, const std::string& offerId) {
  const int32_t at = GetOfferIndexInList(offerId);
  if (at < 0) return;
  const std::any instance = OfferCycling::KeepView(*this, offerIdToView, view, *OffersOfType[static_cast<size_t>(at)]);
  if (ViewObject(instance) == nullptr) return;
  if (refreshObjectsToShowAction) refreshObjectsToShowAction();
  if (CurrentOffer == nullptr || CurrentOffer->Config().offerId != offerId) return;
  if (CanShow())
    AddDisplayToScene(instance, offerId);
  else
    hasOfferInQueue = true;
}

void ShopCyclicTable::AddDisplayToScene(const std::any& view, const std::string& offerId) {
  if (CurrentOffer == nullptr || CurrentOffer->Config().offerId != offerId) return;
  engine::GameObject* object = ViewObject(view);
  if (object != nullptr && object == ViewObject(currentDisplayObject)) return;
  if (object == nullptr) {
    engine::Debug::LogError("AddDisplayToScene > null gameObject");
    return;
  }
  if (!CanShow()) return;
  if (!canCycleStateValue && !IsTriggered(CurrentOffer)) return;
  IPromotionCyclicTableComponentManager* manager = TableManager();
  if (manager == nullptr) {
    hasOfferInQueue = true;
    return;
  }
  std::any holder = AddFrame(view);
  if (!manager->SwitchDisplay(holder, currentDirection)) return;
  currentDisplayObject = holder;
  PromotionComponent::AddDisplayToScene(view, offerId);
  hasOfferInQueue = false;
  SaveCyclingState();
}

void ShopCyclicTable::OnOfferIsReady(Offer& offer, const std::vector<Offer*>& offers) {
  PromotionComponent::OnOfferIsReady(offer, offers);
  if (OfferMeetsRequirementsToShow(offer)) {
    OffersOfType = offers;
    const int32_t at = GetOfferIndexInList(offer.Config().offerId);
    // The base step placed its display already and kept the current offer current.
    if (OfferIndexInListIsValid(at) && DisplaysToShow.size() < OffersOfType.size()) {
      const PromotionDisplay* display = offer.GetDisplay(displayType);
      OfferCycling::InsertDisplayAt(DisplaysToShow, at, *display);
    }
    if (currentOfferIndex != -1 || CurrentOffer != nullptr) UpdateAutoDisplaysIndexesList();
  }
  RequestOffersAssets();
}

void ShopCyclicTable::OnOfferDeactivated(Offer& offer) {
  if (OffersOfType.empty()) return;
  const int32_t at = GetOfferIndexInList(offer.Config().offerId);
  if (at >= 0) {
    auto removeAt = [this](int32_t i) { OfferCycling::EraseOfferAt(OffersOfType, DisplaysToShow, i); };
    if (&offer != CurrentOffer) {
      removeAt(at);
      if (currentOfferIndex != -1 && currentOfferIndex > at) SetCurrentOfferIndex(currentOfferIndex - 1);
    } else if (OffersOfType.size() == 1) {
      CloseDisplay();
      removeAt(at);
      // Not on screen, the close left it current.
      SetCurrentOfferIndex(INT32_MIN);
      OnDisplayClosed();
    } else {
      ShowNextOffer();
      removeAt(at);
      SetCurrentOfferIndex(at);
    }
    const PromotionDisplay* display = offer.GetDisplay(displayType);
    if (at > 0 && (display == nullptr || !display->shown)) std::erase(autoDisplaysIndexes, at);
  }
  OfferCycling::DestroyCachedView(offerIdToView, offer.Config().offerId, currentDisplayObject);
  if (refreshObjectsToShowAction) refreshObjectsToShowAction();
}

void ShopCyclicTable::OnDisplayClosed() {
  if (!OnCloseDisplayCallback) return;
  std::function<void()> callback = std::move(OnCloseDisplayCallback);
  OnCloseDisplayCallback = nullptr;
  callback();
}

bool ShopCyclicTable::IsOfferInFocus(Offer& offer, std::function<void()> callback) {
  const bool wasLast = lastCurrentOffer == &offer;
  if (!callback) return false;
  if (&offer == CurrentOffer) {
    engine::Ref<engine::GameObject> view(CachedView(offer.Config().offerId));
    std::function<void()> before = std::move(OnCloseDisplayCallback);
    OnCloseDisplayCallback = [before = std::move(before), view, callback = std::move(callback)] {
      if (before) before();
      engine::Transform* root = view ? view->transform()->Find("root") : nullptr;
      if (root != nullptr)
        root->gameObject()->SetActive(false);
      else
        engine::Debug::LogWarning("Promotion: the carousel's closing view has no 'root' to hide");
      callback();
    };
    lastCurrentOffer = &offer;
    OnOfferDeactivated(offer);
  } else if (wasLast) {
    std::function<void()> before = std::move(OnCloseDisplayCallback);
    OnCloseDisplayCallback = [before = std::move(before), callback = std::move(callback)] {
      if (before) before();
      callback();
    };
  }
  if (wasLast) lastCurrentOffer = nullptr;
  return false;
}

bool ShopCyclicTable::ShowOffer(Offer& offer) {
  const int32_t at = GetOfferIndexInList(offer.Config().offerId);
  if (at < 0) return false;
  StopTimer();
  PromotionComponent::ShowOffer(offer);
  SetCurrentOfferIndex(at);
  canCycleStateValue = true;
  RequestOffersAssets();
  return true;
}

void ShopCyclicTable::CloseDisplay() {
  lastCurrentOffer = nullptr;
  if (CurrentOffer == nullptr || !IsShowingDisplay()) return;
  closing = true;
  MarkCurrentOfferAsShown();
  RemoveCurrentOfferFromAutoList();
  IsCurrentDisplayAuto = !autoDisplaysIndexes.empty();
  if (IPromotionCyclicTableComponentManager* manager = TableManager()) manager->RemoveTable();
  StopTimer();
  SetCurrentOfferIndex(INT32_MIN);
  currentDisplayObject.reset();
  SaveCyclingState();
  closing = false;
}

void ShopCyclicTable::Refresh() {
  if (ShowsAutoDisplays()) {
    LoadCyclingState();
    return;
  }
  if (!hasOfferInQueue || IsShowingDisplay() || CurrentOffer == nullptr || !CanCycle() || !CanShow()) return;
  if (OfferIndexInListIsValid(currentOfferIndex) && currentOfferIndex < static_cast<int32_t>(DisplaysToShow.size()))
    RequestObjectFromPromotionDisplay(&DisplaysToShow[static_cast<size_t>(currentOfferIndex)]);
}

}  // namespace Quillon::PromoSystem
