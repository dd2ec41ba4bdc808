/*
 * Shows a set of offers one at a time, moving between them by timed waits or by a pair of arrows,
 * with a row of dots marking the current one. OffersOfType and DisplaysToShow run parallel, and
 * currentOfferIndex, autoDisplaysIndexes and the dots all refer to positions in them, so a change
 * to the lists has to be carried through to each of these. Views are asked for by display, arrive
 * in ReceivedObject, and go on screen or wait in the queue. Arrows and dots are brought up to date
 * after the lists and the index, since they are worked out from both.
 */
#include "promotions/engine/CyclicTable.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/OfferCycling.h"
#include "promotions/engine/PromoAnalytics.h"
#include "promotions/engine/PromoDelegates.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(CyclicTable, engine::Behaviour);

namespace {

// A template's width as laid out, times a horizontal scale.
float WidthOf(const engine::GameObject* object, float scale) {
  // A missing object, or one without a RectTransform, counts as zero wide. The rect's width leaves
  // the scale out, which is why the caller passes it: 20 wide at 0.5 gives 10.
  const auto* rect = object != nullptr ? dynamic_cast<const engine::ui::RectTransform*>(object->transform()) : nullptr;
  return rect != nullptr ? rect->rect().width * scale : 0.0f;
}

void SetX(engine::GameObject* object, float x) {
  const engine::Vector3 at = object->transform()->localPosition();
  object->transform()->SetLocalPosition({x, at.y, at.z});
}

}  // namespace

void CyclicTable::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  DisplayFields(v);
  v.Field("secondsForOfferCycling", secondsForOfferCycling);
  v.Field("nextOfferArrowTemplate", nextOfferArrowTemplate);
  v.Field("previousOfferArrowTemplate", previousOfferArrowTemplate);
  v.Field("dotTemplate", dotTemplate);
  v.Field("selectedDotTemplate", selectedDotTemplate);
  v.Field("previousDisplayDirection", previousDisplayDirection);
  v.Field("nextDisplayDirection", nextDisplayDirection);
  // The margin passes through a signed 64-bit value, so that data outside the field's range is
  // clamped and doesn't wrap: -5 becomes 0, not a huge margin.
  int64_t margin = dotMargin;
  v.Field("dotMargin", margin);
  dotMargin = static_cast<uint32_t>(std::clamp<int64_t>(margin, 0, UINT32_MAX));
}

// At least one way of cycling has to be open and there must be a display to show. After that the
// layout delegate has the last word, and without a delegate the answer is yes.
bool CyclicTable::CanShow() const {
  if (!(CanAutoCycling() || CanCycleWhileOpened()) || !HasDisplaysToShow()) return false;
  ILayoutDelegate* layout = PromoManager::ActiveLayout();
  return layout == nullptr || layout->CanShowPromotionDisplayForComponent(const_cast<CyclicTable*>(this));
}

// ---------------------------------------------------------------- life

void CyclicTable::Enable(IPromotionComponentManager* manager) {
  // Set ahead of the base call, so that whatever enabling starts already finds Auto. This also
  // ends the Manual mode that ShowOffer leaves behind.
  displayGenerationType = DisplayGenerationType::Auto;
  PromotionComponent::Enable(manager);
}

void CyclicTable::Disabled() {
  DestroyViews();
  // The dots go with their list: kept, they would stand beside the next set.
  DestroyDots();
}

// The order matters: the base call takes in the offers, the index list is built from them, and the
// stored state is read before GetNextOffer makes its first pick.
void CyclicTable::OnRegister(const std::vector<Offer*>& offers) {
  numberOfDisplays = -1;
  PromotionComponent::OnRegister(offers);
  UpdateAutoDisplaysIndexesList();
  SetupAssets();
  LoadCyclingState();
  GetNextOffer();
}

