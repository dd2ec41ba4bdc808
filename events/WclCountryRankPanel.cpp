/*
 * Runs the country ranking: a scrolling list, an optional pinned row for the player's country
 * (footer), a loading overlay and a balloon prompting a tap. OnEnable subscribes and, once
 * countries are there, calls Init; otherwise the leaderboard update does so later. When points
 * arrive, OnUserScoredPoints moves the player's row in the list, OnMovingItem stores the new rank
 * and sends the pinned row after it, and OnFooterAnimateToIndex ends the sequence. animatingItems
 * marks that sequence and keeps the balloon away while scrolling is locked. OnDisable undoes the
 * subscriptions and settles a count cut short.
 */
#include "events/WclCountryRankPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "events/WclCountryRankItem.h"
#include "events/WclManager.h"
#include "persistence/LocalizationManager.h"
#include "ui/widgets/InfoBalloonImage.h"
#include "ui/widgets/InfoBalloonShower.h"
#include "ui/widgets/MaxContainingItems.h"

ENGINE_REGISTER_TYPE(WclCountryRankPanel, engine::MonoBehaviour);

namespace {

using UI::SmartScroller::SScrollerController;
using UI::SmartScroller::SScrollItem;

float Now() { return TimeManager::time(); }

void Show(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

// Moves only the lower edge; the x offset is kept.
void SetBottom(engine::ui::RectTransform* rect, float bottom) {
  if (rect == nullptr) return;
  rect->SetOffsetMin({rect->offsetMin().x, bottom});
}

void SetTop(engine::ui::RectTransform* rect, float top) {
  if (rect == nullptr) return;
  rect->SetOffsetMax({rect->offsetMax().x, top});
}

WclManager* Wcl() { return WclManager::Instance(); }

}  // namespace

// Ranks start at 1, so callers subtract one to get a row index. Without a manager it is 0, and
// they must cope with an index of -1.
int32_t WclCountryRankPanel::PlayerRank() const {
  WclManager* wcl = Wcl();
  return wcl != nullptr ? static_cast<int32_t>(wcl->userCountry().rank) : 0;
}

// Without a scroll rect the answer is true.
bool WclCountryRankPanel::ScrollingEnabled() const {
  SScrollerController* list = controller.get();
  engine::ui::ScrollRect* scroll = list != nullptr ? list->scrollRect() : nullptr;
  return scroll == nullptr || scroll->enabled();
}

void WclCountryRankPanel::SetScrolling(bool on) {
  SScrollerController* list = controller.get();
  if (engine::ui::ScrollRect* scroll = list != nullptr ? list->scrollRect() : nullptr) scroll->SetEnabled(on);
}

bool WclCountryRankPanel::LoadingShown() const {
  return loading && loading->gameObject()->activeSelf();
}

void WclCountryRankPanel::OnEnable() {
  wasItemTaped = false;
  Show(moreImage.get(), false);
  WclManager* wcl = Wcl();
  if (!leaderboardFollowed_) {
    // Subscribed before the request below, so an answer is not missed however soon it comes.
    tokens_.leaderboard = WclManager::OnLeaderboardUpdate().Subscribe([this] { OnLeaderboardUpdate(); });
    leaderboardFollowed_ = true;
  }
  // Tests whether a list has arrived, not whether it holds rows: an empty list still leads to
  // Init.
  hasCountries = wcl != nullptr && wcl->GetLeaderboardCountries().has_value();
  if (hasCountries) {
    Init();
  } else if (wcl != nullptr) {
    wcl->OnDesireLeaderboardUpdate();
  }
  if (!layoutFollowed_) {
    // If no parent layout is found, layoutFollowed_ stays empty and the next enable looks again.
    if (MaxContainingItems* layout = gameObject()->GetComponentInParent<MaxContainingItems>()) {
      tokens_.layout = layout->onChangeEvent.AddListener([this](engine::Vector2 fit) { OnMaxItemsChanged(fit); });
      layoutFollowed_ = layout;
      // A layout that counted before this panel came takes effect now.
      if (layout->MaxItems() != engine::Vector2{}) OnMaxItemsChanged(layout->MaxItems());
    }
  }
}

void WclCountryRankPanel::Init() {
  WclManager* wcl = Wcl();
  SScrollerController* list = controller.get();
  if (wcl == nullptr || list == nullptr) return;
  const int32_t r = PlayerRank();
  // A player ranked 12th starts the list at index 11. With a pinned row, or without focusOnPlayer,
  // it starts at the top.
  const int32_t start = focusOnPlayer && !footer ? std::max(0, r - 1) : 0;
  const auto& countries = wcl->GetLeaderboardCountries();
  list->OnItemClick = [this](SScrollItem* item, int32_t index) { OnItemClick(item, index); };
  // The pinned row builds its rows while the list sets up: give it the tap first.
  if (footer) footer->OnItemClick = list->OnItemClick;
  list->Setup(itemTemplate.get(), countries ? static_cast<int32_t>(countries->size()) : 0, start, 0.5f);
  // Init can run again for the same controller; comparing it with the one followed keeps each
  // event subscribed once.
  if (listFollowed_.get() != list) {
    tokens_.scrolling = list->OnScrolling.Subscribe([this] { OnControllerScrolling(); });
    tokens_.moving = list->OnMoveItem.Subscribe(
        [this](int32_t i, int32_t to, float d, float delay, bool done) { OnMovingItem(i, to, d, delay, done); });
    listFollowed_ = engine::Ref<SScrollerController>(list);
  }
  SetupFooter();
  if (!pointsFollowed_) {
    tokens_.points = WclManager::OnUserScoredPoints().Subscribe([this](int32_t p) { OnUserScoredPoints(p); });
    pointsFollowed_ = true;
  }
  if (loading) Show(loading->gameObject(), false);
  // Points still waiting to be counted take precedence: neither a request nor the overlay gets in
  // the way of the count, and OnDisable makes the request instead.
  const bool pending = wcl->HasToUpdatePlayerScore();
  // A request already under way is enough; otherwise one is made here. In both cases the overlay's
  // routine places the balloon when it ends.
  if (!pending && (wcl->leaderboardUpdateRequested || wcl->OnDesireLeaderboardUpdate())) {
    if (loading) StartRoutine(ShowLoadingLeaderboards(engine::Ref<WclCountryRankPanel>(this)));
  } else if (!pending) {
    SetupInfoBubble();
  }
  // hasAnimateItems keeps its value after the animation ends, so OnDisable still knows that the
  // request was put off.
  hasAnimateItems = animatingItems = pending;
  SetScrolling(!animatingItems);
  // -1 means that no timed unlocking of the scroll is set.
  enableScrollAfterTime = -1;
  // Points won elsewhere are counted up a second after the ranking opens.
  wcl->ToggleUpdateGraphicDelayed(true, 1.0f);
  inited = true;
}

void WclCountryRankPanel::FocusFooter(bool setIndex) {
  SScrollerController* list = controller.get();
  UI::SmartScroller::SScrollerItemFocus* pinned = footer.get();
  if (pinned == nullptr) return;
  const int32_t at = std::max(0, PlayerRank() - 1);
  if (setIndex) pinned->SetCurrentIndex(at, 0.5f);
  // Ranks 1 to 3 pass 1 as the second argument; from rank 4 (index 3) on it is 3.
  pinned->FocusOn(at, at < 3 ? 1 : 3, 0.5f);
  (void)list;
}

void WclCountryRankPanel::SetupFooter() {
  UI::SmartScroller::SScrollerItemFocus* pinned = footer.get();
  if (pinned == nullptr) return;
  pinned->OnItemClick = [this](SScrollItem* item, int32_t index) { OnItemClick(item, index); };
  // The subscriptions come before FocusFooter, so a state change it causes already reaches
  // OnFooterStateChanged.
  if (footerFollowed_.get() != pinned) {
    tokens_.footerState = pinned->OnStateChanged.Subscribe([this](State s, State p) { OnFooterStateChanged(s, p); });
    tokens_.footerMove = pinned->OnAnimateToPosition.Subscribe(
        [this](int32_t i, float d, float delay, float pivot, bool done) { OnFooterAnimateToIndex(i, d, delay, pivot, done); });
    footerFollowed_ = engine::Ref<UI::SmartScroller::SScrollerItemFocus>(pinned);
  }
  FocusFooter(false);
}

// Takes a reference instead of using this, because the panel can be destroyed while the routine is
// suspended. Both the panel and its overlay are tested again after each wait.
engine::Routine WclCountryRankPanel::ShowLoadingLeaderboards(engine::Ref<WclCountryRankPanel> self) {
  engine::ui::CanvasGroup* overlay = self ? self->loading.get() : nullptr;
  if (overlay == nullptr) co_return;
  Show(overlay->gameObject(), true);
  overlay->SetAlpha(1.0f);
  const float shownAt = Now();
  while (true) {
    co_await engine::NextFrame{};
    if (!self || !self->loading) co_return;
    WclManager* wcl = Wcl();
    const bool waiting = wcl != nullptr && wcl->leaderboardUpdateRequested;
    // The overlay stays for at least the minimum time, and beyond it as long as the request is
    // outstanding.
    if (Now() - shownAt >= kLoadingMinSeconds && !waiting) break;
  }
  const float fadeFrom = Now();
  while (Now() - fadeFrom < kLoadingFadeSeconds) {
    // Falls in a straight line from 1: halfway through the fade the alpha is 0.5.
    self->loading->SetAlpha(1.0f - (Now() - fadeFrom) / kLoadingFadeSeconds);
    co_await engine::NextFrame{};
    if (!self || !self->loading) co_return;
  }
  self->loading->SetAlpha(0.0f);
  self->SetupInfoBubble();
  Show(self->loading->gameObject(), false);
}

void WclCountryRankPanel::SetupInfoBubble() {
  // After a tap the prompt has done its job and stays away until the panel is enabled again.
  if (wasItemTaped) return;
  const int32_t at = PlayerRank() - 1;
  SScrollItem* row = nullptr;
  UI::SmartScroller::SScrollerItemFocus* pinned = footer.get();
  // The pinned row is preferred while visible; failing that, the player's row in the list is used,
  // though only on panels that have a footer.
  if (pinned != nullptr && pinned->content && pinned->content->gameObject()->activeInHierarchy()) row = pinned->GetItemAt(at);
  if (row == nullptr && pinned != nullptr && controller) row = controller->GetItemAt(at);
  // With no row to point at, no balloon is shown.
  if (row == nullptr) return;
  auto* anchor = engine::ui::RectTransform::Of(row->gameObject());
  const std::string text = LocalizationManager::Localized("tap_prompt");
  // A balloon already showing is set up again on the new anchor, so a second one is not opened.
  if (InfoBalloonImage* shown = balloon.get(); shown != nullptr && shown->gameObject()->activeSelf()) {
    shown->Setup(text, anchor, transform(), {1, 1}, {-14, 24}, false);
  } else if (InfoBalloonShower* shower = InfoBalloonShower::Get()) {
    balloon = engine::Ref<InfoBalloonImage>(shower->ShowUiInfoBalloon(text, anchor, transform(), {1, 1}, {-14, 24}, false));
  }
  // The last sibling is drawn over the others, which keeps the balloon in front of the rows.
  if (InfoBalloonImage* shown = balloon.get()) shown->transform()->SetAsLastSibling();
}

void WclCountryRankPanel::HideBalloon() {
  if (InfoBalloonImage* shown = balloon.get()) shown->Hide(0.0f);
  // Dropping the reference is what lets Update see that no balloon is there and bring one back
  // later.
  balloon.Reset();
}

void WclCountryRankPanel::Update() {
  const float now = Now();
  // Brings the prompt back after more than a second without scrolling: last scrolled at 10.0, it
  // returns after 11.0. A time of 0 means nothing has scrolled or moved yet.
  if (lastScrollTime != 0 && balloon.get() == nullptr && footer && !LoadingShown() && !animatingItems && !wasItemTaped &&
      now - lastScrollTime > 1.0f) {
    SetupInfoBubble();
  }
  if (enableScrollAfterTime != -1 && now > enableScrollAfterTime) SetScrolling(true);
}

// The tap on any row counts, so neither argument is needed.
void WclCountryRankPanel::OnItemClick(SScrollItem* /*item*/, int32_t /*index*/) {
  wasItemTaped = true;
  HideBalloon();
}

void WclCountryRankPanel::OnLeaderboardUpdate() {
  WclManager* wcl = Wcl();
  hasCountries = wcl != nullptr && wcl->GetLeaderboardCountries().has_value();
  // An inactive panel only records whether countries exist.
  if (!gameObject()->activeInHierarchy()) return;
  // Covers the panel that was enabled before any countries had arrived.
  if (!inited) Init();
  if (UI::SmartScroller::SScrollerItemFocus* pinned = footer.get()) {
    // The pinned row is given the player's current index before its refresh, since the new
    // leaderboard may have changed the rank.
    FocusFooter(true);
    pinned->RequestUpdate(-1);
  }
  if (SScrollerController* list = controller.get()) list->RequestUpdate(-1);
}

void WclCountryRankPanel::OnUserScoredPoints(int32_t extraPoints) {
  WclManager* wcl = Wcl();
  if (wcl == nullptr) return;
  const WclCountry& own = wcl->userCountry();
  const int32_t rank = static_cast<int32_t>(own.rank);
  // Asks which rank the total would have with the new points added; the stored winnings and rank
  // are not changed here.
  const int32_t next = wcl->GetRankForWinnings(static_cast<int64_t>(own.winnings) + extraPoints, rank);
  // Going from rank 8 to 5 moves index 7 to 4. The last argument grows with the points, so 3
  // points give 2.0.
  if (next != rank) {
    if (SScrollerController* list = controller.get())
      list->MoveItem(rank - 1, next - 1, kMoveDuration, 0.8f + 0.4f * static_cast<float>(extraPoints));
  } else {
    // With the rank unchanged no row moves and no callback will end the animation, so it ends
    // here. Scrolling comes back after 0.4 seconds a point: 5 points take 2 seconds.
    animatingItems = false;
    lastScrollTime = Now();
    enableScrollAfterTime = Now() + 0.4f * static_cast<float>(extraPoints);
  }
}

void WclCountryRankPanel::OnControllerScrolling() {
  lastScrollTime = Now();
  UI::SmartScroller::SScrollerItemFocus* pinned = footer.get();
  // A balloon on the pinned row can stay, as that row does not scroll with the list; one anchored
  // to a list row has to go.
  if (pinned == nullptr || !(pinned->content && pinned->content->gameObject()->activeInHierarchy())) HideBalloon();
}

void WclCountryRankPanel::OnMovingItem(int32_t /*index*/, int32_t toIndex, float /*duration*/, float /*delay*/,
                                       bool finished) {
  // The call that is not yet finished takes the balloon away, because its row may be moving.
  if (!finished) {
    HideBalloon();
    return;
  }
  WclManager* wcl = Wcl();
  if (wcl == nullptr) return;
  // The rank must be stored before the sort and the refreshes: the row landing on index 4 makes it
  // 5.
  wcl->userCountry().rank = static_cast<uint32_t>(toIndex + 1);
  wcl->SortCountryLeaderboard();
  if (SScrollerController* list = controller.get()) list->RequestUpdate(-1);
  UI::SmartScroller::SScrollerItemFocus* pinned = footer.get();
  if (pinned != nullptr) {
    pinned->RequestUpdate(-1);
    // Read again after the sort instead of being taken from toIndex.
    const int32_t at = static_cast<int32_t>(wcl->userCountry().rank) - 1;
    // 0.02 seconds for each place between the two indexes, but at least 0.3: ten places take 0.3
    // and fifty take 1.0.
    const float duration = std::max(0.3f, static_cast<float>(std::abs(toIndex - pinned->CurrentIndex())) * 0.02f);
    pinned->AnimateToIndex(at, duration, 0.1f, 0.5f);
  }
  // Without a visible pinned row nothing is left to wait for, so the sequence ends here. Otherwise
  // OnFooterAnimateToIndex ends it.
  if (pinned == nullptr || !(pinned->content && pinned->content->gameObject()->activeInHierarchy())) {
    SetScrolling(true);
    lastScrollTime = Now();
    animatingItems = false;
  }
}

// The last step of a rank change: only once the pinned row has arrived may the user scroll again.
void WclCountryRankPanel::OnFooterAnimateToIndex(int32_t /*index*/, float /*duration*/, float /*delay*/, float /*pivot*/,
                                                 bool finished) {
  if (!finished) return;
  animatingItems = false;
  SetScrolling(true);
  lastScrollTime = Now();
}

void WclCountryRankPanel::OnFooterStateChanged(State state, State prevState) {
  UI::SmartScroller::SScrollerItemFocus* pinned = footer.get();
  if (pinned == nullptr) return;
  const float h = pinned->childSize().y;
  engine::GameObject* more = moreImage.get();
  // The extra image needs a pinned row in use that shows more than one item.
  const bool moreShown = state != State::Disabled && pinned->visibleAmount > 1;
  Show(more, moreShown);
  const float b = moreShown ? 12.0f : 2.0f;
  auto* moreRect = more != nullptr ? engine::ui::RectTransform::Of(more) : nullptr;
  const int32_t at = std::max(0, PlayerRank() - 1);
  // Room is cut from the top of the mask for the pinned row. With a row height of 60 and the extra
  // image, the mask's top goes to -72 and the container's to 66; without the image they are -62
  // and 62.
  if (state == State::Top) {
    SetBottom(scrollerMask.get(), 0);
    SetTop(scrollerMask.get(), -(b + h));
    SetTop(scrollerContainer.get(), b + h - (moreShown ? 6.0f : 0.0f));
    if (moreRect != nullptr) {
      moreRect->SetAnchorMin({0.5f, 1});
      moreRect->SetAnchorMax({0.5f, 1});
      moreRect->SetAnchoredPosition({-3, -h});
    }
  } else if (state == State::Bottom) {
    SetBottom(scrollerMask.get(), b + h);
    SetTop(scrollerMask.get(), 0);
    SetTop(scrollerContainer.get(), 0);
    if (moreRect != nullptr) {
      moreRect->SetAnchorMin({0.5f, 0});
      moreRect->SetAnchorMax({0.5f, 0});
      moreRect->SetAnchoredPosition({-3, h + 22});
    }
  } else {
    // With no row pinned at an edge, the focus narrows to a single item and the mask gets its full
    // height back.
    if (pinned->visibleAmount > 1) pinned->FocusOn(at, 1, 0.5f);
    SetBottom(scrollerMask.get(), 0);
    SetTop(scrollerMask.get(), 0);
    SetTop(scrollerContainer.get(), 0);
    SetScrolling(true);
  }
  // A pinned row coming back from Disabled may hold an old index, so it is set to the player's
  // place.
  if (state != State::Disabled && prevState == State::Disabled) pinned->SetCurrentIndex(at, 0.5f);
}

void WclCountryRankPanel::OnMaxItemsChanged(engine::Vector2 maxItems) {
  const float y = maxItems.y;
  // Three fixed heights: up to 6 rows give 357, 8 rows give 415 and 9 or more give 473. The panel
  // is always 13 taller than the list.
  const float listHeight = y <= 6 ? 357.0f : (y < 9 ? 415.0f : 473.0f);
  // The panel first: a list stretched in it would otherwise follow its change.
  if (auto* own = engine::ui::RectTransform::Of(gameObject()))
    own->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, listHeight + 13.0f);
  if (SScrollerController* list = controller.get()) {
    if (auto* rect = engine::ui::RectTransform::Of(list->gameObject()))
      rect->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, listHeight);
    list->SetDirty();
  }
  // The resize may have moved the row the balloon points at, so the balloon is placed again unless
  // a count or the overlay is in progress.
  if (!animatingItems && !LoadingShown()) SetupInfoBubble();
}

