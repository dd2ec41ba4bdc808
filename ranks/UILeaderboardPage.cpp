/*
 * Runs the leaderboard screen as a full page, driven by UIPage enter and exit events, or as a
 * popup over another page, told apart by asPopup_. ShowBoards picks the tab and starts
 * FillScroller, a coroutine that waits for the data, the friends list and the enter animation;
 * BuildList then makes the rows and Display picks what is seen. LeaderboardDataResponse keeps the
 * answer in leaderboardsData, so later tab changes refill without a new request until HideBoards
 * drops it. Update follows the animator to end the enter and the exit, and carries out the page
 * change queued in pageToGo.
 */
#include "ranks/UILeaderboardPage.h"

#include <algorithm>
#include <set>

#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "core/qrt/StringUtils.h"
#include "core/state/AppStateManager.h"
#include "downloads/ResourcesUnloaderManager.h"
#include "customization/page/UICustomizePage.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/ui/Mask.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "platform/TimeSpan.h"
#include "presentation/LightingManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "ranks/LeaderboardListAdapter.h"
#include "ranks/UILeaderboardItem.h"
#include "social/FriendsEntry.h"
#include "social/PlayWithFriendsManager.h"
#include "social/ReroraFacebook.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UI3DManager.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/widgets/ButtonStateSwapper.h"

ENGINE_REGISTER_TYPE(UILeaderboardPage, engine::MonoBehaviour);

using Cat = UILeaderboardPage::LeaderboardCategories;
using StateManagement::AppStateManager;

namespace {

// Takes null, so callers can pass optional parts straight in, and calls SetActive just when the
// state really changes.
void Show(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}
void SetText(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}
void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, 1.0f, false);
}
// A message to the page under the popup; it need not answer.
void ToActivePage(const char* message, const engine::MessageArg& arg = {}) {
  UIManager* pages = UIManager::Instance();
  if (pages == nullptr || pages->ActivePage() == nullptr) return;
  pages->ActivePage()->gameObject()->SendMessage(message, arg, engine::SendMessageOptions::DontRequireReceiver);
}

// One prize step of a board: the amount, its kind, and the first and last place that win it. The
// defaults stand when there is no configuration or no category.
struct Band {
  int32_t amount = 1;
  int32_t type = 1;
  int32_t lowest = 1, highest = 1;
};

// Band `step` (1 to 4) of a board; league bands by league.
Band BandOf(Cat category, int32_t step, uint32_t league) {
  // Starts from the default band, so a caller gets usable numbers even before the configuration
  // manager exists.
  Band band;
  const ConfigurationManager* c = ConfigurationManager::Instance();
  if (c == nullptr || category == Cat::NONE) return band;
  const int32_t l = static_cast<int32_t>(league);
  switch (category) {
    case Cat::League:
      band = {c->GetLeaderboardLeaguePrizeAmount(l, step), static_cast<int32_t>(c->GetLeaderboardLeaguePrizeType(l, step)),
              c->GetLeaderboardLeaguePrizePlacementMin(l, step), c->GetLeaderboardLeaguePrizePlacementMax(l, step)};
      break;
    case Cat::Friends:
      band = {c->GetLeaderboardFriendsPrizeAmount(step), static_cast<int32_t>(c->GetLeaderboardFriendsPrizeType(step)),
              c->GetLeaderboardFriendsPrizePlacementMin(step), c->GetLeaderboardFriendsPrizePlacementMax(step)};
      break;
    case Cat::Country:
      band = {c->GetLeaderboardCountryPrizeAmount(step), static_cast<int32_t>(c->GetLeaderboardCountryPrizeType(step)),
              c->GetLeaderboardCountryPrizePlacementMin(step), c->GetLeaderboardCountryPrizePlacementMax(step)};
      break;
    case Cat::World:
      band = {c->GetLeaderboardWorldPrizeAmount(step), static_cast<int32_t>(c->GetLeaderboardWorldPrizeType(step)),
              c->GetLeaderboardWorldPrizePlacementMin(step), c->GetLeaderboardWorldPrizePlacementMax(step)};
      break;
    case Cat::NONE:
      break;
  }
  return band;
}

// A missing configuration counts as switched off, here and in FriendsEnabled, so the tab stays
// hidden rather than opening a board that may not be offered.
bool WorldEnabled() {
  const ConfigurationManager* c = ConfigurationManager::Instance();
  return c != nullptr && c->IsLeaderboardWorldEnabled();
}
bool FriendsEnabled() {
  const ConfigurationManager* c = ConfigurationManager::Instance();
  return c != nullptr && c->IsLeaderboardFriendsEnabled();
}

}  // namespace

UILeaderboardPage::Hooks& UILeaderboardPage::hooks() {
  static Hooks h;
  // The static initialiser runs once, on the first call, and registers a handler that puts the
  // hooks and the two static settings back to their defaults at an engine reset. The comma
  // expression only gives the registration a value to store.
  static const bool reset = (engine::OnEngineReset([] {
                               h = Hooks{};
                               NoEnterAnim = true;
                               UserLeagueIdx = 0;
                             }),
                             true);
  (void)reset;
  return h;
}

// The exit id names the "PopupStart" state, the same one ShowBoards plays at time 0 before a popup
// enters. Being in that state therefore does not by itself mean that the screen has closed; Update
// also tests `exiting`.
int32_t UILeaderboardPage::pageEnterId() { return engine::Animator::StringToHash("Base Layer.PopupEnter"); }
int32_t UILeaderboardPage::pageExitId() { return engine::Animator::StringToHash("Base Layer.PopupStart"); }

// Looked up through UIRoot on each call instead of being stored; gives null when the root, the
// page object or the component is missing.
UILeaderboardPage* UILeaderboardPage::Instance() {
  UIRoot* root = UIRoot::Instance();
  engine::GameObject* page = root != nullptr ? root->LeaderboardPage.get() : nullptr;
  return page != nullptr ? page->GetComponent<UILeaderboardPage>() : nullptr;
}

// Fixed names for state tracking and the visit hooks, as in "Tab_World". The titles the player
// reads come from SetupCategoryName.
const char* UILeaderboardPage::CategoryName(Cat category) {
  switch (category) {
    case Cat::League: return "League";
    case Cat::Friends: return "Friends";
    case Cat::Country: return "Country";
    case Cat::World: return "World";
    case Cat::NONE: break;
  }
  return "NONE";
}

