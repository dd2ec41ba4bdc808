/*
 * Shows the saved results of the previous competition for one leaderboard category, and keeps the
 * player's own entry pinned at the top or bottom edge while its place in the list is scrolled out
 * of view. Setup stores what to show and starts FillScroller, a routine spread over several frames
 * that builds scrollerEntries, prepares the pooled rows and makes item 0 current. After that,
 * Signal_OnActualItemChanged binds rows to entries through BindRow as the list moves, and Update
 * switches the pinned rows. The fillingScroller flag keeps both from working on a half-built list.
 * When the exit animation ends, the flow is handed on.
 */
#include "ranks/UILeaderboardLastResults.h"

#include <algorithm>
#include <utility>

#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "core/state/AppStateManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerPrefWrapper.h"
#include "ranks/LeagueListAdapter.h"
#include "ranks/UILeaderboardItem.h"
#include "ranks/UILeaderboardPage.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/widgets/ScrollerController.h"
#include "ui/widgets/ScrollerRowPool.h"

ENGINE_REGISTER_TYPE(UILeaderboardLastResults, UIDynamic::UIDynamicPanel);

namespace {

using Cat = UILeaderboardPage::LeaderboardCategories;
using Type = PlayerData::LeaderboardType;

// Counts a missing test registry as not being in the group, so callers then take the path of the
// other groups.
bool InNewLeaguesGroupA() {
  const ReroraABTests* tests = ReroraABTests::Instance();
  return tests != nullptr && tests->IsInGroupsForAbTest("new_leagues", {"A"});
}

// A bar carries only a rank and a league. Having no user id, it can't be taken for the player when
// FillScroller searches the entries.
protocol::leaderboard_entry ZoneBar(int32_t rank, uint32_t league) {
  protocol::leaderboard_entry bar;
  // The rank field is unsigned, so a negative value would wrap, -1 becoming 4294967295; it is held
  // at 0 instead.
  bar.set_rank(static_cast<uint32_t>(std::max(rank, 0)));
  bar.set_league(league);
  return bar;
}

protocol::leaderboard_entry ToEntry(const PlayerData::LeaderboardEntry& saved) {
  protocol::leaderboard_entry e;
  e.set_user_id(saved.user_id);
  e.set_display_name(saved.display_name);
  e.set_level(saved.level);
  e.set_rank(saved.rank);
  e.set_winnings(saved.winnings);
  // Left unset when empty, so that has_facebook_id() is true only for a real id. FillScroller
  // relies on that when it compares the id with the player's.
  if (!saved.facebook_id.empty()) e.set_facebook_id(saved.facebook_id);
  e.set_country_code(saved.country_code);
  e.set_league(saved.league);
  return e;
}

void SetActive(engine::GameObject* go, bool active) {
  if (go != nullptr && go->activeSelf() != active) go->SetActive(active);
}

// Where a row out of the list waits, hidden.
constexpr float kParkedRow = -5.0f;
constexpr const char* kOwner = "UILeaderboardLastResults";

}  // namespace

// Turns saved entries into list rows in their saved order. The result can be longer than the input
// because of zone bars, or shorter because of the rank limit, so a row index is not an index into
// the saved entries.
std::vector<protocol::leaderboard_entry> UILeaderboardLastResults::BuildRows(
    const std::vector<PlayerData::LeaderboardEntry>& saved, const std::string& playerId, const Zones& zones) {
  std::vector<protocol::leaderboard_entry> out;
  // The saved index where the relegation zone starts: with a total of 50 and a demotion of 10 it
  // is 40, and the bar lands just before saved[40].
  const int32_t relegationAt = zones.total - zones.demotion;
  for (size_t index = 0; index < saved.size(); ++index) {
    const PlayerData::LeaderboardEntry& entry = saved[index];
    const bool player = !playerId.empty() && entry.user_id == playerId;
    // The player's entry is kept however low it ranks. An entry dropped here also skips the marker
    // check below, so no bar is added at its index.
    if (entry.rank >= kShownRanks && !player) continue;
    const auto i = static_cast<int64_t>(index);
    if (zones.markers) {
      // Both positions are compared with the saved index, which the bars already added don't
      // shift. If the two zones start at the same index and both are active, only the promotion
      // bar is added.
      if (zones.promotionActive && i == zones.promotion) {
        out.push_back(ZoneBar(zones.promotion, zones.league));
      } else if (zones.relegationActive && i == relegationAt) {
        out.push_back(ZoneBar(relegationAt, zones.league));
      }
    }
    out.push_back(ToEntry(entry));
  }
  return out;
}

