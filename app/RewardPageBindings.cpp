#include "app/RewardPageBindings.h"

#include <string>

#include "app/MatchMakingPageBindings.h"
#include "app/Subsystems.h"
#include "clubs/CorvellClubManager.h"
#include "config/ReroraABTests.h"
#include "economy/CorvellPiggyBankManager.h"
#include "missions/ReroraMissionEventUtils.h"
#include "missions/ReroraMissionsManager.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "match/chat/UIChatMenu.h"
#include "match_ui/UIMatchMakingPage.h"
#include "persistence/PlayerData.h"
#include "net/ServerConnectionServices.h"
#include "rewards/LevelPerceptionManager.h"
#include "rewards/TimedBagManager.h"
#include "match_ui/UIRewardPage.h"
#include "ui/ReroraBackButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace freekick::app {

namespace {

using S = net::ServerConnectionServices;

// The reward page while it is the active page.
UIRewardPage* ActiveRewardPage() {
  if (UIManager::ActivePageName() != "RewardPage") return nullptr;
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr ? pages->ActivePage() : nullptr;
  return page != nullptr ? page->GetComponent<UIRewardPage>() : nullptr;
}

// The reward page, shown or not.
UIRewardPage* RewardPage() {
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr ? pages->GetPage("RewardPage") : nullptr;
  return page != nullptr ? page->GetComponent<UIRewardPage>() : nullptr;
}

}  // namespace

void BindRewardPage(UnwiredList& /*waiting*/) {
  S::onRematchOpponentRequested = [] {
    if (UIRewardPage* page = ActiveRewardPage()) page->OnRematchOpponentRequested();
  };
  S::onRematchOpponentRefused = [] {
    if (UIRewardPage* page = ActiveRewardPage()) page->OnRematchOpponentRefused();
  };
  S::setEligibleForLeaderboardPrize = [](bool eligible) {
    if (UIRewardPage* page = RewardPage()) page->EligibleForLeadeboardPrize = eligible;
  };
  // Another player's data while the page shows: the opponent's level as the player remembers it.
  auto userInfo = S::onUserInfo;
  S::onUserInfo = [userInfo](const protocol::user_info_result& result, bool own) {
    if (userInfo) userInfo(result, own);
    if (own) return;
    if (UIRewardPage* page = ActiveRewardPage())
      page->OnOpponentInfoReceived(result.user_data().user_id(), result.user_data().level());
  };
  // In the "stats_in_mm" layout the chat balloon takes the rematch balloon's place.
  UIChatMenu::Hooks::hideRematchBalloon = [](bool opponent) {
    UIRewardPage* page = ActiveRewardPage();
    const ReroraABTests* tests = ReroraABTests::Instance();
    if (page == nullptr || tests == nullptr || !tests->IsInGroupsForAbTest("stats_in_mm", {"B", "C"})) return;
    if (opponent)
      page->HideOpponentRematch();
    else
      page->HidePlayerRematch();
  };
  // The back key acts on the page; it never quits the game from there.
  ReroraBackButton::hooks().handleRewardPageBack = [] {
    UIRewardPage* page = ActiveRewardPage();
    if (page == nullptr) return false;
    page->Signal_OnBackReleaseNew();
    return true;
  };
  TimedBagManager::Hooks& bags = TimedBagManager::hooks();
  bags.openBagFromRewardPage = [](const std::shared_ptr<TimedBag>& bag) {
    if (UIRewardPage* page = ActiveRewardPage(); page != nullptr && bag) page->GoToOpenBagPage(*bag);
  };
  bags.hideRewardPageLoading = [] {
    if (UIRewardPage* page = ActiveRewardPage()) page->ToggleLoading(false);
  };

  // A match starting makes the next reward page a full opening, whatever a
  // bag page that went elsewhere left behind.
  auto recordOpponent = S::onOpponentChosen;
  S::onOpponentChosen = [recordOpponent](const S::OpponentChosen& chosen) {
    UIRewardPage::justReturned = false;
    if (recordOpponent) recordOpponent(chosen);
  };

  UIRewardPage::Hooks& h = UIRewardPage::hooks();
  h.visibleLevel = [](const std::string& userId, int32_t level) {
    const LevelPerceptionManager* perception = LevelPerceptionManager::Instance();
    return perception != nullptr ? perception->GetVisiblePlayerLevel(userId, level) : level;
  };
  h.tierLogo = TierLogoFromImageCache;
  // The profile picture once it has arrived, else the interface's default, as on the matchmaking card.
  h.playerAvatar = []() -> std::shared_ptr<engine::Sprite> {
    const PlayerData* player = PlayerData::Instance();
    if (player != nullptr && player->userData.avatar) return player->userData.avatar;
    return UIMatchMakingPage::DefaultAvatar();
  };
  // Everything a level-up unlocks hears of it in one fixed order: the season
  // pass, the piggy bank, the missions, the clubs, then the level-up event.
  h.levelUpSideEffects = [](int32_t oldLevel, int32_t newLevel) {
    if (CorvellSeasonPassManager* season = CorvellSeasonPassManager::Get()) season->OnLevelUp(newLevel);
    if (CorvellPiggyBankManager* piggy = CorvellPiggyBankManager::Instance()) piggy->OnLevelUp(newLevel);
    if (ReroraMissionsManager* missions = ReroraMissionsManager::Get()) missions->OnLevelChanged(newLevel);
    if (CorvellClubManager* clubs = CorvellClubManager::Get()) clubs->OnLevelUp(newLevel);
    ReroraMissionEventUtils::TriggerLevelUpGameEvent(oldLevel, newLevel);
  };
}

}  // namespace freekick::app