void UILeaderboardPage::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  v.Field("btLeagueTab", btLeagueTab);
  v.Field("btFriendsTab", btFriendsTab);
  v.Field("btCountryTab", btCountryTab);
  v.Field("btWorldTab", btWorldTab);
  v.Field("leagueGo", leagueGo);
  v.Field("friendsGo", friendsGo);
  v.Field("countryGo", countryGo);
  v.Field("worldGo", worldGo);
  v.Field("leagues", leagues);
  v.Field("countryFlag", countryFlag);
  v.Field("loadingFillScroller", loadingFillScroller);
  v.Field("noResultsGo", noResultsGo);
  v.Field("tfNoResults", tfNoResults);
  v.Field("btInviteFriends", btInviteFriends);
  v.Field("tfInviteFriendsBtnLabel", tfInviteFriendsBtnLabel);
  v.Field("tfLastCompetition", tfLastCompetition);
  v.Field("tfCompetitionEnd", tfCompetitionEnd);
  v.Field("leaderboardInactiveText", leaderboardInactiveText);
  v.Field("btInfo", btInfo);
  v.Field("anim", anim);
  v.Field("leaderboardScroller", leaderboardScroller);
}

const engine::MessageTable& UILeaderboardPage::Messages() const {
  // Built once on the first call and shared by the instances. The base table goes in first, so
  // messages of MonoBehaviour are still found.
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnLeagueTabRelease", &UILeaderboardPage::Signal_OnLeagueTabRelease),
       engine::Message("Signal_OnFriendsTabRelease", &UILeaderboardPage::Signal_OnFriendsTabRelease),
       engine::Message("Signal_OnCountryTabRelease", &UILeaderboardPage::Signal_OnCountryTabRelease),
       engine::Message("Signal_OnWorldTabRelease", &UILeaderboardPage::Signal_OnWorldTabRelease),
       engine::Message("Signal_OnInfoRelease", &UILeaderboardPage::Signal_OnInfoRelease),
       engine::Message("Signal_OnLastWeekResultsRelease", &UILeaderboardPage::Signal_OnLastWeekResultsRelease),
       engine::Message("Signal_OnInviteFriendsRelease", &UILeaderboardPage::Signal_OnInviteFriendsRelease),
       engine::Message("Signal_OnHomeRelease", &UILeaderboardPage::Signal_OnHomeRelease),
       engine::Message("OnPlayerAvatarReceived", &UILeaderboardPage::OnPlayerAvatarReceived)});
  return table;
}

void UILeaderboardPage::Awake() {
  // The result is not used: the call makes sure the reset handler is registered as soon as a page
  // exists.
  hooks();
  page_ = GetComponent<UIPage>();
  // An object without a UIPage gets no enter and exit events, so ShowBoards and HideBoards then
  // have to be called by someone else.
  if (UIPage* page = page_.get()) {
    enterToken_ = page->onEnter.Subscribe([this](UIPage* entered) { Signal_OnShow(entered); });
    exitToken_ = page->onExit.Subscribe([this](UIPage* left) { Signal_OnHide(left); });
  }
}

void UILeaderboardPage::OnDestroy() {
  // The subscribed lambdas hold a raw `this`, so they must be removed before the object goes, or a
  // later page event would call into a destroyed page.
  if (UIPage* page = page_.get()) {
    page->onEnter.Unsubscribe(enterToken_);
    page->onExit.Unsubscribe(exitToken_);
  }
}

uint32_t UILeaderboardPage::GetLeaderboardLeague() const {
  // Before an answer arrives the league last stored in UserLeagueIdx is used.
  if (!leaderboardsData) return UserLeagueIdx;
  // A board with only its top list still names the player's league in the message.
  if (leaderboardsData->user_league_leaderboard_size() > 0) return leaderboardsData->user_league_leaderboard(0).league();
  return leaderboardsData->league();
}

bool UILeaderboardPage::SocialLogin() const {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr && player->loginData.realm == PlayerData::Realm::Facebook;
}

// ---------------------------------------------------------------- show and hide

void UILeaderboardPage::Signal_OnShow(UIPage*) { ShowBoards(); }