void UILeaderboardLastResults::Fields(engine::FieldVisitor& v) {
  UIDynamicPanel::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfNoResults", tfNoResults);
  v.Field("loadingFillScroller", loadingFillScroller);
  // FindScroller replaces this reference when ScrollSection has a child at its expected path, and
  // otherwise leaves it as it is.
  v.Field("scrollerContent", scrollerContent);
  v.Field("noResultsGo", noResultsGo);
  v.Field("worldGo", worldGo);
  v.Field("leagueGo", leagueGo);
  v.Field("countryGo", countryGo);
  v.Field("friendsGo", friendsGo);
  v.Field("leagues", leagues);
  v.Field("leagueTopImages", leagueTopImages);
  v.Field("countryFlag", countryFlag);
  v.Field("leaderboardTopIconHolder", leaderboardTopIconHolder);
  v.Field("leagueTopHolder", leagueTopHolder);
  v.Field("continueButtonHolder", continueButtonHolder);
  v.Field("fadeTop", fadeTop);
  v.Field("leagueTopText", leagueTopText);
  v.Field("ScrollSection", ScrollSection);
  v.Field("playerLeaderboardItemParent", playerLeaderboardItemParent);
  v.Field("playerLeaderboardItemTopParent", playerLeaderboardItemTopParent);
  v.Field("rowTemplate", rowTemplate);
  v.Field("itemSize", itemSize);
  v.Field("howManyItemsOnScreen", howManyItemsOnScreen);
  v.Field("scrollerPlus", scrollerPlus);
}

const engine::MessageTable& UILeaderboardLastResults::Messages() const {
  // Built once, on the first call, and shared by all instances. It starts from the base panel's
  // table, so the base's messages still arrive.
  static const engine::MessageTable table(
      UIDynamicPanel::Messages(),
      {engine::Message("Signal_OnCloseRelease", &UILeaderboardLastResults::Signal_OnCloseRelease),
       engine::Message("OnBackButtonAction", &UILeaderboardLastResults::OnBackButtonAction),
       engine::Message("Signal_OnActualItemChanged", &UILeaderboardLastResults::Signal_OnActualItemChanged),
       engine::Message("OnPlayerAvatarReceived", &UILeaderboardLastResults::OnPlayerAvatarReceived)});
  return table;
}

// Can be called again on a live panel: each call stops the fill in progress and starts a new one,
// while the scroller lookup runs only once. An open that doesn't come from the button shows the
// league header and the continue button instead of the top icon.
void UILeaderboardLastResults::Setup(int32_t category, std::function<void()> shown, bool fromButton) {
  onPopupShown = std::move(shown);
  leaderboardCategory = category;
  openedFromButton = fromButton;
  SetActive(leaderboardTopIconHolder.get(), fromButton);
  SetActive(leagueTopHolder.get(), !fromButton);
  SetActive(continueButtonHolder.get(), !fromButton);
  if (!fromButton) {
    // Serves the header until the fill runs; FillScroller then overwrites prevWeekLeague with the
    // stored preference.
    prevWeekLeague = GameManager::prevWeekLeagueID;
    if (leagueTopText) leagueTopText->SetText(UIDynamic::LocalizedText(LeagueListAdapter::LeagueNameKey(prevWeekLeague)));
    for (size_t i = 0; i < leagueTopImages.size(); ++i) {
      SetActive(leagueTopImages[i].get(), static_cast<int64_t>(i) == prevWeekLeague);
    }
  }
  // Once only, because FindScroller also records the scroller's disactivateItemsOutOfScroll
  // setting. Read again during a fill, it would give the temporary false and the real setting
  // would be lost.
  if (!isInitialized) {
    FindScroller();
    isInitialized = true;
  }
  if (tfTitle) tfTitle->SetText(UIDynamic::LocalizedText("ranking_last_week_result"));
  if (tfNoResults) tfNoResults->SetText(UIDynamic::LocalizedText("ranking_last_week_no_results"));
  SetActive(noResultsGo.get(), false);
  SetActive(loadingFillScroller.get(), false);
  // Must come before the new routine starts, or two fills would change the same rows and entries
  // in turns.
  StopFill();
  filling_ = StartRoutine(FillScroller(this));
  // Filling from now on: what reads the list waits for this fill, not the last one.
  if (filling_.valid()) fillingScroller = true;
}

