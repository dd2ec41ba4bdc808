/*
 * Fills a scrolling strip with a small pool of tier cards and keeps the cards, arrow buttons,
 * stored position and requested bundles in step with the strip's index. InitScroller builds
 * scrollerEntries first and pool_ second, then starts the ScrollerController. Index changes arrive
 * at Signal_OnActualItemChanged, which turns the pool, refills the cards that come round, and
 * saves the position. LateUpdate then scales and places the cards from prevActualItemIdx. Pool
 * position and entry index are tied by prevActualItemIdx and scrollerPlus, so these must change
 * together with the order of pool_.
 */
#include "career/tiers/UITiersScroller.h"

#include <algorithm>
#include <cmath>

#include "career/tiers/TiersAndStadiumsDownloadsManager.h"
#include "career/tiers/UITiersPage.h"
#include "career/tiers/UITierItem.h"
#include "config/ConfigurationArchive.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "ui/widgets/ScrollerController.h"
#include "ui/widgets/ScrollerRowPool.h"

ENGINE_REGISTER_TYPE(UITiersScroller, engine::Component);

namespace {

using Kind = GameManager::GameplayTypes;

// Without a game manager the mode is None, for which SaveLastScrollerIdx writes nothing.
Kind OffgameMode() {
  const GameManager* game = GameManager::Instance();
  return game != nullptr ? game->GameplayTypeForOffgame() : Kind::None;
}

// Parked cards sit where entry -5 would be: well off the strip.
constexpr float kParkedEntry = -5.0f;

}  // namespace

// Returns null when the template, the content or the instance is missing, so the caller must
// check. The number comes from madeCards_, which grows even on a failed attempt: names never
// repeat within one scroller but may skip a number.
engine::GameObject* UITiersScroller::MakeCard(int32_t number) {
  const std::shared_ptr<engine::Template> source = engine::Template::Load(tierItemTemplate);
  engine::GameObject* content = scrollerContent.get();
  if (!source || content == nullptr) {
    engine::Debug::LogError("UITiersScroller " + name() + ": no card template \"" + tierItemTemplate + "\" or content");
    return nullptr;
  }
  engine::GameObject* card = engine::Instantiate(source, content);
  if (card == nullptr) return nullptr;
  card->SetName("item_" + std::to_string(number));
  // Offset and scale start from neutral values; UpdateCardsScale sets the real ones once an index
  // is known.
  if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(card)) rect->SetAnchoredPosition({0, 0});
  card->transform()->SetLocalScale(engine::Vector3::one());
  return card;
}