void UILeaderboardPage::ShowBoards() {
  // The page form owns the whole screen and so changes the scene, the lighting and the background;
  // the popup leaves those of the page under it alone.
  if (!asPopup_) {
    // The boards stand on the plain background: no 3D menu, no menu lighting, no logo.
    if (UI3DManager* scenes = UI3DManager::Get()) scenes->HideScene(true);
    if (Rerora::Lighting::LightingManager* lighting = Rerora::Lighting::LightingManager::Instance())
      lighting->SetState(Rerora::Lighting::LightStates::None);
    if (UIBackgroundController* background = UIBackgroundController::Instance()) {
      background->SetStandardMaterial();
      if (background->logoCanvasGroup) background->logoCanvasGroup->gameObject()->SetActive(false);
    }
  }
  if (AppStateManager* states = AppStateManager::Get()) states->ChangeState(StateManagement::State::Leaderboard, std::nullopt);
  if (!asPopup_) {
    Setup();
    if (CurrencyBarManager* bar = CurrencyBarManager::Instance(); bar != nullptr && currencyBarPlaceholder)
      bar->ShowCurrencyBar(currencyBarPlaceholder.get(), true);
  }
  if (btFriendsTab) Show(btFriendsTab->gameObject(), FriendsEnabled());
  if (btWorldTab) Show(btWorldTab->gameObject(), WorldEnabled());
  // The league from the saved player data picks the prize bands until the server's answer comes;
  // BuildList corrects it if the answer names another league.
  if (const PlayerData* player = PlayerData::Instance()) UserLeagueIdx = player->userData.league;

  const std::pair<engine::ui::Button*, const char*> tabs[] = {{btLeagueTab.get(), "ranking_league_tab"},
                                                              {btFriendsTab.get(), "ranking_friends_tab"},
                                                              {btCountryTab.get(), "ranking_country_tab"},
                                                              {btWorldTab.get(), "ranking_world_tab"}};
  // Each tab carries its label up to three times, one for each visual state, so all of them need
  // the text. States that a tab lacks are skipped.
  for (const auto& [tab, key] : tabs) {
    if (tab == nullptr) continue;
    for (const char* path : {"normal/tfLabel", "over/tfLabel", "selected/tfLabel"})
      if (engine::Transform* label = tab->transform()->Find(path))
        SetText(label->gameObject()->GetComponent<engine::ui::Text>(), UIDynamic::LocalizedText(key));
  }
  SetText(tfLastCompetition.get(), UIDynamic::LocalizedText("ranking_last_week_result"));
  SetText(tfCompetitionEnd.get(), "");
  // A negative time makes the next Update write the countdown at once instead of waiting for a
  // second to pass.
  competitionEndUpdateTimer = -1.0f;
  Show(noResultsGo.get(), false);
  if (btInviteFriends) Show(btInviteFriends->gameObject(), false);

  // Must be cleared before GetSavedLeaderboardCategoryTab, which sets it again when no tab was
  // saved. isInitialized keeps that lookup to the first show, so later shows come back to the tab
  // last used.
  changeTabForBestResults = false;
  if (!isInitialized) {
    leaderboardCategory = GetSavedLeaderboardCategoryTab();
    isInitialized = true;
  }
  // A board that cannot be shown now gives way to Country, the one fallback that is not tested
  // here. savedLeaderboardCategory is left as it was.
  if (leaderboardCategory == Cat::World && !WorldEnabled()) leaderboardCategory = Cat::Country;
  if (leaderboardCategory == Cat::Friends && (!SocialLogin() || !FriendsEnabled())) leaderboardCategory = Cat::Country;

  // Cleared before SetupScrollSection, because the fill started there can set it again when it
  // asks the server.
  waitingLeaderboardDataResponse = false;
  Show(loadingFillScroller.get(), false);
  SetupScrollSection();
  SetupPrizesSection();
  SetupCategoryName();

  Sound("menu_panel");
  if (asPopup_) ToActivePage("OnBigPanelAppearing");
  // Re-arms OnDisable, which sends the start message itself unless ClosePopupInternal has run
  // since this show.
  startRemoveMsgSent = false;
  // While this is true FillScroller holds back the list and the home, clubs, shop and
  // play-with-friends handlers ignore presses. Update clears it when the enter animation ends; the
  // branches below clear it at once when there is no animation to wait for.
  checkIfEnterFinished = true;
  if (anim) anim->SetBool("entering", true);
  if (!asPopup_) {
    if (NoEnterAnim || !anim) checkIfEnterFinished = false;
  } else if (*noEnterAnim_ || !anim) {
    // Straight to the end of the enter: no animation, no "appeared" message.
    if (anim) anim->Play("PopupEnter", 0, 1.0f);
    checkIfEnterFinished = false;
  } else {
    anim->Play("PopupStart", 0, 0.0f);
  }
  if (hooks().promoTrigger) hooks().promoTrigger(true);
  if (AppStateManager* states = AppStateManager::Get())
    states->ChangeMinorState(std::string("Tab_") + CategoryName(leaderboardCategory));
  if (!asPopup_ && hooks().visitShown) hooks().visitShown(CategoryName(leaderboardCategory));
  exiting = false;
}

void UILeaderboardPage::Signal_OnHide(UIPage*) { HideBoards(); }

void UILeaderboardPage::HideBoards() {
  if (!asPopup_ && hooks().visitHidden) hooks().visitHidden();
  // Dropping the answer makes the next show fetch fresh data or take the saved copy, instead of
  // reusing this visit's boards.
  leaderboardsData.reset();
  *noEnterAnim_ = false;
  // Has to run before fillingScroller is cleared below: it reads that flag to tell whether the
  // scroller's position means anything.
  SaveLastSavedScrollerItemIdx();
  if (fillRoutine_.valid()) StopRoutine(fillRoutine_);
  fillRoutine_ = {};
  fillingScroller = false;
  if (!asPopup_) OnHide();
  // Panels opened from the boards do not outlive them.
  UIRoot::RemoveLeaderboardLastResultsPanel();
  UIRoot::RemoveUserInfoPanel(false);
  UIRoot::RemoveLeaderboardInfoLeaguePanel();
  UIRoot::RemoveLeaderboardInfoPanel();
}

void UILeaderboardPage::OnDisable() {
  // Without an active page there is nobody to tell. Otherwise it gets both messages in order,
  // start and then removed, also when the object was switched off without going through
  // ClosePopupInternal.
  UIManager* pages = UIManager::Instance();
  if (pages == nullptr || pages->ActivePage() == nullptr) return;
  engine::GameObject* active = pages->ActivePage()->gameObject();
  if (!startRemoveMsgSent) active->SendMessage("OnStartRemoveBigPanel", engine::SendMessageOptions::DontRequireReceiver);
  active->SendMessage("OnBigPanelRemoved", engine::SendMessageOptions::DontRequireReceiver);
}

void UILeaderboardPage::SaveLastSavedScrollerItemIdx() {
  // During a fill the adapter does not yet stand where the player left it, so the index saved
  // earlier is kept.
  if (!fillingScroller && leaderboardScroller) lastSavedScrollerItemIdx = leaderboardScroller->GetActualItemIdx();
}

Cat UILeaderboardPage::GetSavedLeaderboardCategoryTab() {
  // A saved tab wins. Without one the first answer may still move the player to the board with the
  // best prize, see LeaderboardDataResponse, and World or Country serves as the starting point.
  if (savedLeaderboardCategory != Cat::NONE) return savedLeaderboardCategory;
  changeTabForBestResults = true;
  return WorldEnabled() ? Cat::World : Cat::Country;
}

// ---------------------------------------------------------------- sections

