/*
 * Fills a recycled list with leaderboard rows and decides when the player's own card is pinned to
 * an edge. Initialize expects the page to hold its entries already: it creates the data store,
 * loads the rows, refreshes the list and then fills the cards. From then on LateUpdate reruns
 * CheckTopAndBottomCards whenever the scroll position changes. That check compares userRank with
 * the ranks of the first and last visible rows, and hands over to HandleCommonCase, which compares
 * positions on screen, when the player's row should be in view.
 */
#include "ranks/LeaderboardListAdapter.h"

#include <algorithm>
#include <limits>

#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerData.h"
#include "ranks/UILeaderboardItem.h"
#include "ranks/UILeaderboardPage.h"

ENGINE_REGISTER_TYPE(LeaderboardListAdapter, engine::ui::RecyclingListView);

namespace {

// The board this list shows: the page or popup it sits in, else the page the
// interface holds.
UILeaderboardPage* BoardOf(const engine::Component& list) {
  if (UILeaderboardPage* owner = list.GetComponentInParent<UILeaderboardPage>(true)) return owner;
  return UILeaderboardPage::Instance();
}

}  // namespace

void LeaderboardItemViewsHolder::CollectViews() {
  // Looked up once and kept in the holder, so rebinding a recycled row needs no component search.
  if (root() != nullptr) item = root()->gameObject()->GetComponent<UILeaderboardItem>();
}

void LeaderboardListAdapter::Fields(engine::FieldVisitor& v) {
  RecyclingListView::Fields(v);
  v.Field("PlayerLeaderboardTopCard", PlayerLeaderboardTopCard);
  v.Field("PlayerLeaderboardBottomCard", PlayerLeaderboardBottomCard);
  v.Field("playerLeaderboardItemTop", playerLeaderboardItemTop);
  v.Field("playerLeaderboardItemBottom", playerLeaderboardItemBottom);
  v.Field("rt", rt);
  v.Field("snapMargin", snapMargin);
}

void LeaderboardListAdapter::Start() {
  // Resolved before the base Start, so any row it binds can already ask the page whether this is
  // the friends board.
  leaderboardPage = BoardOf(*this);
  RecyclingListView::Start();
}

std::unique_ptr<engine::ui::ViewsHolder> LeaderboardListAdapter::CreateViewsHolder(int32_t itemIndex) {
  auto holder = std::make_unique<LeaderboardItemViewsHolder>();
  // With no template the holder is returned without Init; its item is then empty and
  // UpdateViewsHolder passes over it.
  if (itemTemplate) holder->Init(*itemTemplate->gameObject(), content(), itemIndex);
  return holder;
}

void LeaderboardListAdapter::UpdateViewsHolder(engine::ui::ViewsHolder& holder) {
  // Nothing is bound before Initialize has made the store, nor for a holder whose index lies past
  // the end of the current data.
  if (!Data || holder.itemIndex >= Data->Count()) return;
  auto* row = static_cast<LeaderboardItemViewsHolder&>(holder).item.get();
  if (row == nullptr) return;
  const UILeaderboardPage* page = leaderboardPage.get();
  row->Setup((*Data)[holder.itemIndex], page != nullptr && page->IsFriendLeaderboard());
  row->RetrieveData();
}

LeaderboardListAdapter::Zones LeaderboardListAdapter::ZonesOf(uint32_t league) {
  Zones zones;
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // The defaults have both zones switched off, so a missing configuration yields a board without
  // markers.
  if (config == nullptr) return zones;
  const int32_t l = static_cast<int32_t>(league);
  zones.promotion = config->GetLeaguePromotionThreshold(l);
  zones.demotion = config->GetLeagueDemotionThreshold(l);
  zones.total = config->GetLeagueTotalPlayers(l);
  zones.promotionActive = config->GetLeaguePromotionActive(l);
  zones.relegationActive = config->GetLeagueRelegationnActive(l);
  return zones;
}