// May run again on the same scroller: the entries are rebuilt each time, while the cards already
// in pool_ are reused. isFromSp limits the list to the tiers the active special event allows.
void UITiersScroller::InitScroller(const TierTable& tiers, bool isFromSp) {
  ScrollerController* controller = scrollerController.get();
  engine::GameObject* content = scrollerContent.get();
  if (controller == nullptr || content == nullptr) {
    engine::Debug::LogError("UITiersScroller " + name() + ": no strip or content to fill");
    return;
  }
  const Kind mode = OffgameMode();

  // 1. The controller's own switches are off while the pool is laid out.
  if (!initialized) {
    // Read on the first run only, because the controller's field is overwritten below; step 8 puts
    // this copy back after every run.
    disactivateItemsOutOfScroll = controller->disactivateItemsOutOfScroll;
    initialized = true;
  }
  // While this is false, Signal_OnActualItemChanged does not save. The index 0 signalled by Init
  // in step 6 would otherwise replace the stored position before step 7 reads it.
  scrollerInitialized = false;
  controller->snappingOn = false;
  controller->disactivateItemsOutOfScroll = false;
  prevActualItemIdx = -1;
  // With the defaults this is 1 + 2 * 1 = 3 cards.
  howManyItemsOnScroller = howManyItemsOnScreen + 2 * scrollerPlus;
  scrollTotItems = 0;
  const int32_t poolSize = static_cast<int32_t>(pool_.size());

  // 2. The mode's tiers in table order, coming-soon ones included.
  std::optional<ActiveSpecialEvent> event;
  if (isFromSp) event = GameManager::Services().ActiveEvent();
  // An event with an empty list restricts nothing. The flag also guarantees that front() in step 3
  // has an element to return.
  const bool eventFilter = event && !event->allowedTierIds.empty();
  scrollerEntries.clear();
  for (const auto& [id, tier] : tiers) {
    // Null tiers are dropped here, which lets the rest of the class dereference scrollerEntries
    // without checking.
    if (!tier || tier->gameplayType != mode) continue;
    if (eventFilter && std::find(event->allowedTierIds.begin(), event->allowedTierIds.end(), tier->id) ==
                           event->allowedTierIds.end()) {
      continue;
    }
    scrollerEntries.push_back(tier);
  }
  const int32_t entries = static_cast<int32_t>(scrollerEntries.size());
  RequestTierBundles();

  // 3. The entry to start on, when one is asked for.
  int32_t forcedId = -1;
  // A challenge strip opened for a special event starts on the first allowed tier; a strip that is
  // not for challenges follows the id set on the page. In the remaining cases forcedId stays -1
  // and the stored position decides.
  if (IsForChallenge && isFromSp) {
    if (eventFilter) forcedId = event->allowedTierIds.front();
  } else if (!IsForChallenge && UITiersPage::ForceToTierId >= 0) {
    forcedId = UITiersPage::ForceToTierId;
  }
  int32_t forcedIndex = -1;
  // An id that is not in the list leaves forcedIndex at -1, so step 7 falls back to the stored
  // position as if nothing had been forced.
  for (int32_t i = 0; forcedId >= 0 && i < entries; ++i) {
    if (scrollerEntries[static_cast<size_t>(i)]->id == forcedId) {
      forcedIndex = i;
      break;
    }
  }

  // 4. The pool: kept cards back on the strip, new ones made from the template.
  for (int32_t i = 0; i < howManyItemsOnScroller; ++i) {
    if (i < poolSize) {
      engine::GameObject* card = pool_[static_cast<size_t>(i)].get();
      if (card == nullptr) continue;
      // Brings back a card that step 5 of an earlier run moved out because there were too few
      // tiers for it.
      if (card->transform()->parent() != content->transform()) {
        card->transform()->SetParent(content->transform(), false);
        card->SetActive(true);
      }
      card->transform()->SetSiblingIndex(i);
    } else {
      engine::GameObject* card = MakeCard(madeCards_++);
      if (card == nullptr) continue;
      pool_.emplace_back(card);
    }
    ++scrollTotItems;
  }

  // 5. No spare card left over when there are fewer tiers than cards.
  for (int32_t i = static_cast<int32_t>(pool_.size()) - 1; i >= entries; --i) {
    if (engine::GameObject* card = pool_[static_cast<size_t>(i)].get()) {
      if (card->transform()->parent() == content->transform()) {
        card->transform()->SetParent(controller->transform()->parent(), false);
        card->SetActive(false);
      }
    }
  }

  // 6. The strip's length is the number of entries; it signals index 0.
  controller->Init(entries);

  // 7. The start, and the drag range.
  if (scrollTotItems > 0 && entries > 0) {
    int32_t start = forcedIndex;
    if (start < 0) {
      const UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get();
      // Despite the name, the stored value is an index into the strip and not a tier id:
      // SaveLastScrollerIdx writes GetActualItemIdx.
      start = prefs != nullptr ? prefs->GetLastTierId(static_cast<int32_t>(mode)) : 0;
    }
    // The list may have become shorter since the index was saved: 7 with 5 entries becomes 4. The
    // check on entries above is needed because std::clamp requires its lower bound not to exceed
    // the upper one.
    start = std::clamp(start, 0, entries - 1);
    controller->SetScrollActualItemIdx(start);
    // Lets the strip be dragged a little under half an entry past either end: 5 entries give -0.45
    // to 4.45, a single one gives -0.45 to 0.45.
    controller->SetupMinMaxDragIdx(-0.45f, std::max(0.45f, static_cast<float>(entries - 1) + 0.45f));
  }

  // 8.
  controller->snappingOn = true;
  controller->disactivateItemsOutOfScroll = disactivateItemsOutOfScroll;
}