// Looks the parts up by child path under ScrollSection. A part that isn't found leaves its
// reference unchanged, and the code using it checks for null.
void UILeaderboardLastResults::FindScroller() {
  engine::GameObject* section = ScrollSection.get();
  if (section == nullptr) return;
  if (engine::Transform* s = section->transform()->Find("scroller"))
    scrollerController = s->gameObject()->GetComponent<ScrollerController>();
  if (engine::Transform* b = section->transform()->Find("scrollBar")) scrollBar = b->gameObject();
  if (engine::Transform* c = section->transform()->Find("scroller/scrollerContent"))
    scrollerContent = engine::ui::RectTransform::Of(c->gameObject());
  if (ScrollerController* scroller = scrollerController.get())
    disactivateItemsOutOfScroll = scroller->disactivateItemsOutOfScroll;
}

// A stopped routine never reaches its own closing steps, so the scroller setting and the content
// it had hidden are restored here. With no fill running, it only clears the handle and the flag.
void UILeaderboardLastResults::StopFill() {
  if (filling_.valid()) {
    StopRoutine(filling_);
    if (ScrollerController* scroller = scrollerController.get())
      scroller->disactivateItemsOutOfScroll = disactivateItemsOutOfScroll;
    if (scrollerContent) SetActive(scrollerContent->gameObject(), true);
  }
  filling_ = {};
  fillingScroller = false;
}

