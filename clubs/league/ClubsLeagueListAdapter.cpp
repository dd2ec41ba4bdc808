/*
 * Shows a club league's ranking in a recycling list, with promotion and relegation dividers, and
 * pins the player's own club to a card at the top or bottom edge when its row is out of view.
 * Initialize replaces the store and starts a routine that adds the rows over several frames and
 * then fills the cards. From then on scroll events decide which card shows, by comparing the
 * club's rank with the first and last visible rows. The store pointer Data also tells a running
 * fill whether it still belongs to the current board.
 */
#include "clubs/league/ClubsLeagueListAdapter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "clubs/ClubInfo.h"
#include "clubs/ClubManager.h"
#include "clubs/league/UIClubsLeagueItem.h"
#include "config/ConfigurationManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace {

// The id stays empty, which is how SmoothData tells a divider from a club.
RYClubs::ClubLeagueItem Divider(uint32_t rank, uint32_t league) {
  RYClubs::ClubLeagueItem divider;
  divider.rank = rank;
  divider.currentLeague = league;
  return divider;
}

// Leaves a missing card alone and skips a SetActive that would change nothing, as the scroll
// checks call this repeatedly.
void Show(const engine::Ref<engine::ui::RectTransform>& card, bool shown) {
  if (card && card->gameObject()->activeSelf() != shown) card->gameObject()->SetActive(shown);
}

float WorldY(const engine::ui::RectTransform* rect) { return rect != nullptr ? rect->position().y : 0.0f; }

}  // namespace

void ClubsLeagueItemViewsHolder::CollectViews() {
  if (engine::ui::RectTransform* r = root()) item = r->gameObject()->GetComponent<UIClubsLeagueItem>();
}

void ClubsLeagueListAdapter::Fields(engine::FieldVisitor& v) {
  engine::ui::RecyclingListView::Fields(v);
  v.Field("clubLeaderboardTopCard", clubLeaderboardTopCard);
  v.Field("clubLeaderboardBottomCard", clubLeaderboardBottomCard);
  v.Field("clubLeaderboardItemTop", clubLeaderboardItemTop);
  v.Field("clubLeaderboardItemBottom", clubLeaderboardItemBottom);
  v.Field("snapMargin", snapMargin);
}

void ClubsLeagueListAdapter::Start() { InitialiseScroller(); }

// Reached from both Start and Initialize, because a board may arrive before the engine calls
// Start. The flag makes the second call do nothing, so the base starts once and one listener is
// added.
void ClubsLeagueListAdapter::InitialiseScroller() {
  if (started_) return;
  started_ = true;
  RecyclingListView::Start();
  if (engine::ui::ScrollRect* scroll = scroller())
    scrollToken_ = scroll->onValueChanged.AddListener([this](engine::Vector2) { CheckTopAndBottomCards(); });
  // The rows a viewport shows are copied now, before any board: a board's
  // first frames then only fill them, and every later board reuses them.
  PrepareHolders(HoldersToFill(GetItemSize(0)));
}

void ClubsLeagueListAdapter::OnDestroy() {
  // Token 0 means no listener was added. The listener captures this, so it has to go before the
  // object does.
  if (engine::ui::ScrollRect* scroll = scroller(); scroll != nullptr && scrollToken_ != 0)
    scroll->onValueChanged.RemoveListener(scrollToken_);
  scrollToken_ = 0;
  RecyclingListView::OnDestroy();
}

// Puts a divider in front of the row whose index equals a threshold. With 20 players, promotion 3
// and demotion 5, dividers go before rows[3] and rows[15] (20 - 5), giving 22 entries. A threshold
// past the last row adds none, and if both fall on one index an active promotion wins.
std::vector<RYClubs::ClubLeagueItem> ClubsLeagueListAdapter::WithDividers(const std::vector<RYClubs::ClubLeagueItem>& rows,
                                                                         uint32_t league) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // Without parsed league data the result is empty, so the board gets no rows at all rather than
  // rows without dividers.
  if (config == nullptr || !config->IsClubLeagueDataParsed()) return {};
  const auto l = static_cast<int32_t>(league);
  const int64_t promotion = config->GetClubLeaguePromotionThreshold(l);
  // Widened before subtracting, so a demotion threshold above the player total gives a negative
  // number that matches no index.
  const int64_t relegation =
      static_cast<int64_t>(config->GetClubLeagueTotalPlayers(l)) - config->GetClubLeagueDemotionThreshold(l);
  const bool promotionActive = config->GetClubLeaguePromotionActive(l);
  const bool relegationActive = config->GetClubLeagueRelegationnActive(l);
  std::vector<RYClubs::ClubLeagueItem> out;
  out.reserve(rows.size() + 2);
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto at = static_cast<int64_t>(i);
    if (at == promotion && promotionActive) {
      out.push_back(Divider(static_cast<uint32_t>(promotion), league));
    } else if (at == relegation && relegationActive) {
      out.push_back(Divider(static_cast<uint32_t>(relegation), league));
    }
    out.push_back(rows[i]);
  }
  return out;
}