void UILeaderboardPage::SetupScrollSection() {
  const std::pair<engine::ui::Button*, Cat> tabs[] = {{btLeagueTab.get(), Cat::League},
                                                     {btFriendsTab.get(), Cat::Friends},
                                                     {btCountryTab.get(), Cat::Country},
                                                     {btWorldTab.get(), Cat::World}};
  for (const auto& [tab, category] : tabs) {
    if (tab == nullptr) continue;
    if (ButtonStateSwapper* swapper = tab->gameObject()->GetComponent<ButtonStateSwapper>())
      swapper->SetSelected(category == leaderboardCategory);
  }
  Show(leagueGo.get(), leaderboardCategory == Cat::League);
  Show(friendsGo.get(), leaderboardCategory == Cat::Friends);
  Show(countryGo.get(), leaderboardCategory == Cat::Country);
  Show(worldGo.get(), leaderboardCategory == Cat::World);
  // The league is not confirmed until data is there, so -1 hides all badges; BuildList shows the
  // right one. The country flag below starts from "DEFAULT" for the same reason.
  if (leaderboardCategory == Cat::League) UpdateLeagues(-1);
  if (leaderboardCategory == Cat::Country && countryFlag) {
    if (const UIData* data = UIData::Get()) countryFlag->SetSprite(data->GetCountryFlagSprite("DEFAULT"));
  }
  // A stopped fill never reaches its own last lines, so its marks are undone here. The scroller is
  // shown again because the page form hides it at the start of a fill. With the waiting flag
  // cleared and no data yet, the next fill sends its own request.
  if (fillRoutine_.valid()) {
    StopRoutine(fillRoutine_);
    fillingScroller = false;
    waitingLeaderboardDataResponse = false;
    if (leaderboardScroller) leaderboardScroller->gameObject()->SetActive(true);
  }
  fillRoutine_ = {};
  // The fill is started only while the object is active in the hierarchy; otherwise the next
  // ShowBoards has to start one.
  if (gameObject()->activeInHierarchy()) {
    engine::Routine fill = FillScroller(engine::Ref<UILeaderboardPage>(this));
    fillRoutine_ = StartRoutine(std::move(fill));
  }
}

void UILeaderboardPage::UpdateLeagues(int32_t index) {
  // Shows the badge at `index` and hides the others: 2 leaves only leagues[2] visible, while -1 or
  // an index past the end hides them all.
  for (size_t i = 0; i < leagues.size(); ++i) Show(leagues[i].get(), static_cast<int32_t>(i) == index);
}

void UILeaderboardPage::SetupCategoryName() {
  const char* key = nullptr;
  switch (leaderboardCategory) {
    case Cat::League: key = "ranking_league"; break;
    case Cat::Friends: key = "ranking_friends"; break;
    case Cat::Country: key = "ranking_country"; break;
    case Cat::World: key = "ranking_world"; break;
    case Cat::NONE: return;
  }
  SetText(tfTitle.get(), UIDynamic::LocalizedText(key));
}

std::string UILeaderboardPage::PlacementText(int32_t lowest, int32_t highest) {
  // A band of a single place shows one number: 1 and 1 give "1", while 4 and 10 give "4-10".
  return lowest == highest ? std::to_string(lowest) : std::to_string(lowest) + "-" + std::to_string(highest);
}

void UILeaderboardPage::SetupPrizesSection() {
  // Bands count from 1, both in the configuration calls and in the child names, so the first row
  // is "prize1".
  for (int32_t n = 1; n <= kBands; ++n) {
    const Band band = BandOf(leaderboardCategory, n, UserLeagueIdx);
    const std::string root = "content/root/ScrollSection/Prizes/prize" + std::to_string(n) + "/";
    // Gives null for a child that the layout lacks; each use below copes with that, so a layout
    // may leave parts out.
    auto find = [&](const std::string& path) -> engine::GameObject* {
      engine::Transform* t = transform()->Find(root + path);
      return t != nullptr ? t->gameObject() : nullptr;
    };
    // The places and amounts come from the current category and UserLeagueIdx, so this method has
    // to run again whenever either changes what the League board should show.
    if (engine::GameObject* num = find("tfNum")) SetText(num->GetComponent<engine::ui::Text>(), PlacementText(band.lowest, band.highest));
    if (engine::GameObject* label = find("layoutGroup/tfLabel"))
      SetText(label->GetComponent<engine::ui::Text>(), QRT::Core::StringUtils::FormatGroupSeparator(band.amount));
    Show(find("layoutGroup/icons/icon_cash"), band.type == 1);
    Show(find("layoutGroup/icons/icon_coin"), band.type != 1);
  }
}

// ---------------------------------------------------------------- data

int32_t UILeaderboardPage::BoardValue(const google::protobuf::RepeatedPtrField<protocol::leaderboard_entry>& userList,
                                      Cat category) {
  // An empty list means the player has no entry on this board. The result -1 ranks it below a
  // board with any prize of zero or more.
  if (userList.empty()) return -1;
  const protocol::leaderboard_entry& own = userList.Get(0);
  const int32_t rank = static_cast<int32_t>(own.rank());
  int32_t index = -1;
  switch (category) {
    case Cat::Country: index = GameManager::GetLeaderboardCountryAwardIdx(rank); break;
    case Cat::League: index = GameManager::GetLeaderboardLeagueAwardIdx(static_cast<int32_t>(own.league()), rank); break;
    case Cat::World: index = GameManager::GetLeaderboardWorldAwardIdx(rank); break;
    case Cat::Friends: index = GameManager::GetLeaderboardFriendsAwardIdx(rank); break;
    case Cat::NONE: return -1;
  }
  // A negative award index means that the rank wins nothing. Otherwise the index counts from 0 and
  // BandOf from 1, so index 0 reads band 1.
  if (index < 0) return -1;
  const Band band = BandOf(category, index + 1, own.league());
  // Makes the two kinds of prize comparable by counting one unit of type 1 as 10000 of the other:
  // 5 of type 1 become 50000 and beat 40000 of another type.
  return band.type == 1 ? band.amount * 10000 : band.amount;
}