// Waits for the end of a frame several times, and the panel may be gone after any of those waits.
// It therefore holds the panel by Ref and tests it after each one before touching a member.
engine::Routine UILeaderboardLastResults::FillScroller(engine::Ref<UILeaderboardLastResults> self) {
  co_await engine::EndOfFrame{};
  if (!self) co_return;
  ScrollerController* scroller = self->scrollerController.get();
  // Whole rows fill the scroller's height.
  if (scroller != nullptr) {
    const UIRoot* root = UIRoot::Instance();
    // Brings the measured world height back to the units of itemSize by dividing by the root's
    // scale. A missing root or a zero scale counts as 1.
    const float scaleY = root != nullptr ? root->transform()->lossyScale().y : 1.0f;
    const float h = ScrollerRowPool::WorldHeight(engine::ui::RectTransform::Of(scroller->gameObject())) /
                    (scaleY != 0.0f ? scaleY : 1.0f);
    // Uses the panel's own itemSize, not the scroller's, which an earlier fill has already
    // stretched; repeated fills therefore reach the same row count.
    const float pitch = self->itemSize + scroller->itemsSpace;
    const int32_t n = pitch > 0.0f ? static_cast<int32_t>(h / pitch) : 0;
    if (n > 0) {
      self->howManyItemsOnScreen = static_cast<float>(n);
      // Stretches the rows to use up the remainder. With a height of 1050, itemSize 90 and spacing
      // 10, n is 10, each row becomes (1050 - 100) / 10 = 95 high, and the offset is 525 - (5 +
      // 47.5) = 472.5, cut to 472.
      scroller->itemSize = (h - scroller->itemsSpace * static_cast<float>(n)) / static_cast<float>(n);
      scroller->offset = std::trunc(h / 2.0f - (scroller->itemsSpace / 2.0f + scroller->itemSize / 2.0f));
    }
  }
  co_await engine::EndOfFrame{};
  if (!self) co_return;
  self->fillingScroller = true;
  if (scroller != nullptr) {
    scroller->snappingOn = false;
    scroller->disactivateItemsOutOfScroll = false;
  }
  SetActive(self->loadingFillScroller.get(), true);
  if (self->scrollerContent) SetActive(self->scrollerContent->gameObject(), false);
  SetActive(self->scrollBar.get(), false);
  if (self->playerLeaderboardItemParent) SetActive(self->playerLeaderboardItemParent->gameObject(), false);
  if (self->playerLeaderboardItemTopParent) SetActive(self->playerLeaderboardItemTopParent->gameObject(), false);
  // -1 means the player has no entry in the list, and that no item is current yet.
  self->playerLeaderboardItemOnScrollerIdx = -1;
  self->prevActualItemIdx = -1;
  co_await engine::EndOfFrame{};
  if (!self) co_return;

  const auto category = static_cast<Cat>(self->leaderboardCategory);
  const Type type = category == Cat::League  ? Type::LeagueT
                    : category == Cat::World   ? Type::WorldT
                    : category == Cat::Friends ? Type::FriendsT
                                               : Type::CountryT;
  PlayerData* player = PlayerData::Instance();
  const GameManager* game = GameManager::Instance();
  const ServerConnection* connection = ServerConnection::Instance();
  std::vector<PlayerData::LeaderboardEntry> saved;
  std::string aux;
  // The results wanted are those of the competition before the current one, hence the id minus 1.
  // The null checks stand first because the last term dereferences both player and connection. On
  // success the call also fills saved and aux.
  bool has = game != nullptr && game->TimeToNextCompetition() >= 0 && player != nullptr && connection != nullptr &&
             player->GetCompetitionResult(static_cast<int32_t>(connection->CompetitionId) - 1, type, saved, aux);
  const int32_t storedLeague = RYPlayerPref::PlayerPrefWrapper::GetInt("pp_prev_league", -1);
  // Without a stored league there are no results to show, even if entries were found. The league
  // itself is then taken as 0, so the lookups and the unsigned cast below never get a negative
  // number.
  has = has && storedLeague >= 0;
  self->prevWeekLeague = std::max(storedLeague, 0);
  const bool groupA = InNewLeaguesGroupA();
  Zones zones;
  if (const ConfigurationManager* config = ConfigurationManager::Instance()) {
    zones.promotion = config->GetLeaguePromotionThreshold(self->prevWeekLeague);
    zones.demotion = config->GetLeagueDemotionThreshold(self->prevWeekLeague);
    zones.total = config->GetLeagueTotalPlayers(self->prevWeekLeague);
    zones.promotionActive = config->GetLeaguePromotionActive(self->prevWeekLeague);
    zones.relegationActive = config->GetLeagueRelegationnActive(self->prevWeekLeague);
  }
  zones.league = static_cast<uint32_t>(self->prevWeekLeague);
  zones.markers = type == Type::LeagueT && groupA;
  const std::string playerId = player != nullptr ? player->userData.id : std::string();
  self->scrollerEntries = has ? BuildRows(saved, playerId, zones) : std::vector<protocol::leaderboard_entry>{};
  // Also true when results were found but no entry was left after filtering.
  self->noResults = self->scrollerEntries.empty();
  self->ShowHeaders(!self->noResults, aux);
  if (self->noResults) {
    // The routine ends by itself here, so the handle is dropped and a later StopFill has nothing
    // to stop.
    self->filling_ = {};
    SetActive(self->noResultsGo.get(), true);
    SetActive(self->loadingFillScroller.get(), false);
    self->fillingScroller = false;
    SetActive(self->fadeTop.get(), false);
    co_return;
  }

  const auto m = static_cast<int32_t>(self->scrollerEntries.size());
  const auto n = static_cast<int32_t>(self->howManyItemsOnScreen);
  // scrollerPlus spare rows above and below the visible ones: 10 on screen and a scrollerPlus of 2
  // make a window of 14.
  const int32_t w = n + 2 * self->scrollerPlus;
  self->howManyItemsOnScroller = w;
  const float rowSize = scroller != nullptr ? scroller->itemSize : self->itemSize;
  engine::GameObject* content = self->scrollerContent ? self->scrollerContent->gameObject() : nullptr;
  // The window's rows, a few per frame; rows of an earlier fill are reused.
  const auto poolAtStart = static_cast<int32_t>(self->rows.size());
  int32_t preparedThisFrame = 0;
  // One pass does two jobs: indexes below w prepare a row, indexes below m are searched for the
  // player. It therefore runs to the larger of the two.
  for (int32_t i = 0; i < std::max(w, m); ++i) {
    if (i < w && content != nullptr) {
      // Compared with the pool size taken before the loop, since rows grows as new ones are added.
      if (i < poolAtStart) {
        if (engine::GameObject* row = self->rows[static_cast<size_t>(i)].get()) {
          row->transform()->SetParent(content->transform(), false);
          row->transform()->SetSiblingIndex(i);
          if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(row))
            rect->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, rowSize);
        }
      } else if (engine::GameObject* row = ScrollerRowPool::NewRow(self->rowTemplate, content, i + 1, rowSize, kOwner)) {
        // The scroller places a row by its middle; the template hangs from its top.
        if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(row)) rect->SetPivot({0.5f, 0.5f});
        self->rows.emplace_back(row);
      }
    }
    if (i < m) {
      const protocol::leaderboard_entry& e = self->scrollerEntries[static_cast<size_t>(i)];
      if (e.has_user_id() && (e.user_id() == playerId || (e.has_facebook_id() && e.facebook_id() == playerId)))
        self->playerLeaderboardItemOnScrollerIdx = i;
    }
    // Gives the frame back after each batch of kRowsPerFrame, but not once the last entry has been
    // reached.
    if (++preparedThisFrame == kRowsPerFrame && i < m - 1) {
      preparedThisFrame = 0;
      co_await engine::EndOfFrame{};
      if (!self) co_return;
    }
  }
  // Rows of an earlier, longer fill leave the list.
  for (auto k = static_cast<int32_t>(self->rows.size()) - 1; k >= m; --k) {
    engine::GameObject* row = self->rows[static_cast<size_t>(k)].get();
    if (row == nullptr) continue;
    if (scroller != nullptr) row->transform()->SetParent(scroller->transform()->parent(), false);
    row->SetActive(false);
  }
  // The player's pinned rows, made once, one row high at their edges.
  const auto pinned = [&](engine::Ref<UILeaderboardItem>& item, engine::ui::RectTransform* holder, const char* name,
                          float y) {
    if (holder == nullptr) return;
    holder->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, rowSize);
    holder->SetAnchoredPosition({holder->anchoredPosition().x, y});
    if (!item) {
      if (engine::GameObject* row = ScrollerRowPool::NewRow(self->rowTemplate, holder->gameObject(), 0, rowSize, kOwner)) {
        row->SetName(name);
        item = row->GetComponent<UILeaderboardItem>();
      }
    }
  };
  // Puts each holder's anchored position half a row in from its edge: with rows 95 high, 47.5 up
  // for the lower one and 47.5 down for the upper one.
  pinned(self->playerLeaderboardItem, self->playerLeaderboardItemParent.get(), "player_item", 0.5f * rowSize);
  pinned(self->playerLeaderboardItemTop, self->playerLeaderboardItemTopParent.get(), "player_item_top", -0.5f * rowSize);
  if (self->playerLeaderboardItemOnScrollerIdx >= 0) {
    const protocol::leaderboard_entry& own = self->scrollerEntries[static_cast<size_t>(self->playerLeaderboardItemOnScrollerIdx)];
    for (UILeaderboardItem* item : {self->playerLeaderboardItem.get(), self->playerLeaderboardItemTop.get()}) {
      if (item == nullptr) continue;
      item->Setup(own, true, false);
      item->RetrieveData();
    }
    // The upper holder stays hidden for now; once the fill is over, UpdatePinnedRows decides for
    // both.
    if (self->playerLeaderboardItemParent) SetActive(self->playerLeaderboardItemParent->gameObject(), true);
  }

  if (scroller != nullptr) {
    scroller->Init(m);
    // Limits dragging, in item indexes, to a little past each end. With 30 entries and 10 on
    // screen the upper limit is 21.45; with 5 entries the sum is -3.55, so 0.45 is used.
    scroller->SetupMinMaxDragIdx(-0.45f, std::max(0.45f, static_cast<float>(m - n) + 1.45f));
  }
  // The flag and the previous index must be reset before item 0 is made current, because
  // Signal_OnActualItemChanged passes both to Follow, which binds the first rows.
  self->fillingScroller = false;
  self->prevActualItemIdx = -1;
  // The first item current: the window's rows take their entries.
  if (scroller != nullptr) scroller->SetScrollActualItemIdx(0);
  else self->Signal_OnActualItemChanged(0);
  if (scroller != nullptr) {
    scroller->snappingOn = true;
    scroller->disactivateItemsOutOfScroll = self->disactivateItemsOutOfScroll;
  }
  if (content != nullptr) SetActive(content, true);
  SetActive(self->scrollBar.get(), n < m);
  if (scroller != nullptr) {
    if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(scroller->gameObject())) {
      // The scroll bar shows only when there are more entries than fit on screen, and the list
      // then gives up 10 more units on its right.
      const float right = n < m ? -28.0f : -18.0f;
      if (rect->offsetMax().x != right) rect->SetOffsetMax({right, rect->offsetMax().y});
    }
  }
  SetActive(self->loadingFillScroller.get(), false);
  SetActive(self->fadeTop.get(), false);
  self->filling_ = {};
}