// Order matters: the old fill is stopped and the new store is in place before
// RetrieveDataAndUpdate starts the next fill. forcedBottom is cleared first because that call may
// set it again.
void ClubsLeagueListAdapter::Initialize(const std::optional<RYClubs::ClubLeagueItem>& ownRow,
                                        const std::vector<RYClubs::ClubLeagueItem>& rows) {
  InitialiseScroller();
  // A fill of an older board still running ends here.
  if (fill_.valid()) StopRoutine(fill_);
  fill_ = {};
  userData = ownRow;
  entries = rows;
  Data = std::make_shared<DataStore>(this, true);
  Data->ResetItems({});
  forcedBottom = false;
  RetrieveDataAndUpdate();
}

void ClubsLeagueListAdapter::RetrieveDataAndUpdate() {
  if (entries.empty()) return;
  // The own club ranks below the last row received, for instance 73 when the list ends at 49, so
  // scrolling could not reach it and it is pinned to the bottom. The search by id covers a club
  // that is listed under a different rank.
  if (userData.has_value() && entries.back().rank < userData->rank) {
    const bool listed = std::any_of(entries.begin(), entries.end(),
                                    [&](const RYClubs::ClubLeagueItem& row) { return row.id == userData->id; });
    if (!listed) ForceUserBottom();
  }
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  // A player without a club gets the dividers of league 0.
  const uint32_t league = manager != nullptr && manager->UserIsInAClub() ? manager->UserClub()->CurrentLeague : 0;
  OnDataRetrieved(WithDividers(entries, league));
}

void ClubsLeagueListAdapter::OnDataRetrieved(std::vector<RYClubs::ClubLeagueItem> newItems) {
  // The routine owns the rows with their dividers and moves each into the store, instead of copying the board again.
  fill_ = StartRoutine(SmoothData(std::move(newItems)));
}

// The list index of the first visible row, dividers included, or 0 while no row is shown.
int32_t ClubsLeagueListAdapter::GetActualItemIdx() const {
  const engine::ui::ViewsHolder* first = GetItemViewsHolder(0);
  return first != nullptr ? first->itemIndex : 0;
}

void ClubsLeagueListAdapter::ChangeViewportPosition(float newPosition) {
  engine::ui::ScrollRect* scroll = scroller();
  engine::ui::RectTransform* view = scroll != nullptr ? scroll->viewRect() : nullptr;
  if (view == nullptr) return;
  view->SetOffsetMax({0.0f, newPosition});
  // The viewport's size decides which rows fit, so the geometry is rebuilt before the visible rows
  // are updated.
  RebuildGeometry();
  UpdateVisible(true);
}

void ClubsLeagueListAdapter::ForceUserBottom() {
  // Makes CheckTopAndBottomCards return early, so scrolling cannot hide the card until the next
  // Initialize.
  forcedBottom = true;
  Show(clubLeaderboardBottomCard, true);
  Show(clubLeaderboardTopCard, false);
}