void WclCountryRankPanel::Unsubscribe() {
  if (leaderboardFollowed_) WclManager::OnLeaderboardUpdate().Unsubscribe(tokens_.leaderboard);
  if (pointsFollowed_) WclManager::OnUserScoredPoints().Unsubscribe(tokens_.points);
  leaderboardFollowed_ = pointsFollowed_ = false;
  // Tokens go back to the object that issued them, which is why the followed references are used
  // here and not the scene fields.
  if (SScrollerController* list = listFollowed_.get()) {
    list->OnScrolling.Unsubscribe(tokens_.scrolling);
    list->OnMoveItem.Unsubscribe(tokens_.moving);
    // The handler captures a bare this, so it must not stay on the list after the panel lets go.
    list->OnItemClick = nullptr;
  }
  listFollowed_.Reset();
  if (UI::SmartScroller::SScrollerItemFocus* pinned = footerFollowed_.get()) {
    pinned->OnStateChanged.Unsubscribe(tokens_.footerState);
    pinned->OnAnimateToPosition.Unsubscribe(tokens_.footerMove);
    pinned->OnItemClick = nullptr;
  }
  footerFollowed_.Reset();
  if (MaxContainingItems* layout = layoutFollowed_.get()) layout->onChangeEvent.RemoveListener(tokens_.layout);
  layoutFollowed_.Reset();
}