// Arrows come only as a pair: without a previous template nothing is made, and a previous template
// without a next one is dropped.
void CyclicTable::SetupAssets() {
  if (!previousOfferArrowTemplate) return;
  if (!nextOfferArrowTemplate) {
    previousOfferArrowTemplate = nullptr;
    return;
  }
  // The click listeners hold a copy of this Ref, not a plain pointer, so a click on an arrow that
  // outlives the table does nothing.
  engine::Ref<CyclicTable> self(this);
  auto make = [&self](const engine::Ref<engine::GameObject>& original, engine::Ref<engine::GameObject>& instance,
                      void (CyclicTable::*onClick)()) {
    // A table registered again keeps the arrows it made.
    if (instance) return;
    instance = engine::Instantiate(*original.get());
    if (!instance) return;
    auto* button = instance->GetComponent<engine::ui::Button>();
    // A template without a button gets one, so that the click has something to listen on.
    if (button == nullptr) button = instance->AddComponent<engine::ui::Button>();
    button->onClick.AddListener([self, onClick] {
      if (CyclicTable* table = self.get()) (table->*onClick)();
    });
  };
  make(nextOfferArrowTemplate, nextOfferArrow, &CyclicTable::ShowNextOffer);
  make(previousOfferArrowTemplate, previousOfferArrow, &CyclicTable::ShowPreviousOffer);
  UpdateArrows();
  UpdateDots();
}

// ---------------------------------------------------------------- cooldown and turns

bool CyclicTable::LoadCloseTime(std::string& stored) const {
  // An empty stored text counts as no close time, the same as no entry or no manager.
  PromoManager* manager = PromoManager::Instance();
  return manager != nullptr && manager->LoadFromPromoSystemDomain(CyclingStateKey(), stored) && !stored.empty();
}

void CyclicTable::StoreCloseTime(const std::string& time) {
  if (PromoManager* manager = PromoManager::Instance()) manager->SaveInPromoSystemDomain(CyclingStateKey(), time);
}

int64_t CyclicTable::Now() const { return PromoManager::ActiveTimestamp(); }

// Real time goes on while game time is paused or slowed, so the cooldown does too.
engine::Routine CyclicTable::Cycle(float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  WaitEnded();
}

// ---------------------------------------------------------------- moving between offers

void CyclicTable::RequestSurroundingOffersAssets() {
  const auto count = static_cast<int32_t>(OffersOfType.size());
  if (CurrentOffer == nullptr || count < 2) return;
  const int32_t current = currentOfferIndex;
  // The count is added before the remainder because -1 % 3 is -1 in C++. With three offers and
  // current 0, previous is (0 - 1 + 3) % 3 = 2 and next is 1.
  const int32_t previous = (current - 1 + count) % count;
  const int32_t next = (current + 1) % count;
  // The current offer is asked for first. With two offers previous and next are the same position,
  // which is then asked for once.
  std::vector<int32_t> wanted{current, previous};
  if (next != previous) wanted.push_back(next);
  // By position: an answer may come at once and change the lists.
  for (const int32_t at : wanted)
    if (at < static_cast<int32_t>(DisplaysToShow.size())) RequestObjectFromPromotionDisplay(&DisplaysToShow[static_cast<size_t>(at)]);
}

// ---------------------------------------------------------------- views

void CyclicTable::ReceivedObject(std::any view, const std::string& offerId) {
  // An answer for an offer that is not current is dropped, whether it comes late or was asked for
  // ahead. The view is kept under its offer id before CanShow is asked, so one that can't go on
  // screen yet is still at hand when its turn comes.
  if (CurrentOffer == nullptr || CurrentOffer->Config().offerId != offerId) return;
  std::any instance = InstantiateTemplate(view, *CurrentOffer);
  if (ViewObject(instance) != nullptr) offerIdToView[offerId] = instance;
  if (CanShow())
    AddDisplayToScene(instance, offerId);
  else
    hasOfferInQueue = true;
}

void CyclicTable::CloseDisplay() {
  // Remembered before closing, since the close may bring up another offer. The callbacks to run
  // are those of the offer that was closed, and only if something did close.
  Offer* closed = CurrentOffer;
  if (!CloseCyclingDisplay()) return;
  for (auto& callback : TakeFocusCallbacks(closed)) callback();
}

void CyclicTable::DisplaySwitched() {
  UpdateDots();
  UpdateArrows();
}