void UILeaderboardPage::LeaderboardDataResponse(const protocol::leaderboard& data) {
  // An answer that comes after the boards were left would stand in for the
  // next visit's fetch; the game manager keeps it for the cached road.
  if (!gameObject()->activeInHierarchy()) return;
  // Stored before the flag is cleared, since FillScroller leaves its wait on the flag and then
  // looks for the data.
  leaderboardsData = data;
  waitingLeaderboardDataResponse = false;
  if (!changeTabForBestResults) return;
  const int32_t country = BoardValue(data.user_country_leaderboard(), Cat::Country);
  const int32_t league = BoardValue(data.user_league_leaderboard(), Cat::League);
  // A board the player cannot open counts as -1, so it cannot hold back the others in the
  // comparison.
  const int32_t world = WorldEnabled() ? BoardValue(data.user_world_leaderboard(), Cat::World) : -1;
  const int32_t friends = SocialLogin() ? BoardValue(data.user_friends_leaderboard(), Cat::Friends) : -1;
  // Only a strict winner moves the tab. With country 500, league 500 and the rest -1 nothing
  // moves, and neither does it when all are -1. World is not a target because it is already the
  // starting tab when it is enabled.
  std::optional<Cat> move;
  if (country > league && country > world && country > friends) move = Cat::Country;
  else if (league > country && league > world && league > friends) move = Cat::League;
  else if (friends > country && friends > league && friends > world) move = Cat::Friends;
  // One shot: cleared before the sections are set up again, so a later answer does not pull the
  // player off a tab. The new fill finds leaderboardsData set and sends no request.
  changeTabForBestResults = false;
  if (move && *move != leaderboardCategory) {
    leaderboardCategory = savedLeaderboardCategory = *move;
    SetupScrollSection();
    SetupPrizesSection();
    SetupCategoryName();
  }
}

std::vector<protocol::leaderboard_entry> UILeaderboardPage::MergeFriends(
    const std::vector<protocol::leaderboard_entry>& top, const std::vector<protocol::friend_info>& friends) {
  // Board entries come first and keep their order; friends not among them follow. With u1 on the
  // board and friends u1, u2 and one known only by Facebook id f9, the result is u1, u2, f9.
  std::vector<protocol::leaderboard_entry> merged;
  std::set<std::string> keyed;
  for (const protocol::leaderboard_entry& entry : top) {
    merged.push_back(entry);
    keyed.insert(entry.user_id());
  }
  for (const protocol::friend_info& f : friends) {
    // Friends without a user id are told apart by their Facebook id. The insert both tests and
    // records the key, so a friend listed twice is added once.
    const std::string key = f.user_id().empty() ? f.facebook_id() : f.user_id();
    if (!keyed.insert(key).second) continue;
    merged.push_back(FriendInfoToLeaderboardEntry(f));
  }
  return merged;
}

protocol::leaderboard_entry UILeaderboardPage::FriendInfoToLeaderboardEntry(const protocol::friend_info& info) {
  protocol::leaderboard_entry entry;
  entry.set_user_id(info.user_id());
  entry.set_facebook_id(info.facebook_id());
  entry.set_display_name(info.display_name());
  entry.set_level(info.level());
  // A friend added this way has no result on the board, so rank and winnings are zero.
  entry.set_rank(0);
  entry.set_winnings(0);
  entry.set_country_code(info.country_code());
  entry.set_league(0);
  return entry;
}

// Takes a Ref and not `this`, since the page can be destroyed while the coroutine is suspended.
// After each wait the Ref is tested again before it is used.
engine::Routine UILeaderboardPage::FillScroller(engine::Ref<UILeaderboardPage> self) {
  // The popup keeps its list in view while it fills.
  if (self->leaderboardScroller && !self->asPopup_) self->leaderboardScroller->gameObject()->SetActive(false);
  // Only the League board needs the answer before its info button can work; BuildList enables the
  // button for the other case.
  if (self->btInfo) self->btInfo->SetInteractable(self->leaderboardsData.has_value() || self->leaderboardCategory != Cat::League);
  self->fillingScroller = true;
  Show(self->noResultsGo.get(), false);
  if (self->btInviteFriends) Show(self->btInviteFriends->gameObject(), false);
  // One frame passes before the popup's fill does its work, so the popup's own setup in ShowBoards
  // can finish first.
  if (self->asPopup_) {
    co_await engine::EndOfFrame{};
    if (!self) co_return;
  }
  if (!self->leaderboardsData) {
    GameManager* game = GameManager::Instance();
    std::optional<protocol::leaderboard> cached;
    // With less than two seconds left to the next competition, or a negative time, the saved board
    // is used if there is one. Otherwise the server is asked.
    if (game != nullptr && game->TimeToNextCompetition() < 2.0f) cached = game->GetSavedLeaderboardData();
    if (cached) {
      self->LeaderboardDataResponse(*cached);
    } else {
      if (ServerConnection* connection = ServerConnection::Instance()) connection->GetLeaderboardRequest();
      self->waitingLeaderboardDataResponse = true;
    }
  }
  const float askedAt = TimeManager::time();
  self->fillFailed = false;
  while (self && self->waitingLeaderboardDataResponse) {
    // Gives up after kAnswerWaitSeconds, so the spinner does not turn for ever. Clearing the flag
    // also frees the last-week button. An answer that comes later, with the screen still active,
    // is stored and serves the next fill.
    if (TimeManager::time() - askedAt > kAnswerWaitSeconds) {
      self->waitingLeaderboardDataResponse = false;
      self->fillFailed = true;
      break;
    }
    co_await engine::EndOfFrame{};
  }
  // The Friends board merges in the friends list, so a running request for it has to end first.
  // The wait after it keeps the rows from being built during the enter animation.
  while (self && self->leaderboardCategory == Cat::Friends && PlayWithFriendsManager::Instance().IsFriendsRequesting)
    co_await engine::EndOfFrame{};
  while (self && self->checkIfEnterFinished) co_await engine::EndOfFrame{};
  // The raw pointer is good only until the next wait, so it is fetched again after the frame
  // below.
  UILeaderboardPage* page = self.get();
  if (page == nullptr) co_return;
  if (!page->fillFailed && page->leaderboardsData) {
    page->BuildList();
    page->Display();
    if (!page->asPopup_) {
      co_await engine::EndOfFrame{};
      page = self.get();
      if (page == nullptr) co_return;
    }
    // Puts the viewport back to 0, as Display moves it to -90 when it shows the no-results view.
    if (page->isLeaderboardActive && !page->noResultsMark_ && page->leaderboardScroller)
      page->leaderboardScroller->ChangeViewportPosition(0.0f);
  }
  // The scroller is hidden when the board is empty or inactive, and on the page form after a
  // failed fill, so nothing is initialised then.
  if (page->leaderboardScroller && page->leaderboardScroller->gameObject()->activeSelf()) {
    page->leaderboardScroller->Initialize();
    // The list can be shorter than at the last visit: a saved index of 40 is ignored when there
    // are 30 entries, and the list stays where Initialize put it.
    if (page->lastSavedScrollerItemIdx >= 0 &&
        page->lastSavedScrollerItemIdx < static_cast<int32_t>(page->scrollerEntries.size()))
      page->leaderboardScroller->ScrollTo(page->lastSavedScrollerItemIdx);
  }
  // Marks the end of the fill. An empty handle tells SetupScrollSection and HideBoards that there
  // is no routine left to stop.
  page->fillingScroller = false;
  page->fillRoutine_ = {};
}