// Collects the bundle of each listed tier and of its stadium, and asks only for names this
// scroller has not requested before. Running InitScroller again therefore adds just the new ones,
// and requestedBundles_ holds each name once for OnDestroy to release.
void UITiersScroller::RequestTierBundles() {
  TiersAndStadiumsDownloadsManager* bundles = TiersAndStadiumsDownloadsManager::Get();
  if (bundles == nullptr) return;
  const StadiumPersonalization* stadiums = StadiumPersonalization::Get();
  std::vector<std::string> wanted;
  const auto want = [&wanted, this](const std::string& name) {
    // Skips names that stand for no bundle, names requested by an earlier run, and repeats within
    // this one, such as two tiers that share a stadium.
    if (name.empty() || name == ConfigurationArchive::NONE_TEXT || std::find(requestedBundles_.begin(), requestedBundles_.end(), name) != requestedBundles_.end() ||
        std::find(wanted.begin(), wanted.end(), name) != wanted.end())
      return;
    wanted.push_back(name);
  };
  for (const auto& tier : scrollerEntries) {
    if (tier->packageName) want(*tier->packageName);
    if (stadiums != nullptr) {
      if (const auto stadium = stadiums->GetStadiumConfiguration(tier->stadiumId)) want(stadium->packageName);
    }
  }
  if (wanted.empty()) return;
  requestedBundles_.insert(requestedBundles_.end(), wanted.begin(), wanted.end());
  // A listed tier is one the player may pick now: its art is fetched if the device lacks it.
  bundles->SetBundlesAsDownloadable(wanted, true);
  bundles->RequestLoadBundles(wanted, this);
}

// Gives back everything requested over the scroller's life, with the same requestor pointer that
// RequestLoadBundles received.
void UITiersScroller::OnDestroy() {
  if (requestedBundles_.empty()) return;
  if (TiersAndStadiumsDownloadsManager* bundles = TiersAndStadiumsDownloadsManager::Get()) {
    bundles->RequestUnloadBundles(requestedBundles_, this);
  }
}

void UITiersScroller::ShowEntry(engine::GameObject* card, int32_t entry) {
  ScrollerController* controller = scrollerController.get();
  engine::GameObject* content = scrollerContent.get();
  if (card == nullptr || controller == nullptr || content == nullptr) return;
  const int32_t entries = static_cast<int32_t>(scrollerEntries.size());
  // The early return matters because entry indexes scrollerEntries below. At the left end the
  // spare card gets entry -1, which would turn into a huge size_t.
  if (!ScrollerRowPool::Place(*controller, content->transform(), *card, entry, entries, kParkedEntry)) return;
  if (UITierItem* item = card->GetComponent<UITierItem>()) {
    item->Setup(scrollerEntries[static_cast<size_t>(entry)], gameObject(), false);
  }
  card->SetActive(true);
}

// The order of steps counts: Turn needs the old index, and UpdateTierItemsBtnsEnabled needs the
// tiers that ShowEntry has just put on the cards.
void UITiersScroller::Signal_OnActualItemChanged(int32_t idx) {
  ScrollerRowPool::Turn(pool_, prevActualItemIdx, idx, howManyItemsOnScreen, scrollerPlus, howManyItemsOnScroller,
                        [this](engine::GameObject* card, int32_t entry) { ShowEntry(card, entry); });
  prevActualItemIdx = idx;
  UpdateScrollButtonsState(idx);
  if (engine::GameObject* content = scrollerContent.get()) {
    // Goes through the content's children and not pool_, so cards that were moved out of the strip
    // are not told.
    for (engine::Transform* child : content->transform()->children()) {
      if (UITierItem* item = child->gameObject()->GetComponent<UITierItem>()) item->OnScrollerActualItemChanged();
    }
  }
  UpdateTierItemsBtnsEnabled(idx);
  // The first signal after InitScroller only sets the flag; later ones save, unless the page is
  // being left for a match.
  if (!UITiersPage::GoneInPlaying && scrollerInitialized) SaveLastScrollerIdx();
  scrollerInitialized = true;
}