// The mode stays Manual until the table is enabled again.
bool CyclicTable::ShowOffer(Offer& offer) {
  displayGenerationType = DisplayGenerationType::Manual;
  return CyclingOfferCarousel::ShowOffer(offer);
}

void CyclicTable::OnOfferIsReady(Offer& offer, const std::vector<Offer*>& offers) {
  const PromotionDisplay* display = offer.GetDisplay(displayType);
  if (display == nullptr) return;
  OffersOfType = offers;
  const int32_t p = GetOfferIndexInList(offer.Config().offerId);
  if (!OfferIndexInListIsValid(p)) return;
  // Once, so that the displays stay parallel to the offers.
  if (DisplaysToShow.size() < OffersOfType.size()) {
    // With displays a, c and c current at 1, an offer b arriving at position 1 moves c to 2, so
    // the index has to follow. An arrival behind the current offer leaves the index alone.
    OfferCycling::InsertDisplayAt(DisplaysToShow, p, *display);
    // The current offer stays current.
    if (currentOfferIndex != -1 && currentOfferIndex >= p) SetCurrentOfferIndex(currentOfferIndex + 1);
  }
  if (CurrentOffer == nullptr) GetNextOffer();
  // Rebuilt after the insertion, because the positions it holds may have shifted.
  UpdateAutoDisplaysIndexesList();
  UpdateArrows();
  UpdateDots();
}

void CyclicTable::OnOfferDeactivated(Offer& offer) {
  if (OffersOfType.empty()) return;
  const int32_t p = GetOfferIndexInList(offer.Config().offerId);
  // An offer that is not listed, or that was already removed, changes nothing.
  if (p < 0) return;
  auto removeAt = [this](int32_t at) { OfferCycling::EraseOfferAt(OffersOfType, DisplaysToShow, at); };
  if (&offer == CurrentOffer) {
    // Closed while the offer is still in both lists, so that the close works on positions that
    // still match.
    CloseDisplay();
    const bool stillCurrent = CurrentOffer == &offer;
    removeAt(p);
    // Not on screen, the close left it current: an ended offer is current no more.
    if (stillCurrent) {
      // When a waiting offer did come up, its index still counts the ended one: with a, b, c and a
      // ended, b is current at 1 and moves to 0 once a is removed.
      SetCurrentOfferIndex(INT32_MIN);
    } else if (CurrentOffer != nullptr && currentOfferIndex > p) {
      // The close brought up a waiting offer further down: it keeps its place.
      SetCurrentOfferIndex(currentOfferIndex - 1);
    }
  } else {
    const int32_t current = currentOfferIndex;
    removeAt(p);
    if (current != -1 && current >= p) SetCurrentOfferIndex(current - 1);
  }
  // The others keep naming the same offers.
  std::erase(autoDisplaysIndexes, p);
  // The ended position is erased before the later ones move down: {0, 1, 2} without 1 is {0, 2},
  // then {0, 1}. Moving first would turn 2 into 1 and the erase would take both.
  for (int32_t& at : autoDisplaysIndexes)
    if (at > p) --at;
  UpdateArrows();
  UpdateDots();
}

// ---------------------------------------------------------------- arrows and dots

void CyclicTable::UpdateArrows() {
  // With fewer than two offers there is nowhere to go, so both arrows are hidden. Arrows never
  // made are skipped.
  const bool shown = CurrentOffer != nullptr && OffersOfType.size() > 1;
  for (engine::GameObject* arrow : {nextOfferArrow.get(), previousOfferArrow.get()})
    if (arrow != nullptr && arrow->activeSelf() != shown) arrow->SetActive(shown);
}

void CyclicTable::DestroyDots() {
  for (const auto& dot : dots)
    if (dot) engine::Destroy(dot.get());
  // Emptied at once, so that AddMissingDots starts from nothing and puts the selected dot first.
  dots.clear();
  selectedDotIndex = 0;
}