void UILeaderboardPage::BuildList() {
  if (btInfo) btInfo->SetInteractable(true);
  const protocol::leaderboard& data = *leaderboardsData;
  // The prize rows were drawn for the old league. They are drawn again on the League tab for the
  // popup, and on the page form for the "Control" group of "new_leagues".
  if (data.league() != UserLeagueIdx) {
    UserLeagueIdx = data.league();
    const ReroraABTests* tests = ReroraABTests::Instance();
    const bool control = tests != nullptr && tests->IsInGroupsForAbTest("new_leagues", {"Control"});
    if ((asPopup_ || control) && leaderboardCategory == Cat::League) SetupPrizesSection();
  }
  if (leaderboardCategory == Cat::League) UpdateLeagues(static_cast<int32_t>(UserLeagueIdx));
  if (leaderboardCategory == Cat::Country && countryFlag) {
    if (const UIData* ui = UIData::Get()) countryFlag->SetSprite(ui->GetCountryFlagSprite(data.country()));
  }
  using Entries = google::protobuf::RepeatedPtrField<protocol::leaderboard_entry>;
  const Entries* top = nullptr;
  const Entries* user = nullptr;
  switch (leaderboardCategory) {
    case Cat::League: top = &data.top_league_leaderboard(); user = &data.user_league_leaderboard(); break;
    case Cat::Country: top = &data.top_country_leaderboard(); user = &data.user_country_leaderboard(); break;
    case Cat::World: top = &data.top_world_leaderboard(); user = &data.user_world_leaderboard(); break;
    // The default case is Friends; NONE would land here as well.
    default: top = &data.top_friends_leaderboard(); user = &data.user_friends_leaderboard(); break;
  }
  // Copies, because the Friends branch below empties the lists, while leaderboardsData must stay
  // whole for the other tabs.
  std::vector<protocol::leaderboard_entry> topList(top->begin(), top->end());
  userList_.assign(user->begin(), user->end());
  const PlayerData* player = PlayerData::Instance();
  const std::string playerId = player != nullptr ? player->userData.id : std::string();
  // When the answer has no own entry for the Friends board, the player's row is looked for in the
  // top list by user id.
  if (leaderboardCategory == Cat::Friends && userList_.empty())
    for (const auto& entry : topList)
      if (entry.user_id() == playerId) userList_.push_back(entry);
  // The popup has no display of an inactive board.
  isLeaderboardActive = asPopup_ || !(leaderboardCategory == Cat::League && topList.empty() && userList_.empty());
  scrollerEntries = topList;
  // Taken before the Friends branch can clear userList_, so it still tells whether the player has
  // an entry. Display uses it to pick between the "_not_won" texts and the plain ones.
  notPlayedMark_ = userList_.empty();
  noResultsMark_ = notPlayedMark_;
  NoFriendsPlayed = false;
  if (leaderboardCategory == Cat::Friends) {
    // A board with the player alone on it counts as empty. notPlayedMark_ then stays false while
    // noResultsMark_ becomes true below, so the text speaks of missing friends and not of a player
    // who has not played.
    if (topList.size() == 1 && topList[0].user_id() == playerId) {
      topList.clear();
      userList_.clear();
    }
    // Replaces the plain top list with board entries plus friends who have none. A friends list
    // that has not been loaded is treated as empty.
    scrollerEntries = MergeFriends(topList, PlayWithFriendsManager::Instance().GetFriendsList().value_or(std::vector<protocol::friend_info>{}));
    // None_of is true for an empty list, so a board cleared above also counts as one where no
    // friend has played.
    NoFriendsPlayed = std::none_of(topList.begin(), topList.end(),
                                   [&](const protocol::leaderboard_entry& e) { return e.user_id() != playerId; });
    if (NoFriendsPlayed) noResultsMark_ = true;
  }
}

void UILeaderboardPage::Display() {
  // Three views that exclude each other: the list, the no-results panel, and the text for an
  // inactive board. Each branch hides what the other two show, since an earlier tab may have left
  // it on.
  if (isLeaderboardActive && !noResultsMark_) {
    Show(leaderboardInactiveText.get(), false);
    if (leaderboardScroller) leaderboardScroller->gameObject()->SetActive(true);
    Show(noResultsGo.get(), false);
  } else if (isLeaderboardActive) {
    Show(noResultsGo.get(), true);
    if (leaderboardScroller) leaderboardScroller->gameObject()->SetActive(false);
    Show(leaderboardInactiveText.get(), false);
    const auto& friends = PlayWithFriendsManager::Instance().GetFriendsList();
    // A friends list that is not there and an empty one both lead to the invite text and button; a
    // player who has friends gets the challenge text without the button.
    const bool noFriends = !friends || friends->empty();
    const char* key = "ranking_no_results";
    bool invite = false;
    if (NoFriendsPlayed) {
      if (noFriends) {
        key = notPlayedMark_ ? "ranking_no_results_invite_friends_not_won" : "ranking_no_results_invite_friends";
        invite = true;
      } else {
        key = notPlayedMark_ ? "ranking_no_results_challenge_friends_not_won" : "ranking_no_results_challenge_friends";
      }
    }
    SetText(tfNoResults.get(), UIDynamic::LocalizedText(key));
    if (btInviteFriends) Show(btInviteFriends->gameObject(), invite);
    if (invite) SetText(tfInviteFriendsBtnLabel.get(), UIDynamic::LocalizedText("friends_invite_propose_title"));
    if (leaderboardScroller) leaderboardScroller->ChangeViewportPosition(-90.0f);
  } else {
    if (leaderboardScroller) leaderboardScroller->gameObject()->SetActive(false);
    Show(leaderboardInactiveText.get(), true);
    Show(loadingFillScroller.get(), false);
  }
  // Cleared first, so the own entry of the previous tab cannot remain when this board has none to
  // show.
  userData.reset();
  if (!noResultsMark_ && !notPlayedMark_ && !userList_.empty()) userData = userList_.front();
}