// With 2 entries, index 0 shows only the right arrow and index 1 only the left. An empty list
// hides both at index 0, since 0 < -1 is false.
void UITiersScroller::UpdateScrollButtonsState(int32_t idx) {
  const int32_t entries = static_cast<int32_t>(scrollerEntries.size());
  if (engine::ui::Button* left = btScrollLeft.get()) left->gameObject()->SetActive(idx > 0);
  if (engine::ui::Button* right = btScrollRight.get()) right->gameObject()->SetActive(idx < entries - 1);
}

// Enables the card whose tier has the current entry's id and disables the others; an index outside
// the list disables all of them. The activeSelf test leaves out an inactive card even if its data
// carries the current id. CurrentCard depends on the result.
void UITiersScroller::UpdateTierItemsBtnsEnabled(int32_t idx) {
  const bool known = idx >= 0 && idx < static_cast<int32_t>(scrollerEntries.size());
  const int32_t currentId = known ? scrollerEntries[static_cast<size_t>(idx)]->id : -1;
  for (UITierItem* item : GetAllTiers()) {
    const Rerora::TierData* tier = item->GetTierData();
    item->SetBtnsEnabled(known && tier != nullptr && tier->id == currentId && item->gameObject()->activeSelf());
  }
}

// Only these two modes have their position stored; for any other the call does nothing.
void UITiersScroller::SaveLastScrollerIdx() {
  const Kind mode = OffgameMode();
  if (mode != Kind::Penaltykick && mode != Kind::TargetRace) return;
  const ScrollerController* controller = scrollerController.get();
  UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get();
  if (controller == nullptr || prefs == nullptr) return;
  prefs->SetLastTierId(static_cast<int32_t>(mode), controller->GetActualItemIdx());
}

// Only asks the controller to move. Cards, arrows and the stored position follow when the new
// index is signalled.
void UITiersScroller::Signal_OnLeftRelease() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
  if (ScrollerController* controller = scrollerController.get()) controller->GoToPrevious();
}

void UITiersScroller::Signal_OnRightRelease() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
  if (ScrollerController* controller = scrollerController.get()) controller->GoToNext();
}

void UITiersScroller::ClearScroller() {
  engine::GameObject* content = scrollerContent.get();
  if (content == nullptr) return;
  std::vector<engine::GameObject*> children;
  // The children are copied first because DestroyImmediate changes the list being walked.
  for (engine::Transform* child : content->transform()->children()) children.push_back(child->gameObject());
  for (engine::GameObject* child : children) engine::Object::DestroyImmediate(child);
}

// Keeps the pool's order and includes cards outside the strip. Empty slots and cards without a
// UITierItem are skipped, so an index into the result need not match one into pool_.
std::vector<UITierItem*> UITiersScroller::GetAllTiers() const {
  std::vector<UITierItem*> cards;
  for (const auto& card : pool_) {
    if (engine::GameObject* go = card.get()) {
      if (UITierItem* item = go->GetComponent<UITierItem>()) cards.push_back(item);
    }
  }
  return cards;
}

UITierItem* UITiersScroller::CurrentCard() const {
  for (UITierItem* item : GetAllTiers()) {
    if (item->BtnsEnabled()) return item;
  }
  return nullptr;
}

UITierItem* UITiersScroller::CardShowingInfo() const {
  for (UITierItem* item : GetAllTiers()) {
    if (item->tierRotState == UITierItem::TierRotState::Infoes) return item;
  }
  return nullptr;
}