std::vector<protocol::leaderboard_entry> LeaderboardListAdapter::WithZoneMarkers(
    const std::vector<protocol::leaderboard_entry>& entries, uint32_t league, const Zones& zones) {
  // Counted from the league's configured size, not from the entries received: a total of 30 with
  // demotion 5 gives index 25, which a board of 25 entries never reaches.
  const int32_t relegationAt = zones.total - zones.demotion;
  std::vector<protocol::leaderboard_entry> out;
  out.reserve(entries.size() + 2);
  auto marker = [league](int32_t rank) {
    protocol::leaderboard_entry m;
    m.set_user_id("");
    m.set_display_name("");
    m.set_level(0);
    // The rank is unsigned, so a negative boundary is raised to 0 rather than wrapping to a huge
    // number. On a board ranked from 1, a marker at index 5 gets rank 5, the same as the entry
    // just above it, so rank alone does not tell a marker from a player.
    m.set_rank(static_cast<uint32_t>(std::max(rank, 0)));
    m.set_winnings(0);
    m.set_country_code("");
    m.set_league(league);
    return m;
  };
  for (size_t i = 0; i < entries.size(); ++i) {
    const int32_t at = static_cast<int32_t>(i);
    // Both boundaries are indices into entries, not into out, so a promotion marker already added
    // does not move the relegation test. With 5 and 25 on a board of 30, the markers end up at
    // rows 5 and 26. If both boundaries coincide, the relegation marker appears only when
    // promotion is inactive.
    if (at == zones.promotion && zones.promotionActive) out.push_back(marker(zones.promotion));
    else if (at == relegationAt && zones.relegationActive) out.push_back(marker(relegationAt));
    out.push_back(entries[i]);
  }
  return out;
}

void LeaderboardListAdapter::OnDataRetrieved(const std::vector<protocol::leaderboard_entry>& entries) {
  const UILeaderboardPage* page = leaderboardPage.get();
  const ReroraABTests* tests = ReroraABTests::Instance();
  // Markers need the league category and group A of the test; otherwise the entries go in
  // unchanged. Data is used here without a check, which holds because Initialize creates it just
  // before calling.
  const bool markers = page != nullptr && page->CurrentLeaderboardCategory() == UILeaderboardPage::LeaderboardCategories::League &&
                       tests != nullptr && tests->IsInGroupsForAbTest("new_leagues", {"A"});
  if (!markers) {
    Data->ResetItems(entries);
    return;
  }
  const uint32_t league = page->GetLeaderboardLeague();
  Data->ResetItems(WithZoneMarkers(entries, league, ZonesOf(league)));
}

void LeaderboardListAdapter::Initialize() {
  // Initialize may run before Start, so the page is looked up here if it is not known yet.
  if (!leaderboardPage) leaderboardPage = BoardOf(*this);
  Data = std::make_unique<engine::ui::RecyclingDataStore<protocol::leaderboard_entry>>(this, false);
  // A fresh load drops an earlier forced bottom card, so the scroll checks decide again unless the
  // test below forces it once more.
  forcedBottom = false;
  const UILeaderboardPage* page = leaderboardPage.get();
  if (page != nullptr && !page->GetList().empty()) {
    const auto& list = page->GetList();
    if (const auto& own = page->GetCurrentUserEntry()) {
      const bool listed = std::any_of(list.begin(), list.end(), [&](const protocol::leaderboard_entry& e) {
        return e.user_id() == own->user_id() && e.rank() == own->rank();
      });
      // Applies to a player ranked below the end of the list: if it stops at rank 100 and the
      // player is 250th, no row can scroll into view, so the bottom card is pinned for good. The
      // test takes the last entry to have the highest rank number.
      if (list.back().rank() < own->rank() && !listed) ForceUserBottom();
    }
    OnDataRetrieved(list);
  }
  // Comes before SetUserCards, which reads the first visible holder to get its starting position.
  Refresh(false);
  SetUserCards();
}

void LeaderboardListAdapter::ShowCard(engine::ui::RectTransform* card, bool shown) {
  // SetActive is called only on a real change, since the scroll checks ask for the same state
  // again and again.
  if (card != nullptr && card->gameObject()->activeSelf() != shown) card->gameObject()->SetActive(shown);
}