void CyclicTable::UpdateDots() {
  if (!dotTemplate || !selectedDotTemplate) return;
  // Dots destroyed with their row count no more.
  std::erase_if(dots, [](const engine::Ref<engine::GameObject>& dot) { return !dot; });
  // Made on first need, and again if the panel was destroyed in the meantime.
  if (!dotsPanel) {
    dotsPanel = engine::GameObject::Create("Dots Panel");
    dotsPanel->AddComponent<engine::ui::RectTransform>();
  }
  if (CurrentOffer == nullptr || OffersOfType.empty()) {
    DestroyDots();
    return;
  }
  const float dotWidth = WidthOf(dotTemplate.get(), transform()->localScale().x);
  const float selectedWidth = WidthOf(selectedDotTemplate.get(), selectedDotTemplate->transform()->localScale().x);
  // Built again from the offer count whenever it differs, so that a row never
  // holds more or fewer dots than there are offers.
  if (dots.size() != OffersOfType.size()) {
    DestroyDots();
    AddMissingDots(selectedWidth, dotWidth);
  } else {
    ExchangeSelectedDot();
  }
  selectedDotIndex = currentOfferIndex;
}

// For 4 offers, a selected dot 20 wide, the others 10 and a margin of 5, the row is 20 + 3 * 10 +
// 4 * 5 = 70. UpdateDots has already ruled out an empty offer list.
void CyclicTable::SizeDotsRow(float selectedWidth, float dotWidth) {
  const auto n = static_cast<float>(OffersOfType.size());
  if (auto* row = dynamic_cast<engine::ui::RectTransform*>(dotsPanel->transform()))
    row->SetSizeDelta({selectedWidth + (n - 1) * dotWidth + n * static_cast<float>(dotMargin), 0.0f});
}

// The selected dot is placed first, at 0, and the others follow it. With widths 20 and 10 and a
// margin of 5 they stand at 25, 40 and 55. The last step moves the selected dot to the current
// offer's place.
void CyclicTable::AddMissingDots(float selectedWidth, float dotWidth) {
  SizeDotsRow(selectedWidth, dotWidth);
  float x = 0.0f;
  auto add = [this, &x](const engine::Ref<engine::GameObject>& original) {
    engine::GameObject* dot = engine::Instantiate(*original.get());
    if (dot == nullptr) return false;
    SetX(dot, x);
    // Parented without keeping the world position, so the x just set counts within the panel.
    dot->transform()->SetParent(dotsPanel->transform(), false);
    dot->SetActive(true);
    dots.emplace_back(dot);
    return true;
  };
  if (dots.empty()) {
    if (!add(selectedDotTemplate)) return;
    selectedDotIndex = 0;
    x = static_cast<float>(dotMargin) + selectedWidth;
  }
  while (dots.size() < OffersOfType.size()) {
    // Giving up on a failed copy also ends the loop, which would otherwise never reach its count.
    if (!add(dotTemplate)) return;
    x += static_cast<float>(dotMargin) + dotWidth;
  }
  ExchangeSelectedDot();
}

// Swaps both the positions and the list entries, so the list keeps the order seen on screen: with
// S, d1, d2 and current 2, S and d2 trade places and the list becomes d2, d1, S. UpdateDots drops
// destroyed dots first and rebuilds a row of the wrong size, so the dots here exist.
void CyclicTable::ExchangeSelectedDot() {
  const auto count = static_cast<int32_t>(dots.size());
  if (selectedDotIndex == currentOfferIndex || selectedDotIndex < 0 || selectedDotIndex >= count ||
      currentOfferIndex < 0 || currentOfferIndex >= count)
    return;
  engine::GameObject* selected = dots[static_cast<size_t>(selectedDotIndex)].get();
  engine::GameObject* other = dots[static_cast<size_t>(currentOfferIndex)].get();
  const engine::Vector3 selectedAt = selected->transform()->localPosition();
  selected->transform()->SetLocalPosition(other->transform()->localPosition());
  other->transform()->SetLocalPosition(selectedAt);
  std::swap(dots[static_cast<size_t>(selectedDotIndex)], dots[static_cast<size_t>(currentOfferIndex)]);
  selectedDotIndex = currentOfferIndex;
}

}  // namespace Quillon::PromoSystem