// Takes the rows by value, since the coroutine outlives the call that started it. The local store
// pointer keeps this fill's store alive across frames and is compared with Data after each wait.
engine::Routine ClubsLeagueListAdapter::SmoothData(std::vector<RYClubs::ClubLeagueItem> items) {
  const std::shared_ptr<DataStore> store = Data;
  // The store is new and empty (Initialize).
  if (store == nullptr) co_return;
  // Rows come in slices so that a whole league does not stall one frame; a
  // slice goes into the list at once, so the list lays itself out once a frame.
  size_t row = 0;
  std::vector<Row> slice;
  for (size_t i = 0; i < items.size(); ++i) {
    // Read before the move on the next line, which may empty the id.
    const bool divider = items[i].id.empty();
    slice.push_back(std::make_shared<RYClubs::ClubLeagueItem>(std::move(items[i])));
    // A divider is not counted and waits for the row after it, so the two enter the list together.
    if (divider && i + 1 < items.size()) continue;
    // Inserts at counted rows 0, 3, 6 and so on: the first slice holds one row and later ones
    // three, plus any divider. With 8 rows the slices are 1, 3 and 3, and the last row goes in
    // after the loop.
    if (row++ % 3 != 0) continue;
    store->InsertItemsAtEnd(std::move(slice));
    // A moved-from vector has no guaranteed content, so it is emptied before reuse.
    slice.clear();
    co_await engine::EndOfFrame{};
    // A newer board took the list over.
    if (Data != store) co_return;
  }
  store->InsertItemsAtEnd(std::move(slice));
  // The refresh: every row was bound as it came in, so the rows are only
  // placed again (binding them all once more would stall this frame).
  RebuildGeometry();
  UpdateVisible(false);
  SetVelocity(engine::Vector2::zero());
  // Comes last because it reads the first visible row and the list's row height.
  SetUserCards();
}

void ClubsLeagueListAdapter::SetUserCards() {
  if (userData.has_value()) {
    showUser = true;
    const float height = GetItemSize(0);
    // Both cards get the same club and the height of row 0, so whichever one shows looks like a
    // row of the list.
    const std::pair<engine::Ref<engine::ui::RectTransform>*, engine::Ref<UIClubsLeagueItem>*> cards[] = {
        {&clubLeaderboardTopCard, &clubLeaderboardItemTop}, {&clubLeaderboardBottomCard, &clubLeaderboardItemBottom}};
    for (const auto& [card, row] : cards) {
      if (UIClubsLeagueItem* item = row->get()) item->Setup(*userData);
      if (engine::ui::RectTransform* rect = card->get()) rect->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, height);
    }
    usersClubRank = userData->rank;
  } else {
    showUser = false;
    HideTopAndBottomCards();
  }
  if (const engine::ui::ViewsHolder* first = GetItemViewsHolder(0); first != nullptr && first->root() != nullptr) {
    // Storing the current position first makes the check below see a movement of 0, so direction
    // None, instead of a jump from the previous board.
    lastScrollPosition = first->root()->anchoredPosition().y;
    CheckTopAndBottomCards();
  }
}

bool ClubsLeagueListAdapter::TopCardShown() const {
  return clubLeaderboardTopCard && clubLeaderboardTopCard->gameObject()->activeSelf();
}

bool ClubsLeagueListAdapter::BottomCardShown() const {
  return clubLeaderboardBottomCard && clubLeaderboardBottomCard->gameObject()->activeSelf();
}

void ClubsLeagueListAdapter::ShowCards(bool top, bool bottom) {
  Show(clubLeaderboardTopCard, top);
  Show(clubLeaderboardBottomCard, bottom);
}

// Turns a position on screen into a stored row. A holder may still carry an index from a longer
// board, so the index is checked against the current store.
const RYClubs::ClubLeagueItem* ClubsLeagueListAdapter::RowOfVisible(int32_t visibleIndex) const {
  const engine::ui::ViewsHolder* holder = GetItemViewsHolder(visibleIndex);
  if (holder == nullptr || Data == nullptr || holder->itemIndex < 0 || holder->itemIndex >= Data->Count()) return nullptr;
  return (*Data)[holder->itemIndex].get();
}