void LeaderboardListAdapter::ForceUserBottom() {
  // While this is set CheckTopAndBottomCards returns at once, so scrolling cannot hide the card
  // again.
  forcedBottom = true;
  ShowCard(PlayerLeaderboardBottomCard.get(), true);
  ShowCard(PlayerLeaderboardTopCard.get(), false);
}

int32_t LeaderboardListAdapter::GetActualItemIdx() const {
  const engine::ui::ViewsHolder* first = GetItemViewsHolder(0);
  // Also 0 when no row is visible, so the result does not tell an empty list from one at its
  // start.
  return first != nullptr ? first->itemIndex : 0;
}

void LeaderboardListAdapter::ChangeViewportPosition(float newPosition) {
  engine::ui::ScrollRect* scroll = scroller();
  engine::ui::RectTransform* viewport = scroll != nullptr ? scroll->viewport() : nullptr;
  // Sets the x offset to 0 as well. The geometry is rebuilt before the refresh so that the rows
  // are laid out for the new viewport.
  if (viewport != nullptr) viewport->SetOffsetMax({0.0f, newPosition});
  RebuildGeometry();
  Refresh();
}

void LeaderboardListAdapter::OnAvatarReceived() {
  const PlayerData* player = PlayerData::Instance();
  if (player == nullptr) return;
  // Both cards are updated whether shown or not, so the hidden one is right when it appears.
  if (UILeaderboardItem* top = playerLeaderboardItemTop.get()) top->SetAvatar(player->userData.avatar);
  if (UILeaderboardItem* bottom = playerLeaderboardItemBottom.get()) bottom->SetAvatar(player->userData.avatar);
}

UILeaderboardItem* LeaderboardListAdapter::VisibleRow(int32_t visibleIndex) const {
  auto* holder = dynamic_cast<LeaderboardItemViewsHolder*>(GetItemViewsHolder(visibleIndex));
  return holder != nullptr ? holder->item.get() : nullptr;
}

void LeaderboardListAdapter::SetUserCards() {
  const UILeaderboardPage* page = leaderboardPage.get();
  const auto* own = page != nullptr && page->GetCurrentUserEntry() ? &*page->GetCurrentUserEntry() : nullptr;
  if (own != nullptr) {
    showUser = true;
    for (UILeaderboardItem* card : {playerLeaderboardItemTop.get(), playerLeaderboardItemBottom.get()})
      if (card != nullptr) card->Setup(*own, page->IsFriendLeaderboard());
    // Keeps the width and gives each card the height of a row, so that it can stand in for the
    // player's row.
    for (engine::ui::RectTransform* card : {PlayerLeaderboardTopCard.get(), PlayerLeaderboardBottomCard.get()})
      if (card != nullptr) card->SetSizeDelta({card->sizeDelta().x, kItemSize});
    userRank = own->rank();
  } else {
    // Also stops CheckTopAndBottomCards, so a stale userRank is not used while there is no own
    // entry.
    showUser = false;
    ShowCard(PlayerLeaderboardTopCard.get(), false);
    ShowCard(PlayerLeaderboardBottomCard.get(), false);
  }
  if (const engine::ui::ViewsHolder* first = GetItemViewsHolder(0); first != nullptr && first->root() != nullptr) {
    // Taking the current position as the last one makes the check below see no movement. The
    // direction becomes None, and neither card is held in place by an earlier scroll.
    lastScrollPosition = first->root()->anchoredPosition().y;
    CheckTopAndBottomCards();
  }
}