// The meaning of aux depends on the category: a country code for Country, the league number as
// text for League. Call it after prevWeekLeague is set, since the emblem may come from there.
void UILeaderboardLastResults::ShowHeaders(bool hasResults, const std::string& aux) {
  const auto category = static_cast<Cat>(leaderboardCategory);
  SetActive(worldGo.get(), category == Cat::World);
  SetActive(leagueGo.get(), category == Cat::League);
  SetActive(countryGo.get(), category == Cat::Country);
  SetActive(friendsGo.get(), category == Cat::Friends);
  const PlayerData* player = PlayerData::Instance();
  if (category == Cat::Country && countryFlag) {
    const UIData* data = UIData::Get();
    const std::string country = hasResults ? aux : (player != nullptr ? player->userData.country_code : std::string());
    if (data != nullptr) countryFlag->SetSprite(data->GetCountryFlagSprite(country));
  }
  if (category == Cat::League) {
    int64_t emblem = prevWeekLeague;
    // Group A shows the stored league. The other groups show the league saved with the results, or
    // without results the one matching the player's level.
    if (!InNewLeaguesGroupA()) {
      const ConfigurationManager* config = ConfigurationManager::Instance();
      if (hasResults) {
        // The saved league text is outside data: a bad one shows no emblem.
        try {
          // "3" switches on leagues[3] alone. Text that isn't a number, or is too large for one,
          // throws and gives -1, which matches no index.
          emblem = std::stoll(aux);
        } catch (const std::exception&) {
          emblem = -1;
        }
      } else if (config != nullptr && player != nullptr) {
        emblem = config->GetLeagueIdFromLevel(player->userData.level());
      }
    }
    for (size_t i = 0; i < leagues.size(); ++i) SetActive(leagues[i].get(), static_cast<int64_t>(i) == emblem);
  }
}