void UILeaderboardPage::UpdateFriendStatus(const protocol::friend_info& newInfo) {
  // During a fill the rows are about to be replaced, and friend status matters on the Friends tab
  // only.
  if (fillingScroller || leaderboardCategory != Cat::Friends || !leaderboardScroller) return;
  // Goes through the rows now on screen. A holder of another kind gives null in the cast and is
  // passed over, as is a row without friend data.
  for (int32_t i = 0; i < leaderboardScroller->VisibleItemsCount(); ++i) {
    auto* holder = dynamic_cast<LeaderboardItemViewsHolder*>(leaderboardScroller->GetItemViewsHolder(i));
    UILeaderboardItem* row = holder != nullptr ? holder->item.get() : nullptr;
    if (row != nullptr && row->friendInfo && row->friendInfo->user_id() == newInfo.user_id()) row->UpdateFriendStatus(newInfo);
  }
}

void UILeaderboardPage::OnPlayerAvatarReceived() {
  if (leaderboardScroller) leaderboardScroller->OnAvatarReceived();
}

// ---------------------------------------------------------------- frames

void UILeaderboardPage::Update() {
  // The enter counts as done once the animator is in the enter state and its time has reached 1.
  // That releases FillScroller and, for the popup, tells the page beneath.
  if (checkIfEnterFinished && !exiting && anim) {
    const auto state = anim->GetCurrentAnimatorStateInfo(0);
    if (state.fullPathHash == pageEnterId() && state.normalizedTime >= 1.0f) {
      checkIfEnterFinished = false;
      if (asPopup_) ToActivePage("OnLeaderboardPopupAppeared", false);
    }
  }
  // Button handlers only queue the name; the change happens here. The name is copied and cleared
  // before the call, so the next frame does not repeat it and GoToPageInternal can take a new one.
  if (!pageToGo.empty()) {
    const std::string name = pageToGo;
    pageToGo.clear();
    UIManager::GoToPage(name);
  }
  const float now = TimeManager::time();
  // Writes the countdown about once a second instead of in each frame; -1 from ShowBoards forces
  // it at once.
  if (competitionEndUpdateTimer < 0.0f || now - competitionEndUpdateTimer > 1.0f) {
    competitionEndUpdateTimer = now;
    const GameManager* game = GameManager::Instance();
    const float left = game != nullptr ? game->TimeToNextCompetition() : -1.0f;
    // A negative time, also used when there is no game manager, leaves the countdown blank.
    if (left < 0.0f) {
      SetText(tfCompetitionEnd.get(), "");
    } else {
      std::string text = UIDynamic::LocalizedText("ranking_season_ends_in");
      // The cast drops the fraction, so 59.9 seconds are passed on as 59. The first '$' in the
      // translated text is replaced by the time; a text without one is shown as it stands.
      const std::string time = GameManager::GetTimeString(platform::TimeSpan::FromSeconds(static_cast<int64_t>(left)), true);
      if (const size_t at = text.find('$'); at != std::string::npos) text.replace(at, 1, time);
      SetText(tfCompetitionEnd.get(), text);
    }
  }
  // The popup shows no inactive board: its spinner turns from the first fill,
  // before any list has told whether the board is active.
  const bool spinning = fillingScroller && (asPopup_ || isLeaderboardActive);
  Show(loadingFillScroller.get(), spinning);
  if (spinning && loadingFillScroller) {
    engine::Transform* spinner = loadingFillScroller->transform();
    // Scaled by the frame time for an even speed: a frame of 0.02 seconds turns it by 3. The
    // negated forward axis sets the direction.
    spinner->Rotate(-spinner->forward(), 150.0f * TimeManager::deltaTime(), engine::Space::World);
  }
  // Runs once for each close: it needs `exiting`, which is cleared inside. The promo hook, the
  // hiding and the unloading wait for the exit animation, so the screen does not vanish halfway.
  if (exiting && anim && anim->GetCurrentAnimatorStateInfo(0).fullPathHash == pageExitId()) {
    if (hooks().promoTrigger) hooks().promoTrigger(false);
    UIRoot::HideLeaderboard();
    exiting = false;
    if (!asPopup_) {
      if (ResourcesUnloaderManager* unloader = ResourcesUnloaderManager::Get()) unloader->RequestUnloadUnusedAssetsNow(false);
    }
    OnExitEnded();
  }
}

// ---------------------------------------------------------------- buttons

void UILeaderboardPage::SelectTab(Cat category) {
  Sound("click");
  // Set before the setup calls below, which read it to choose the headers, the prizes and the
  // rows.
  leaderboardCategory = category;
  if (AppStateManager* states = AppStateManager::Get())
    states->ChangeMinorState(std::string("Tab_") + CategoryName(category));
  // Only the page form reports the board visited.
  if (!asPopup_ && hooks().visitCategory) hooks().visitCategory(CategoryName(category));
  // A chosen board starts at its top. Pressing the tab that is already selected also refills the
  // list from the top, as there is no test for it.
  lastSavedScrollerItemIdx = 0;
  savedLeaderboardCategory = category;
  SetupScrollSection();
  SetupPrizesSection();
  SetupCategoryName();
}

void UILeaderboardPage::Signal_OnLeagueTabRelease() {
  if (!exiting && UIRoot::IsInputValid()) SelectTab(Cat::League);
}
void UILeaderboardPage::Signal_OnCountryTabRelease() {
  if (!exiting && UIRoot::IsInputValid()) SelectTab(Cat::Country);
}
void UILeaderboardPage::Signal_OnWorldTabRelease() {
  if (!exiting && UIRoot::IsInputValid()) SelectTab(Cat::World);
}