void LeaderboardListAdapter::CheckTopAndBottomCards() {
  if (!showUser || forcedBottom || !Data || Data->Count() == 0) return;
  const int32_t visible = VisibleItemsCount();
  UILeaderboardItem* first = VisibleRow(0);
  UILeaderboardItem* last = VisibleRow(visible - 1);
  if (first == nullptr || last == nullptr) return;
  const uint32_t a = first->GetRankPosition(), b = last->GetRankPosition();
  const float y = GetItemViewsHolder(0)->root()->anchoredPosition().y;
  // The smallest positive float, so any difference at all counts as movement; a growing y means
  // Down.
  const float eps = std::numeric_limits<float>::denorm_min();
  if (y - lastScrollPosition >= eps) scrollingDirection = ScrollingDirection::Down;
  else if (lastScrollPosition - y >= eps) scrollingDirection = ScrollingDirection::Up;
  else scrollingDirection = ScrollingDirection::None;
  lastScrollPosition = y;
  const UILeaderboardPage* page = leaderboardPage.get();
  const bool friends = page != nullptr && page->IsFriendLeaderboard();
  // On the friends board a rank of 0 cannot be ordered against userRank, so if either edge row has
  // one, positions on screen decide instead. When NoFriendsPlayed is set as well, the cards stay
  // as they are.
  if (!friends || (a != 0 && b != 0)) {
    // With ranks 11 to 18 in view, a player ranked 3 gets the top card, one ranked 40 the bottom
    // card, and one ranked 14 goes to HandleCommonCase.
    if (userRank < a) {
      ShowCard(PlayerLeaderboardTopCard.get(), true);
      ShowCard(PlayerLeaderboardBottomCard.get(), false);
    } else if (userRank > b) {
      ShowCard(PlayerLeaderboardBottomCard.get(), true);
      ShowCard(PlayerLeaderboardTopCard.get(), false);
    } else {
      HandleCommonCase();
    }
  } else if (!(page != nullptr && page->NoFriendsPlayed)) {
    HandleCommonCase();
  }
}

void LeaderboardListAdapter::HandleCommonCase() {
  UILeaderboardItem* own = nullptr;
  for (int32_t i = 0; i < VisibleItemsCount(); ++i) {
    UILeaderboardItem* row = VisibleRow(i);
    // Markers are skipped because they can carry the same rank as a player's row. If no row
    // matches, both cards keep their state.
    if (row != nullptr && !row->IsZoneMarker() && row->GetRankPosition() == userRank) {
      own = row;
      break;
    }
  }
  if (own == nullptr || !PlayerLeaderboardTopCard || !PlayerLeaderboardBottomCard) return;
  const float ownY = own->transform()->position().y;
  const float topY = PlayerLeaderboardTopCard->position().y;
  const float bottomY = PlayerLeaderboardBottomCard->position().y;
  const bool topShown = PlayerLeaderboardTopCard->gameObject()->activeSelf();
  // A top card already shown is left alone while scrolling Up. Otherwise it is shown once the row
  // is level with it or above, within snapMargin: at the default 0.01 a gap of 0.005 shows it and
  // a gap of 0.5 hides it.
  if (!(topShown && scrollingDirection == ScrollingDirection::Up)) {
    const bool want = topY - ownY <= snapMargin;
    if (want != topShown) ShowCard(PlayerLeaderboardTopCard.get(), want);
  }
  const float e = ownY - bottomY;
  const bool bottomShown = PlayerLeaderboardBottomCard->gameObject()->activeSelf();
  if (bottomShown) {
    // A shown bottom card is hidden only when the row is clear of it by more than snapMargin and
    // the list is not moving Down. Showing it, below, does not depend on direction.
    if (scrollingDirection != ScrollingDirection::Down && e > snapMargin) ShowCard(PlayerLeaderboardBottomCard.get(), false);
  } else if (e <= snapMargin) {
    ShowCard(PlayerLeaderboardBottomCard.get(), true);
  }
}

void LeaderboardListAdapter::ISmoothScrollTo(int32_t itemIndex, float duration, float offsetFromStart) {
  SmoothScrollTo(itemIndex, duration, offsetFromStart, 0.0f, {}, {}, false);
}

void LeaderboardListAdapter::LateUpdate() {
  RecyclingListView::LateUpdate();
  // The cards follow the scroll position.
  const float position = scrollPosition();
  // Skips the row search on frames without scrolling. This is the list's own scroll position, kept
  // apart from lastScrollPosition, which holds the first row's y and gives the direction.
  if (position != lastCheckedPosition_) {
    lastCheckedPosition_ = position;
    CheckTopAndBottomCards();
  }
}