void UILeaderboardLastResults::BindRow(engine::GameObject* row, int32_t entryIdx) {
  ScrollerController* scroller = scrollerController.get();
  if (row == nullptr || scroller == nullptr || !scrollerContent) return;
  const auto entries = static_cast<int32_t>(scrollerEntries.size());
  // The entry is read below only if Place accepts the index, so entryIdx may lie outside the list.
  if (!ScrollerRowPool::Place(*scroller, scrollerContent.get(), *row, entryIdx, entries, kParkedRow)) return;
  if (UILeaderboardItem* item = row->GetComponent<UILeaderboardItem>()) {
    item->Setup(scrollerEntries[static_cast<size_t>(entryIdx)], entryIdx == playerLeaderboardItemOnScrollerIdx, false);
    item->RetrieveData();
  }
  // Shown last, once the new entry is set, so the row doesn't appear with the one it held before.
  row->SetActive(true);
}

// The pooled rows cover the entries from idx - scrollerPlus on and go round as it moves.
void UILeaderboardLastResults::Signal_OnActualItemChanged(int32_t idx) {
  // With 10 rows on screen and a scrollerPlus of 2, making item 5 current covers entries 3 to 16.
  ScrollerRowPool::Follow(fillingScroller, rows, prevActualItemIdx, idx, static_cast<int32_t>(howManyItemsOnScreen),
                          scrollerPlus, howManyItemsOnScroller,
                          [this](engine::GameObject* row, int32_t entry) { BindRow(row, entry); });
}