void UILeaderboardPage::Signal_OnFriendsTabRelease() {
  if (exiting || !UIRoot::IsInputValid()) return;
  // Needs two things in turn: a Facebook login, then the "user_friends" permission. Whichever is
  // missing is asked for through a hook, and the current tab stays.
  if (!SocialLogin()) {
    Sound("click");
    if (hooks().socialLoginInvite) hooks().socialLoginInvite();
    return;
  }
  const ReroraFacebook* facebook = ReroraFacebook::Instance();
  if (facebook != nullptr && facebook->CheckPermission("user_friends")) {
    SelectTab(Cat::Friends);
    return;
  }
  Sound("click");
  if (hooks().requestFriendsPermission) hooks().requestFriendsPermission();
  // The tab stays; the press is still reported, with the board kept.
  if (!asPopup_ && hooks().visitCategory) hooks().visitCategory(CategoryName(leaderboardCategory));
}

void UILeaderboardPage::Signal_OnInfoRelease() {
  if (exiting || !UIRoot::IsInputValid()) return;
  Sound("click");
  // The League board has its own info panel, which opens from both forms; the general panel for
  // the other boards opens from the page form only.
  if (leaderboardCategory == Cat::League) UIRoot::ShowLeaderboardInfoLeaguePanel();
  else if (!asPopup_) UIRoot::ShowLeaderboardInfoPanel(static_cast<int32_t>(leaderboardCategory));
}

void UILeaderboardPage::Signal_OnLastWeekResultsRelease() {
  // Also refused while this screen's own answer is awaited, until the answer comes or FillScroller
  // gives up.
  if (exiting || !UIRoot::IsInputValid() || waitingLeaderboardDataResponse) return;
  Sound("click");
  if (!asPopup_) UIRoot::ShowLeaderboardLastResultsPanel(static_cast<int32_t>(leaderboardCategory), nullptr, true);
}

void UILeaderboardPage::Signal_OnInviteFriendsRelease() {
  if (exiting) return;
  Sound("click");
  UIRoot::ShowFriendsInvitePanel("LeaderboardPopup");
  ClosePopupInternal();
}

void UILeaderboardPage::Signal_OnHomeRelease() {
  if (exiting || checkIfEnterFinished || !UIRoot::IsInputValid()) return;
  Sound("click");
  GoToPageInternal("MainPage");
  ClosePopupInternal();
}

void UILeaderboardPage::Setup() {
  // Paired with OnHide: ShowBoards and HideBoards call the two for the page form, passing true on
  // the way in and false on the way out.
  if (hooks().footer) hooks().footer(gameObject(), true);
}

void UILeaderboardPage::OnHide() {
  if (hooks().footer) hooks().footer(gameObject(), false);
}

void UILeaderboardPage::Signal_OnCustomizeRelease() {
  if (!UIRoot::InputsEnabled()) return;
  Sound("click");
  // Set before the page change is queued, so the page that opens can already read where to go back
  // to.
  UICustomizePage::prevPage = "LeaderboardPage";
  GoToPageInternal("HubPage");
  ClosePopupInternal();
}

void UILeaderboardPage::Signal_OnClubsRelease() {
  if (exiting || checkIfEnterFinished || !UIRoot::IsInputValid()) return;
  Sound("click");
  UICustomizePage::prevPage = "LeaderboardPage";
  // The club page is a dynamic page: it opens over the lobby the page goes back to.
  if (hooks().openClubs) hooks().openClubs();
  GoToPageInternal("MainPage");
  ClosePopupInternal();
}

void UILeaderboardPage::OnShopClick(engine::Object* /*sender*/) {
  // Set before the popup is pushed, so it is already in place when the shop opens.
  UIShopScrollerPage::shopOpenedFromFooter = true;
  Signal_OnShopRelease();
  if (hooks().visitLeftFor) hooks().visitLeftFor("ShopScrollerPage");
}

// The shop opens over the page, which stays.
void UILeaderboardPage::Signal_OnShopRelease() {
  if (checkIfEnterFinished || !UIRoot::InputsEnabled() || !UIRoot::IsInputValid() || exiting) return;
  Sound("click");
  if (UIManager* pages = UIManager::Instance()) pages->PushPopup("ShopScrollerPage");
}

void UILeaderboardPage::PlayWithFriendsClick() {
  if (checkIfEnterFinished) return;
  Sound("click");
  const auto granted = [](const std::string& permission) {
    // Without a Facebook object the permission counts as not granted.
    const ReroraFacebook* facebook = ReroraFacebook::Instance();
    return facebook != nullptr && facebook->CheckPermission(permission);
  };
  const auto request = [](const std::string& /*permission*/) {
    if (hooks().requestFriendsPermission) hooks().requestFriendsPermission();
  };
  // EnterFriends decides with the two callbacks and the result says what is left to do here. Only
  // Open leaves this screen, by queuing the page; the other two results stay.
  switch (social::EnterFriends(granted, request)) {
    case social::FriendsEntry::LoginInvited: Sound("menu_click"); break;
    case social::FriendsEntry::Open: GoToPageInternal("PlayWithFriendsPage"); break;
    case social::FriendsEntry::PermissionRequested: break;
  }
}

void UILeaderboardPage::ClosePopupInternal() {
  // An `exiting` with no page queued means a close is already running, so a second press does
  // nothing. After GoToPageInternal `exiting` is set too, but pageToGo is filled, and the close
  // must still go through.
  if (exiting && pageToGo.empty()) return;
  // A fill left running would go on building rows for a screen that is on its way out.
  if (fillRoutine_.valid()) StopRoutine(fillRoutine_);
  fillRoutine_ = {};
  // Keeps OnDisable from sending the start message a second time.
  startRemoveMsgSent = true;
  if (asPopup_) ToActivePage("OnStartRemoveBigPanel");
  Sound("menu_panel");
  exiting = true;
  if (anim) anim->SetBool("entering", false);
}

void UILeaderboardPage::GoToPageInternal(const std::string& name) {
  // The first target wins: until Update has taken it, later requests are dropped.
  if (!pageToGo.empty()) return;
  pageToGo = name;
  exiting = true;
  if (anim) anim->SetBool("entering", false);
  // The game manager hears of the change now, ahead of the actual switch, which Update makes.
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(name, false);
}