void WclCountryRankPanel::OnDisable() {
  // Comes first, so that the points landed further down do not call back into a panel that is
  // closing.
  Unsubscribe();
  WclManager* wcl = Wcl();
  if (wcl != nullptr) {
    // Cancels the delayed count that Init asked for, in case it has not started yet.
    wcl->futureCanUpdateGraphic = false;
    wcl->futureCanUpdateGraphicTime = -1;
    wcl->canUpdateGraphic = false;
  }
  balloon.Reset();
  if (animatingItems && wcl != nullptr) {
    // Leaving mid-count: the points land at once and the rank follows them.
    wcl->ToggleUpdateGraphic(true, false);
    WclCountry& own = wcl->userCountry();
    // Both sides are settled here because the row's move, which would have stored the rank, can no
    // longer report back.
    own.rank = static_cast<uint32_t>(wcl->GetRankForWinnings(static_cast<int64_t>(own.winnings), static_cast<int32_t>(own.rank)));
    wcl->SortCountryLeaderboard();
    if (SScrollerController* list = controller.get()) list->RequestUpdate(-1);
    if (UI::SmartScroller::SScrollerItemFocus* pinned = footer.get()) pinned->RequestUpdate(-1);
  }
  animatingItems = false;
  // Makes the leaderboard request that Init put off while points were pending.
  if (hasAnimateItems) {
    hasAnimateItems = false;
    if (wcl != nullptr) wcl->OnDesireLeaderboardUpdate();
  }
  // Lets the next leaderboard update run Init again if the panel is enabled before countries are
  // there.
  inited = false;
}

// Only what the scene sets up is listed; tokens and animation state are left out and rebuilt at
// run time.
void WclCountryRankPanel::Fields(engine::FieldVisitor& v) {
  v.Field("controller", controller);
  v.Field("footer", footer);
  v.Field("scrollerMask", scrollerMask);
  v.Field("scrollerContainer", scrollerContainer);
  v.Field("moreImage", moreImage);
  v.Field("itemTemplate", itemTemplate);
  v.Field("loading", loading);
  v.Field("focusOnPlayer", focusOnPlayer);
}
