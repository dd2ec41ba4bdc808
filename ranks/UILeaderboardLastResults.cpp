#include "ranks/UILeaderboardLastResults.h"

#include <algorithm>
#include <utility>

#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "controller/GameManager.h"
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

ENGINE_REGISTER_TYPE(UILeaderboardLastResults, UIDynamic::UIDynamicPanel);

namespace {

using Cat = UILeaderboardPage::LeaderboardCategories;
using Type = PlayerData::LeaderboardType;

bool InNewLeaguesGroupA() {
  const ReroraABTests* tests = ReroraABTests::Instance();
  return tests != nullptr && tests->IsInGroupsForAbTest("new_leagues", {"A"});
}

protocol::leaderboard_entry ZoneBar(int32_t rank, uint32_t league) {
  protocol::leaderboard_entry bar;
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
  if (!saved.facebook_id.empty()) e.set_facebook_id(saved.facebook_id);
  e.set_country_code(saved.country_code);
  e.set_league(saved.league);
  return e;
}

void SetActive(engine::GameObject* go, bool active) {
  if (go != nullptr) go->SetActive(active);
}

}  // namespace

std::vector<protocol::leaderboard_entry> UILeaderboardLastResults::BuildRows(
    const std::vector<PlayerData::LeaderboardEntry>& saved, const std::string& playerId, const Zones& zones) {
  std::vector<protocol::leaderboard_entry> out;
  const int32_t relegationAt = zones.total - zones.demotion;
  for (size_t index = 0; index < saved.size(); ++index) {
    const PlayerData::LeaderboardEntry& entry = saved[index];
    const bool player = !playerId.empty() && entry.user_id == playerId;
    if (entry.rank >= kShownRanks && !player) continue;
    const auto i = static_cast<int64_t>(index);
    if (zones.markers) {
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
  v.Field("rowTemplate", rowTemplate);
  v.Field("itemSize", itemSize);
  v.Field("howManyItemsOnScreen", howManyItemsOnScreen);
  v.Field("scrollerPlus", scrollerPlus);
}

const engine::MessageTable& UILeaderboardLastResults::Messages() const {
  static const engine::MessageTable table(
      UIDynamicPanel::Messages(),
      {engine::Message("Signal_OnCloseRelease", &UILeaderboardLastResults::Signal_OnCloseRelease),
       engine::Message("OnBackButtonAction", &UILeaderboardLastResults::OnBackButtonAction),
       engine::Message("Signal_OnActualItemChanged", &UILeaderboardLastResults::Signal_OnActualItemChanged)});
  return table;
}

void UILeaderboardLastResults::Setup(int32_t category, std::function<void()> shown, bool fromButton) {
  onPopupShown = std::move(shown);
  leaderboardCategory = category;
  openedFromButton = fromButton;
  SetActive(leaderboardTopIconHolder.get(), fromButton);
  SetActive(leagueTopHolder.get(), !fromButton);
  SetActive(continueButtonHolder.get(), !fromButton);
  if (!fromButton) {
    prevWeekLeague = GameManager::prevWeekLeagueID;
    if (leagueTopText) leagueTopText->SetText(UIDynamic::LocalizedText(LeagueListAdapter::LeagueNameKey(prevWeekLeague)));
    for (size_t i = 0; i < leagueTopImages.size(); ++i) {
      SetActive(leagueTopImages[i].get(), static_cast<int64_t>(i) == prevWeekLeague);
    }
  }
  if (tfTitle) tfTitle->SetText(UIDynamic::LocalizedText("ranking_last_week_result"));
  if (tfNoResults) tfNoResults->SetText(UIDynamic::LocalizedText("ranking_last_week_no_results"));
  SetActive(noResultsGo.get(), false);
  SetActive(loadingFillScroller.get(), false);
  if (filling_.valid()) StopRoutine(filling_);
  fillingScroller = false;
  filling_ = StartRoutine(FillScroller(this));
}

engine::Routine UILeaderboardLastResults::FillScroller(engine::Ref<UILeaderboardLastResults> self) {
  co_await engine::EndOfFrame{};
  if (!self) co_return;
  self->fillingScroller = true;
  SetActive(self->loadingFillScroller.get(), true);
  if (self->scrollerContent) self->scrollerContent->gameObject()->SetActive(false);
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
  bool has = game != nullptr && game->TimeToNextCompetition() >= 0 && player != nullptr && connection != nullptr &&
             player->GetCompetitionResult(static_cast<int32_t>(connection->CompetitionId) - 1, type, saved, aux);
  const int32_t storedLeague = RYPlayerPref::PlayerPrefWrapper::GetInt("pp_prev_league", -1);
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
  self->noResults = self->scrollerEntries.empty();
  self->ShowHeaders(!self->noResults, aux);
  if (self->noResults) {
    SetActive(self->noResultsGo.get(), true);
    SetActive(self->loadingFillScroller.get(), false);
    self->fillingScroller = false;
    SetActive(self->fadeTop.get(), false);
    co_return;
  }

  const auto m = static_cast<int32_t>(self->scrollerEntries.size());
  const int32_t w = static_cast<int32_t>(self->howManyItemsOnScreen) + 2 * self->scrollerPlus;
  self->howManyItemsOnScroller = w;
  for (int32_t i = 0; i < m; ++i) {
    const protocol::leaderboard_entry& e = self->scrollerEntries[static_cast<size_t>(i)];
    if (e.has_user_id() && (e.user_id() == playerId || (e.has_facebook_id() && e.facebook_id() == playerId))) {
      self->playerLeaderboardItemOnScrollerIdx = i;
    }
  }
  // The window's rows, a few per frame; rows of an earlier fill are reused.
  const auto template_ = engine::Template::Load(self->rowTemplate);
  int32_t preparedThisFrame = 0;
  for (int32_t slot = 0; slot < std::min(w, m); ++slot) {
    if (slot >= static_cast<int32_t>(self->rows.size())) {
      engine::GameObject* parent = self->scrollerContent ? self->scrollerContent->gameObject() : self->gameObject();
      engine::GameObject* row = template_ ? engine::Instantiate(template_, parent) : nullptr;
      self->rows.emplace_back(row != nullptr ? row->GetComponent<UILeaderboardItem>() : nullptr);
    }
    if (++preparedThisFrame == kRowsPerFrame && slot < m - 1) {
      preparedThisFrame = 0;
      co_await engine::EndOfFrame{};
      if (!self) co_return;
    }
  }
  // Rows beyond this fill's window wait out of sight.
  for (size_t k = static_cast<size_t>(std::min(w, m)); k < self->rows.size(); ++k) {
    if (self->rows[k]) self->rows[k]->gameObject()->SetActive(false);
  }
  self->fillingScroller = false;
  self->Signal_OnActualItemChanged(0);
  if (self->scrollerContent) self->scrollerContent->gameObject()->SetActive(true);
  SetActive(self->loadingFillScroller.get(), false);
  SetActive(self->fadeTop.get(), false);
}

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
    if (!InNewLeaguesGroupA()) {
      const ConfigurationManager* config = ConfigurationManager::Instance();
      if (hasResults) {
        // The saved league text is outside data: a bad one shows no emblem.
        try {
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

void UILeaderboardLastResults::BindRow(int32_t slot, int32_t entryIdx) {
  UILeaderboardItem* row = rows[static_cast<size_t>(slot)].get();
  if (row == nullptr) return;
  const bool inside = entryIdx >= 0 && entryIdx < static_cast<int32_t>(scrollerEntries.size());
  row->gameObject()->SetActive(inside);
  if (!inside) return;
  if (auto* rt = row->gameObject()->GetComponent<engine::ui::RectTransform>()) {
    rt->SetAnchoredPosition({0.0f, -itemSize * static_cast<float>(entryIdx)});
  }
  row->Setup(scrollerEntries[static_cast<size_t>(entryIdx)], entryIdx == playerLeaderboardItemOnScrollerIdx, false);
  row->RetrieveData();
}

// The pooled rows cover the entries from idx - scrollerPlus on.
void UILeaderboardLastResults::Signal_OnActualItemChanged(int32_t idx) {
  if (fillingScroller) return;
  const int32_t window = std::min<int32_t>(howManyItemsOnScroller, static_cast<int32_t>(rows.size()));
  const int32_t first = std::max(0, idx - scrollerPlus);
  for (int32_t k = 0; k < window; ++k) BindRow(k, first + k);
  prevActualItemIdx = idx;
}

void UILeaderboardLastResults::Signal_OnCloseRelease() {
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
  if (filling_.valid()) StopRoutine(filling_);
  filling_ = {};
  fillingScroller = false;
  UIDynamicPanel::OnExitAnimationEnded();
  if (openedFromButton) return;
  if (std::function<void()> action = std::move(onPopupShown)) {
    onPopupShown = nullptr;
    action();
  } else if (InNewLeaguesGroupA()) {
    if (UIManager* manager = UIManager::Instance()) manager->PushPopup("LeagueWeeklyResultsPopup");
  }
}