// With ranks 10 to 18 visible, own rank 4 shows the top card, 30 the bottom card, and 12 goes to
// HandleCommonCase. Nothing changes while a forced bottom card is up.
void ClubsLeagueListAdapter::CheckTopAndBottomCards() {
  if (!showUser || forcedBottom || Count() == 0) return;
  const int32_t lastVisible = std::max(0, VisibleItemsCount() - 1);
  const RYClubs::ClubLeagueItem* first = RowOfVisible(0);
  const RYClubs::ClubLeagueItem* last = RowOfVisible(lastVisible);
  if (first == nullptr || last == nullptr) return;
  const float y = GetItemViewsHolder(0)->root()->anchoredPosition().y;
  const float d = y - lastScrollPosition;
  lastScrollPosition = y;
  // denorm_min is the smallest positive float, so None means a movement of exactly 0.
  scrollingDirection = std::fabs(d) < std::numeric_limits<float>::denorm_min() ? ScrollingDirection::None
                       : d > 0.0f                                               ? ScrollingDirection::Down
                                                                                : ScrollingDirection::Up;
  if (usersClubRank < first->rank) {
    ShowCards(true, false);
  } else if (usersClubRank > last->rank) {
    ShowCards(false, true);
  } else {
    HandleCommonCase();
  }
}

// The own club's row is among the visible ones, so its distance to each card decides. The
// direction tests keep a shown card from switching off while the list moves a certain way.
void ClubsLeagueListAdapter::HandleCommonCase() {
  const engine::ui::ViewsHolder* own = nullptr;
  for (int32_t i = 0; i < VisibleItemsCount(); ++i) {
    const RYClubs::ClubLeagueItem* row = RowOfVisible(i);
    if (row == nullptr || row->rank != usersClubRank) continue;
    const auto* holder = static_cast<const ClubsLeagueItemViewsHolder*>(GetItemViewsHolder(i));
    // A divider carries the rank of the club after it: the first relegated
    // club's row is matched, not the relegation divider above it.
    if (holder->item && (holder->item->IsPromotionZone() || holder->item->IsRelegationZone())) continue;
    own = holder;
    break;
  }
  if (own == nullptr || own->root() == nullptr) return;
  // World heights, because a row and a card may hang under different parents.
  const float ownY = WorldY(own->root());
  if (!(TopCardShown() && scrollingDirection == ScrollingDirection::Up)) {
    const UIClubsLeagueItem* topRow = clubLeaderboardItemTop.get();
    const float topY = topRow != nullptr ? topRow->transform()->position().y : WorldY(clubLeaderboardTopCard.get());
    // With a margin of 10 and the card at 500, a row at 495 shows the card (5) and one at 480
    // hides it (20). This is skipped while the card is up and the list scrolls Up.
    Show(clubLeaderboardTopCard, topY - ownY <= snapMargin);
  }
  const UIClubsLeagueItem* bottomRow = clubLeaderboardItemBottom.get();
  const float bottomY = bottomRow != nullptr ? bottomRow->transform()->position().y : WorldY(clubLeaderboardBottomCard.get());
  // With the card at 100 and a margin of 10, a row at 108 brings the card up (8). A row at 125
  // takes it down (25), unless the list is scrolling Down.
  const float e = ownY - bottomY;
  if (BottomCardShown()) {
    if (scrollingDirection != ScrollingDirection::Down && e > snapMargin) Show(clubLeaderboardBottomCard, false);
  } else if (e <= snapMargin) {
    Show(clubLeaderboardBottomCard, true);
  }
}

std::unique_ptr<engine::ui::ViewsHolder> ClubsLeagueListAdapter::CreateViewsHolder(int32_t itemIndex) {
  engine::ui::RectTransform* t = itemTemplate.get();
  if (t == nullptr) {
    engine::Debug::LogError("ClubsLeagueListAdapter: no row template");
    return nullptr;
  }
  auto holder = std::make_unique<ClubsLeagueItemViewsHolder>();
  holder->Init(*t->gameObject(), content(), itemIndex);
  return holder;
}

// Called again as a holder is reused for another row, so the content and the object's name are
// both set from the current itemIndex.
void ClubsLeagueListAdapter::UpdateViewsHolder(engine::ui::ViewsHolder& holder) {
  auto* row = dynamic_cast<ClubsLeagueItemViewsHolder*>(&holder);
  if (row == nullptr || Data == nullptr || holder.itemIndex < 0 || holder.itemIndex >= Data->Count()) return;
  if (UIClubsLeagueItem* item = row->item.get()) {
    item->Setup(*(*Data)[holder.itemIndex]);
    item->RetrieveData();
  }
  if (engine::ui::RectTransform* r = holder.root()) r->gameObject()->SetName("item_" + std::to_string(holder.itemIndex));
}

ENGINE_REGISTER_TYPE(ClubsLeagueListAdapter, engine::ui::RecyclingListView);
