/*
 * Keeps the shop's row of offers, their displays and their cached views in step while offers
 * arrive, turn and end. Registration restores the cycling state and picks an offer, Cycle waits
 * out the time between turns, and arriving views are cached before the current one is placed. Work
 * that must wait for the carousel's close is chained into one callback, which runs when the last
 * offer leaves.
 */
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

void ShopCyclicTable::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  DisplayFields(v);
  v.Field("secondsForOfferCycling", secondsForOfferCycling);
  v.Field("ActiveOffersContainer", ActiveOffersContainer);
  v.Field("previousDisplayDirection", previousDisplayDirection);
  v.Field("nextDisplayDirection", nextDisplayDirection);
}

void ShopCyclicTable::Enable(IPromotionComponentManager* manager) {
  // Set before the base step, so that whatever enabling starts already sees the cycling type,
  // which is also reported with impressions.
  displayGenerationType = DisplayGenerationType::Cycle;
  PromotionComponent::Enable(manager);
}

// After this, changes to the row no longer reach the scroller until it hands over a new action.
void ShopCyclicTable::Disabled() { refreshObjectsToShowAction = nullptr; }

bool ShopCyclicTable::OfferMeetsRequirementsToShow(Offer& offer) {
  // OnOfferIsReady dereferences this display without a further check, so an offer lacking one has
  // to be refused here.
  return PromotionComponent::OfferMeetsRequirementsToShow(offer) && offer.GetDisplay(displayType) != nullptr;
}

// ---------------------------------------------------------------- registration and cooldown

void ShopCyclicTable::OnRegister(const std::vector<Offer*>& offers) {
  numberOfDisplays = -1;
  PromotionComponent::OnRegister(offers);
  // The automatic list and the cycling state are both brought up to date before an offer is
  // picked.
  UpdateAutoDisplaysIndexesList();
  LoadCyclingState();
  GetNextOffer();
}

bool ShopCyclicTable::LoadCloseTime(std::string& stored) const {
  const std::string key = CyclingStateKey();
  // Without a stored time `stored` is left untouched, so callers must look at the result first.
  if (!engine::PlayerPrefs::HasKey(key)) return false;
  stored = engine::PlayerPrefs::GetString(key);
  return true;
}

void ShopCyclicTable::StoreCloseTime(const std::string& time) {
  engine::PlayerPrefs::SetString(CyclingStateKey(), time);
  engine::PlayerPrefs::Save();
}

int64_t ShopCyclicTable::Now() const {
  PromoManager* manager = PromoManager::Instance();
  return manager != nullptr ? manager->CurrentTimestamp() : 0;
}

engine::Routine ShopCyclicTable::Cycle(float seconds) {
  float elapsed = 0.0f;
  while (elapsed < seconds) {
    // The frame is awaited before its time is added, so the frame in which the wait starts does
    // not count. With 200 seconds to wait, 150 undragged seconds followed by a drag leave the full
    // 200 to run from the drag's end.
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
    // A drag starts the count again.
    if (IsUserDragging && IsUserDragging()) elapsed = 0.0f;
  }
  WaitEnded();
}

// ---------------------------------------------------------------- moving between offers

void ShopCyclicTable::RequestOffersAssets() {
  // By position: an answer may come at once and change the lists.
  for (size_t i = 0; i < DisplaysToShow.size(); ++i) RequestObjectFromPromotionDisplay(&DisplaysToShow[i]);
}

// ---------------------------------------------------------------- views

void ShopCyclicTable::ReceivedObject(std::any view, const std::string& offerId) {
  // The view is cached for the scroller whichever offer it belongs to; only the current offer's
  // view goes on to the scene. An empty result means that the offer has left the row or the answer
  // held no object.
  const std::any instance = KeepReceivedView(view, offerId);
  if (ViewObject(instance) == nullptr) return;
  if (CurrentOffer == nullptr || CurrentOffer->Config().offerId != offerId) return;
  if (CanShow())
    AddDisplayToScene(instance, offerId);
  else
    hasOfferInQueue = true;
}

void ShopCyclicTable::OnOfferIsReady(Offer& offer, const std::vector<Offer*>& offers) {
  PromotionComponent::OnOfferIsReady(offer, offers);
  if (OfferMeetsRequirementsToShow(offer)) {
    // From here the offers and displays must match by position again. If the base step already
    // inserted the display, the sizes are equal and the insertion below is skipped, which avoids a
    // double entry.
    OffersOfType = offers;
    const int32_t at = GetOfferIndexInList(offer.Config().offerId);
    // The base step placed its display already and kept the current offer current.
    if (OfferIndexInListIsValid(at) && DisplaysToShow.size() < OffersOfType.size()) {
      const PromotionDisplay* display = offer.GetDisplay(displayType);
      OfferCycling::InsertDisplayAt(DisplaysToShow, at, *display);
    }
    if (currentOfferIndex != -1 || CurrentOffer != nullptr) UpdateAutoDisplaysIndexesList();
  }
  // Comes last because an answer may arrive during the call and needs the lists already matched.
  RequestOffersAssets();
}

void ShopCyclicTable::EndedOfferRemoved(Offer& offer, int32_t at, bool closedLast) {
  // OnOfferDeactivated destroys the ended offer's cached view only after this hook, so the waiting
  // callback can still hide its root.
  if (closedLast) OnDisplayClosed();
  const PromotionDisplay* display = offer.GetDisplay(displayType);
  if (at > 0 && (display == nullptr || !display->shown)) std::erase(autoDisplaysIndexes, at);
}

void ShopCyclicTable::OnDisplayClosed() {
  if (!OnCloseDisplayCallback) return;
  // Taken out and cleared before it runs, so it runs once and a callback set during the call is
  // not wiped afterwards.
  std::function<void()> callback = std::move(OnCloseDisplayCallback);
  OnCloseDisplayCallback = nullptr;
  callback();
}

bool ShopCyclicTable::IsOfferInFocus(Offer& offer, std::function<void()> callback) {
  // Read up front, because the steps below overwrite or clear lastCurrentOffer.
  const bool wasLast = lastCurrentOffer == &offer;
  if (!callback) return false;
  if (&offer == CurrentOffer) {
    engine::Ref<engine::GameObject> view(CachedView(offer.Config().offerId));
    std::function<void()> before = std::move(OnCloseDisplayCallback);
    // Anything already waiting runs first, then the view's root is hidden, then the caller is
    // told. The view is tested when the callback runs, since with other offers left it may be
    // destroyed long before the close.
    OnCloseDisplayCallback = [before = std::move(before), view, callback = std::move(callback)] {
      if (before) before();
      engine::Transform* root = view ? view->transform()->Find("root") : nullptr;
      if (root != nullptr)
        root->gameObject()->SetActive(false);
      else
        engine::Debug::LogWarning("Promotion: the carousel's closing view has no 'root' to hide");
      callback();
    };
    // Set before the removal, since closing the display clears it. For a sole offer the callback
    // has run by the time the next call returns; otherwise it waits, and a second call for the
    // same offer reaches the branch below and joins the queue.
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

void ShopCyclicTable::OnPromotionSystemLoad() {
  ScrollerCyclicTable::OnPromotionSystemLoad();
  OnCloseDisplayCallback = nullptr;
}

void ShopCyclicTable::CloseDisplay() {
  lastCurrentOffer = nullptr;
  CloseCyclingDisplay();
}

}  // namespace Quillon::PromoSystem