// Passes the picture to the two pinned rows only. Without an entry for the player in the list they
// were given nothing to show, so there is nothing to update.
void UILeaderboardLastResults::OnPlayerAvatarReceived() {
  const PlayerData* player = PlayerData::Instance();
  if (player == nullptr || playerLeaderboardItemOnScrollerIdx < 0) return;
  for (UILeaderboardItem* item : {playerLeaderboardItem.get(), playerLeaderboardItemTop.get()})
    if (item != nullptr) item->SetAvatar(player->userData.avatar);
}

void UILeaderboardLastResults::Update() {
  UIDynamicPanel::Update();
  if (engine::GameObject* spinner = loadingFillScroller.get()) {
    // The flag alone drives the spinner from frame to frame, whatever state Setup or the fill left
    // it in.
    SetActive(spinner, fillingScroller);
    if (fillingScroller)
      spinner->transform()->Rotate(-spinner->transform()->forward(), 150.0f * TimeManager::deltaTime(), engine::Space::World);
  }
  // Skipped during a fill, when the player's index and the entries may not belong together yet.
  if (!fillingScroller) UpdatePinnedRows();
}

// Compares the place of the player's entry with each pinned row, going through world space because
// the content and the holders have different local spaces. It works from the entry's index, so no
// pooled row needs to be showing that entry.
void UILeaderboardLastResults::UpdatePinnedRows() {
  const ScrollerController* scroller = scrollerController.get();
  const int32_t own = playerLeaderboardItemOnScrollerIdx;
  // With no entry for the player, both holders stay hidden, as the fill left them.
  if (scroller == nullptr || !scrollerContent || scrollerEntries.empty() || own < 0) return;
  const engine::Vector2 slot = scroller->IdxToLocalPosition(static_cast<float>(own));
  const engine::Vector3 at = scrollerContent->TransformPoint({slot.x, slot.y, 0.0f});
  // Measured from the middle of each pinned row: its holder, one row high, centred on it.
  if (engine::ui::RectTransform* bottom = playerLeaderboardItemParent.get(); bottom != nullptr && playerLeaderboardItem)
    SetActive(bottom->gameObject(), bottom->InverseTransformPoint(at).y < 0.0f);
  if (engine::ui::RectTransform* top = playerLeaderboardItemTopParent.get(); top != nullptr && playerLeaderboardItemTop)
    SetActive(top->gameObject(), top->InverseTransformPoint(at).y > 0.0f);
}

void UILeaderboardLastResults::Signal_OnCloseRelease() {
  // Ignores further presses while the panel is already leaving, so the state isn't taken back
  // twice.
  if (exiting) return;
  if (auto* states = StateManagement::AppStateManager::Get()) states->Back(false, false, false);
  // A profile opened from a row goes with the list.
  UIRoot::RemoveUserInfoPanel(false);
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->HideElement(TypeName(), true);
}

void UILeaderboardLastResults::OnBackButtonAction() {
  if (!exiting) Signal_OnCloseRelease();
}

// Opened by the flow, the panel hands the flow on in every group: a callback
// kept for group "A" alone would leave the other groups' flow waiting.
void UILeaderboardLastResults::OnExitAnimationEnded() {
  // Ends a fill still in progress before the base class finishes the exit, and restores the
  // scroller for the next opening.
  StopFill();
  UIDynamicPanel::OnExitAnimationEnded();
  // Opened from the button, the panel interrupts no flow, so neither the callback nor the popup
  // follows.
  if (openedFromButton) return;
  if (std::function<void()> action = std::move(onPopupShown)) {
    // Cleared before the call, because the callback may open this panel again through Setup;
    // clearing afterwards would wipe the newly stored one. A moved-from function isn't guaranteed
    // to be empty, hence the explicit reset.
    onPopupShown = nullptr;
    action();
  } else if (InNewLeaguesGroupA()) {
    if (UIManager* manager = UIManager::Instance()) manager->PushPopup("LeagueWeeklyResultsPopup");
  }
}