// True says only that such a card was found and told to close.
bool UITiersScroller::CloseCardShowingInfo() const {
  UITierItem* card = CardShowingInfo();
  if (card != nullptr) card->Signal_OnCloseInfoPressed();
  return card != nullptr;
}

// The cards shrink with their distance from the strip's centre and lean towards it.
void UITiersScroller::UpdateCardsScale() {
  const ScrollerController* controller = scrollerController.get();
  const engine::GameObject* content = scrollerContent.get();
  // Written as a negated comparison so that NaN is rejected along with zero and negative sizes;
  // size is a divisor below.
  if (controller == nullptr || content == nullptr || !(controller->itemSize > 0.0f)) return;
  const float size = controller->itemSize;
  const int32_t count = std::min(scrollTotItems, static_cast<int32_t>(pool_.size()));
  for (int32_t i = 0; i < count; ++i) {
    engine::GameObject* card = pool_[static_cast<size_t>(i)].get();
    if (card == nullptr || card->transform()->parent() != content->transform()) continue;
    // With index 2 and one spare card on each side, i = 0, 1, 2 stand for entries 1, 2, 3.
    const engine::Vector2 p = controller->IdxToLocalPosition(static_cast<float>(prevActualItemIdx - scrollerPlus + i));
    const engine::Vector3 world = content->transform()->TransformPoint(engine::Vector3{p.x, p.y, 0.0f});
    // Measured in the controller's space, so the signed distance changes as the content moves
    // under it.
    const float d = controller->transform()->InverseTransformPoint(world).x;
    const float r = engine::Mathf::Clamp(std::fabs(d) / size, 0.0f, 1.0f);
    // Linear between the two ends: with itemsScaleOut 0.8, r = 0 gives 1, r = 0.5 gives 0.9, and
    // one full card away or more gives 0.8.
    const float h = itemsScaleOut + (1.0f - r) * (1.0f - itemsScaleOut);
    card->transform()->SetLocalScale(engine::Vector3{h, h, h});
    // Scaling about the middle frees (1 - h) * size / 2 on each side, and the card moves that far
    // towards the centre: 0.1 of a card at scale 0.8. The position is computed from p each time,
    // so shifts do not add up from frame to frame.
    const float shift = engine::Mathf::Sign(-d) * (1.0f - h) * size / 2.0f;
    card->transform()->SetLocalPosition(engine::Vector3{p.x + shift, p.y, 0.0f});
  }
}

void UITiersScroller::LateUpdate() {
  // Until the first signal the index is -1 and the pool positions stand for no entries yet.
  if (prevActualItemIdx >= 0) UpdateCardsScale();
}

// Run-time state stays out of this list, since InitScroller rebuilds it.
void UITiersScroller::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("tierItemTemplate", tierItemTemplate);
  v.Field("scrollerContent", scrollerContent);
  v.Field("scrollerController", scrollerController);
  v.Field("btScrollLeft", btScrollLeft);
  v.Field("btScrollRight", btScrollRight);
  v.Field("IsForChallenge", IsForChallenge);
  v.Field("itemsScaleOut", itemsScaleOut);
  v.Field("howManyItemsOnScreen", howManyItemsOnScreen);
  v.Field("scrollerPlus", scrollerPlus);
}

// Extends the base class's table and is built once, on first use. Handlers are looked up by these
// strings, so they must match the names the senders use.
const engine::MessageTable& UITiersScroller::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(), {
      engine::Message("Signal_OnActualItemChanged", &UITiersScroller::Signal_OnActualItemChanged),
      engine::Message("Signal_OnLeftRelease", &UITiersScroller::Signal_OnLeftRelease),
      engine::Message("Signal_OnRightRelease", &UITiersScroller::Signal_OnRightRelease),
      engine::Message("SaveLastScrollerIdx", &UITiersScroller::SaveLastScrollerIdx),
      engine::Message("ClearScroller", &UITiersScroller::ClearScroller),
  });
  return table;
}
