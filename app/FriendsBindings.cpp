/*
 * Joins the friends, challenge, opponent and gift code to the rest of the client by filling their
 * static hooks and callbacks. Requests for settings, player data or the connection go out through
 * the hooks, while server messages come back through callbacks into the managers. Singletons are
 * looked up when a hook is called, not when it is bound, so binding can come before they exist,
 * and the hooks choose a fallback when one is absent. Order matters where a binding wraps an
 * earlier one: the launch notification keeps the friend list handler that the gift binding
 * installs. Session steps clear old data and ask for the new friend list.
 */
#include "app/FriendsBindings.h"

#include <string>

#include "app/JourneyLog.h"
#include "app/MatchMakingPageBindings.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "app/Subsystems.h"
#include "career/UICareer3DPage.h"
#include "career/tiers/TiersAndStadiumsDownloadsManager.h"
#include "career/core/CareerManager.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "controller/TutorialManager.h"
#include "customization/BallsManager.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "config/records/CareerStageData.h"
#include "match_ui/UIIngamePage.h"
#include "core/GameUtils.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "lobby/FooterManager.h"
#include "lobby/UIOptionsPopup.h"
#include "lobby/UIUserPanel.h"
#include "match/chat/ChatManager.h"
#include "match/control/GameplayManager.h"
#include "match/control/TurnManager.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "protocol/req.pb.h"
#include "rewards/LevelPerceptionManager.h"
#include "services/notifications/NotificationsManager.h"
#include "social/OtherUserDataStorage.h"
#include "social/PlayWithFriendsManager.h"
#include "social/ReroraFacebook.h"
#include "social/friends/FriendsRemoteNotifications.h"
#include "social/friends/RoreviVozer.h"
#include "social/friends/UIChallengeSentNotice.h"
#include "social/friends/UIFriendChallengeNotice.h"
#include "social/friends/UIFriendOnlineNotice.h"
#include "economy/UIShopPopup.h"
#include "ui/panels/UILoader.h"
#include "economy/UIShopScrollerPage.h"
#include "match_ui/UIMatchMakingPage.h"
#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"
#include "ui/shell/UIPopup.h"
#include "social/pages/UIPlayWithFriendsPage.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIWaitConnectionPanel.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIManager.h"

namespace freekick::app {

namespace {

using Friends = PlayWithFriendsManager;
using ReroraNotification::NotificationsManager;
using ReroraNotification::NotificationType;

// A null reference counts as hidden, and an active object under an inactive parent does too,
// because the whole hierarchy is asked.
bool Shown(const engine::Ref<engine::GameObject>& go) { return go.get() != nullptr && go->activeInHierarchy(); }

// What keeps friend notices off the screen besides the page.
bool InterfaceHoldsNotices() {
  UIRoot* root = UIRoot::Instance();
  // Without a UI root notices are held, since there is nothing to show them on.
  if (root == nullptr || UIRoot::AvoidChallenges()) return true;
  const PlayerData* player = PlayerData::Instance();
  // Only a known offline mode holds notices; missing player data does not.
  if (player != nullptr && player->loginData.offlineMode) return true;
  if (Shown(root->waitConnectionPanelGo) || Shown(root->WaitingDownloadPopup)) return true;
  if (TutorialManager::IsInState("ShootingRaceTutorial") || TutorialManager::IsInState("GoalkeepingTutorial")) return true;
  const GameManager* game = GameManager::Instance();
  if (game != nullptr && game->IsInCutScene) return true;
  const Rerora::GameplayManager* gameplay = Rerora::GameplayManager::Get();
  const TurnManager* turns = TurnManager::Instance();
  // Protects the last ten seconds of a started, timed game: 9.9 seconds left holds a notice,
  // exactly 10.0 does not. A game without a clock is never held by this check.
  if (game != nullptr && gameplay != nullptr && turns != nullptr && gameplay->IsGameStarted() && game->IsGameplayWithTime() &&
      turns->RemainingTime() < 10.0f) {
    return true;
  }
  return false;
}

void RemoveChallengeNotices() {
  if (NotificationsManager* queue = NotificationsManager::Instance()) queue->RemoveNotificationsOfType(NotificationType::FriendChallange);
}

// Runs for the session steps of the friends area and ignores step numbers it has no case for.
// Opponent data is cleared in every session that reaches step 38, but the friend list and
// challenge data only when the user changed.
void FriendsSessionSteps(const net::SessionStep& step) {
  Friends& friends = Friends::Instance();
  switch (step.step) {
    case 38:
      OtherUserDataStorage::Instance().Clear();
      break;
    case 50:
      FriendsRemoteNotifications::Analyze();
      break;
    case 70:
      // The same user coming back keeps the list and the challenge data; clearing them here would
      // drop a challenge over a mere reconnection.
      if (!step.userChanged) break;
      RemoveChallengeNotices();
      friends.ClearFriendsList();
      friends.ResetPlayWithFriendsData();
      break;
    case 79:
      friends.SendFriendsRequest();
      // Challenges still queued from before this session are dropped even when the user is the
      // same.
      RemoveChallengeNotices();
      OnGiftAction::OnSessionStarted();
      // The server's switch came with this session's properties, a few steps before.
      if (const ServerConnection* connection = ServerConnection::Instance())
        RoreviVozer::Instance()->SetServerPropertyGiftSuggestionsState(connection->CurrentServerProps().giftSuggestions);
      // The second argument is true only when one user replaces another. A first login with
      // userChanged set gives false, and so does a reconnection of the same user. The server's
      // gift switch is set just above so that it already holds for this call.
      RoreviVozer::Instance()->OnSessionStateReceived(step.data, step.userChanged && !step.firstLogin);
      break;
    default:
      break;
  }
}

void BindManager() {
  Friends::Hooks& h = Friends::hooks();
  // Without a connection the answer is false, the same as a request that could not be sent, so the
  // manager needs no separate case.
  h.sendRequest = [](const protocol::req& r) {
    ServerConnection* connection = ServerConnection::Instance();
    return connection != nullptr && connection->SendRequest(r, false, true);
  };
  h.gameTime = [] { return TimeManager::time(); };
  h.activePage = [] { return UIManager::ActivePageName(); };
  h.isOffgame = [] {
    const GameManager* game = GameManager::Instance();
    // No game manager means no match can be running, so that counts as being out of a game.
    return game == nullptr || game->IsOffgame;
  };
  h.interfaceHoldsNotices = InterfaceHoldsNotices;
  h.friendsNewsEnabled = [] { return GameManager::ReceiveFriendsOnlineStatusEnabled; };
  h.socialLoggedIn = [] {
    const ReroraFacebook* facebook = ReroraFacebook::Instance();
    return facebook != nullptr && facebook->IsLoggedIn();
  };
  // The pointer is borrowed from the connection, and clearActivity resets the holder it came from.
  // Finish reading the activity before clearing it, and don't keep the pointer.
  h.activity = []() -> const protocol::friends_activity* {
    const ServerConnection* connection = ServerConnection::Instance();
    return connection != nullptr ? connection->FriendsActivityData.get() : nullptr;
  };
  h.clearActivity = [] {
    if (ServerConnection* connection = ServerConnection::Instance()) connection->FriendsActivityData.reset();
  };
  // No number is passed on: the footer has its own friendsOnline hook, bound in BindFriends, to
  // read the current count.
  h.friendsOnlineChanged = [] {
    if (FooterManager* footer = FooterManager::Instance()) footer->RequestUpdate();
  };
  h.saveUserStore = [] { RYPlayerPref::PlayerPrefWrapper::SaveUserData(); };

  // Two seconds is the answer both without a configuration and when the configuration has no such
  // parameter.
  UIFriendOnlineNotice::hooks().showSeconds = [] {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    return config != nullptr ? config->GetGeneralParameter("challengePopupDisappear", 2.0f) : 2.0f;
  };
  // Copies the function assigned just above, so it must stay after that assignment. Replacing one
  // of the two hooks later leaves the other as it was.
  UIChallengeSentNotice::hooks().showSeconds = UIFriendOnlineNotice::hooks().showSeconds;
}

using Stadium = Friends::StadiumState;

// Null stands for both no configuration and an unknown tier, so callers test the result once. The
// shared pointer keeps the row alive while a caller uses it.
std::shared_ptr<Rerora::TierData> TierOf(int32_t tierId) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  return config != nullptr ? config->GetTierData(tierId) : nullptr;
}

// Hears whether the stadium an accepted challenge waits for cannot be had.
class ChallengeStadiumWait : public Quillon::RYAssetBundles::IBundleCacheStateListener,
                             public Quillon::RYAssetBundles::ILoadBundleErrorListener {
 public:
  // Asks the bundle manager for the stadium; true once it failed to come.
  bool Failed(TiersAndStadiumsDownloadsManager& bundles, const std::string& name) {
    // Registers once per manager, not once per poll. If the manager has been replaced, the name is
    // cleared as well, so the bundle is asked for again from the new one.
    if (listeningTo_.get() != &bundles) {
      bundles.AddListener(this);
      listeningTo_ = &bundles;
      waiting_.clear();
    }
    // Only the first poll for a name asks for the bundle; later polls just read the flag. The name
    // and flag are set before the two calls, so a failure reported from inside them is not lost.
    if (waiting_ != name) {
      waiting_ = name;
      failed_ = false;
      bundles.SetBundleAsDownloadable(name, true);
      bundles.SetLoadBundleByDefault(name, true);
    }
    // A failure is handed out once. The first poll asks and returns false, a failure event sets
    // the flag, and the next poll returns true and forgets the name. A further poll for the same
    // name then asks again, so a later challenge gets a new attempt.
    if (!failed_) return false;
    waiting_.clear();
    return true;
  }

  // A failed download and a failed load end the wait alike, since the match can't use the stadium
  // in either case.
  void OnBundleDownloadFailed(const std::string& bundleName) override { Fail(bundleName); }
  void OnBundleLoadingError(const std::string& bundleName) override { Fail(bundleName); }
  // Success needs no record here: StadiumOf notices it by finding the bundle in memory.
  void OnBundleDownloaded(const std::string&) override {}
  void OnBundleCleared(const std::string&) override {}
  void OnBundleClearFailed(const std::string&) override {}

 private:
  void Fail(const std::string& bundleName) {
    // The manager reports on other bundles too, so only the awaited name counts, and nothing
    // counts while no name is waited for.
    if (!waiting_.empty() && bundleName == waiting_) failed_ = true;
  }
  // The manager this object is registered with, compared on each poll to notice a new one.
  engine::Ref<TiersAndStadiumsDownloadsManager> listeningTo_;
  // Empty when no bundle is being waited for.
  std::string waiting_;
  bool failed_ = false;
};

// A local stadium is always there; a downloaded one is asked for and waited on.
Stadium StadiumOf(int32_t tierId) {
  // Static so that the awaited name and its failure survive between polls, and so that the
  // listener registered with the manager outlives each call. It follows one stadium at a time:
  // polling another tier's bundle replaces the wait.
  static ChallengeStadiumWait wait;
  const std::shared_ptr<Rerora::TierData> tier = TierOf(tierId);
  // An unknown tier, or a downloaded one without a package name below, fails at once, because
  // there is nothing to wait for.
  if (!tier) return Stadium::Failed;
  if (tier->package == Rerora::StagePackage::Local) return Stadium::Ready;
  const std::string name = tier->packageName.value_or("");
  if (name.empty()) return Stadium::Failed;
  TiersAndStadiumsDownloadsManager* bundles = TiersAndStadiumsDownloadsManager::Get();
  // A missing manager is treated as still loading, since it may yet appear; the limit on waiting
  // comes from the stadiumWaitSeconds hook.
  if (bundles == nullptr) return Stadium::Loading;
  // Memory is checked before the failure flag, so a stadium that did arrive is ready even if an
  // earlier attempt failed.
  if (bundles->IsBundleInRam(name)) return Stadium::Ready;
  return wait.Failed(*bundles, name) ? Stadium::Failed : Stadium::Loading;
}

void StartChallengeMatch(int32_t tierId) {
  GameManager* game = GameManager::Instance();
  const std::shared_ptr<Rerora::TierData> tier = TierOf(tierId);
  // Checked before anything is changed, so a tier that can't be found leaves the current page,
  // flags and popups as they were.
  if (game == nullptr || !tier) return;
  UIMatchMakingPage::BackToCareer = false;
  UIMatchMakingPage::LeaveCareerForChallenge();
  // The botMatch hook reads this same flag, so a value left from an earlier computer match would
  // make the challenge look like one.
  GameManager::BotEnabled = false;
  game->CurrentTierId = tierId;
  if (UIManager* pages = UIManager::Instance()) pages->PopPopup();
  UIRoot::RemoveAllPanelsForChallenge();
  UIMatchMakingPage::StageToLoad = tier->stageName;
  // Every package other than Local counts as external, the same split StadiumOf uses. Both stage
  // fields are filled before StartGameplay is called.
  UIMatchMakingPage::StageIsExternal = tier->package != Rerora::StagePackage::Local;
  game->StartGameplay(*tier, tierId);
}

void BindChallenges() {
  Friends::Hooks& h = Friends::hooks();
  h.tierKnown = [](int32_t tierId) { return TierOf(tierId) != nullptr; };
  h.canAffordTier = [](int32_t tierId) {
    const std::shared_ptr<Rerora::TierData> tier = TierOf(tierId);
    const PlayerData* player = PlayerData::Instance();
    // An unknown tier or missing player data means the entry can't be paid, so neither lets a
    // challenge through.
    return tier && player != nullptr && player->CanAfford(PlayerData::CurrencyType::SoftCurrency, tier->entryFee);
  };
  h.serverTimeMs = [] {
    const PlayerData* player = PlayerData::Instance();
    // Zero stands for no known server time.
    return player != nullptr ? player->currentServerUnixTimestamp() : 0.0;
  };
  h.matchOpponentId = [] {
    const TurnManager* turns = TurnManager::Instance();
    // An empty id means there is no turn manager to name an opponent.
    return turns != nullptr ? turns->RealOpponentId() : std::string();
  };
  h.isInPracticeGameplay = [] { return net::ServerConnectionServices::IsInPracticeGameplay(); };
  h.playingMatch = [] {
    const ServerConnection* connection = ServerConnection::Instance();
    return connection != nullptr && connection->CurrentState() == ClientState::Playing;
  };
  h.botMatch = [] { return GameManager::BotEnabled; };
  // The flag is cleared after EndGameplay, so the match ends while it still counts as a computer
  // match, and it is cleared even when there is no game manager.
  h.endBotMatch = [] {
    if (GameManager* game = GameManager::Instance()) game->EndGameplay(false);
    GameManager::BotEnabled = false;
  };
  h.stadiumState = StadiumOf;
  h.startChallengeMatch = StartChallengeMatch;
  // Giving up and timing out both quit the game and leave the queue; the message and the analytics
  // event belong to a time-out only. The message does not depend on a connection, so it appears
  // even if that is gone.
  h.leaveMatchmaking = [](bool timedOut) {
    if (timedOut) UIRoot::ShowFeedbackNegativeMessage(UIDynamic::LocalizedText("feedback_no_opponents_available"));
    if (ServerConnection* connection = ServerConnection::Instance()) {
      connection->SendQuitGameFromMatchMaking();
      connection->LeaveGameQueue("MainPage", false);
    }
    // The hub is looked up only on a time-out, so the one null test covers both leaving by choice
    // and a missing hub.
    if (ReroraAnalyticsEvents* hub = timedOut ? ReroraAnalyticsEvents::Instance() : nullptr) {
      hub->OnMatchMakingEnd("time_out", "");
    }
  };
  h.maxWaitingForMatching = [] {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    return static_cast<float>(config != nullptr ? config->GetMaxWaitingForMatching() : 60);
  };
  // A stadium that does not come waits no longer than the matchmaking would.
  h.stadiumWaitSeconds = [] {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    if (config == nullptr) return Friends::kStadiumWaitSeconds;
    // The matchmaking limit is the default: with a limit of 45 and no challengeStadiumWaitSeconds,
    // the wait is 45 seconds. A configured value replaces it, shorter or longer.
    return config->GetGeneralParameter("challengeStadiumWaitSeconds", static_cast<float>(config->GetMaxWaitingForMatching()));
  };

  UIFriendChallengeNotice::Hooks& notice = UIFriendChallengeNotice::hooks();
  // Out of a game the default is 10 seconds, during one it is 4. The in-game parameter is the same
  // one the online notice reads, so configuring it changes both; only their defaults differ, 4
  // here and 2 there.
  notice.showSeconds = [](bool offgame) {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    if (config == nullptr) return offgame ? 10.0f : 4.0f;
    return offgame ? static_cast<float>(config->GetGeneralParameter("challengePopupDisappearOffgame", 10))
                   : config->GetGeneralParameter("challengePopupDisappear", 4.0f);
  };
  notice.isFreeKickTier = [](int32_t tierId) {
    const std::shared_ptr<Rerora::TierData> tier = TierOf(tierId);
    // Goes by the tier's gameplay type being Penaltykick; an unknown tier gives false.
    return tier && tier->gameplayType == Rerora::GameplayTypes::Penaltykick;
  };
  notice.shortName = [](const std::string& name) {
    ConfigurationManager* config = ConfigurationManager::Instance();
    // Without a configuration there is no length limit to apply, so the name is shown whole.
    return config != nullptr ? GameUtils::GetSubstringBeforeLastOcurrenceOf(name, config->GetUsernameLimitCharacters()) : name;
  };
  // No accept while a purchase runs or the loader covers the screen: the accept
  // would start a match under them.
  notice.inputBlocked = [] {
    const UILoader* loader = UILoader::Instance();
    return UIShopPopup::buyingObject || (loader != nullptr && loader->gameObject()->activeInHierarchy()) ||
           !UIRoot::InputsEnabled() || !UIRoot::IsInputValid();
  };
  notice.tierLogo = TierLogoFromImageCache;
  notice.openCoinsShop = [] {
    UIManager* pages = UIManager::Instance();
    if (pages == nullptr) return;
    // If the front popup is already the shop, it is told about the shortage instead of a second
    // shop being pushed over it.
    if (auto* shop = pages->FrontPopup() != nullptr ? pages->FrontPopup()->GetComponent<UIShopPopup>() : nullptr) {
      shop->OnNotEnoughSoftCurrency();
      return;
    }
    // Both fields are set before the popup is pushed, so the shop opens at the coins and not as if
    // entered from the footer.
    UIShopScrollerPage::areaToBeShownAtStartup = "Coins";
    UIShopScrollerPage::shopOpenedFromFooter = false;
    pages->PushPopup("ShopScrollerPage");
  };

  using S = net::ServerConnectionServices;
  S::currentFriendRequest = [] { return Friends::Instance().CurrentRequestData(); };
  S::playWithFriendReceived = [](const protocol::match_request& r) { Friends::Instance().PlayWithFriendReceived(r); };
  S::declineInviteReceived = [](const protocol::match_request_declined& d) { Friends::Instance().DeclineInviteReceived(d); };
  S::isCurrentChallengeOpponent = [](const std::string& id) { return Friends::Instance().IsCurrentOpponent(id); };
  // The second call runs for every match reported here, whether or not the first finds it to be
  // the challenge. A missing connection gives a round trip of zero.
  S::onChallengeMatched = [](const std::string& id) {
    const ServerConnection* connection = ServerConnection::Instance();
    Friends::Instance().CheckIfMatchedForChallenge(id, connection != nullptr ? connection->GetConnectionRTTEstimation() : 0.0f);
    Friends::Instance().OnMatchAcceptedOrDeclined();
  };
  // Tells the caller whether there was a challenge to decline. The flag is lowered after
  // declining, so a second call returns false and sends no second refusal.
  S::declineActiveFriendChallenge = [] {
    Friends& friends = Friends::Instance();
    if (!friends.ChallengeActive) return false;
    friends.DeclineInviteFromFriend(std::nullopt);
    friends.ChallengeActive = false;
    return true;
  };
  net::FeatureServices::friendChallengeReceived = [](const protocol::friend_challenge& c) {
    Friends::Instance().PlayWithFriendReceived(c);
  };
}

std::string SkillName(Rerora::Rerora::AISkillLevel level) { return Rerora::Rerora::AISkillLevelName(level); }

void BindOpponent() {
  OtherUserDataStorage::Hooks& h = OtherUserDataStorage::hooks();
  h.playerIsGuest = [] {
    const PlayerData* player = PlayerData::Instance();
    // Without player data the player is treated as a guest.
    return player == nullptr || player->loginData.realm == PlayerData::Realm::Guest;
  };
  h.avatarIdCharsLimit = []() -> std::optional<int32_t> {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    if (config == nullptr) return std::nullopt;
    // The default of -1 marks an absent limit: -1 gives no value, while 0 and 12 are passed on as
    // real limits.
    const int32_t limit = config->GetGeneralParameter("newAvatarIdCharsLimit", -1);
    return limit >= 0 ? std::optional<int32_t>(limit) : std::nullopt;
  };
  h.tierRow = [](int32_t tierId) -> std::optional<Rerora::TierData> {
    const std::shared_ptr<Rerora::TierData> tier = TierOf(tierId);
    // Hands out a copy of the row, so the storage's version doesn't change with the
    // configuration's.
    return tier ? std::optional<Rerora::TierData>(*tier) : std::nullopt;
  };
  h.requestUserInfo = [](const std::string& id, const std::string& additional) {
    ServerConnection* connection = ServerConnection::Instance();
    if (connection == nullptr) return;
    // An empty addition selects the call without it, so no blank field is passed on.
    if (additional.empty()) {
      connection->GetOpponentInfo(id, true);
    } else {
      connection->GetOpponentInfo(id, additional, true);
    }
  };
  h.playerCountryCode = [] {
    const PlayerData* player = PlayerData::Instance();
    return player != nullptr ? player->userData.country_code : std::string();
  };
  h.matchOutcome = []() -> std::optional<MatchOutcome> {
    const ServerConnection* connection = ServerConnection::Instance();
    const GameManager* game = GameManager::Instance();
    // No value means the outcome can't be known, which differs from a lost match.
    if (connection == nullptr || game == nullptr) return std::nullopt;
    const ServerConnection::EndGameResult& end = connection->CurrentEndGameStatus;
    const bool won = end.status == ServerConnection::EndGameStatus::Winner;
    const bool career = GameManager::isInCareerMode;
    const std::shared_ptr<CareerStageData>& stage = game->CurrentCareerStageData;
    // The prize a win brought: the stage's in the career, none in a special event, else the tier's after tax.
    int32_t winnings = 0;
    // A loss leaves the prize at 0. The career is tested first, so its stage decides even if the
    // special event flag is set too, and a career win without stage data also stays at 0.
    if (won) {
      if (career) {
        if (stage) winnings = stage->winPrize();
      } else if (!GameManager::isInSpecialEventMode) {
        if (const std::shared_ptr<Rerora::TierData> tier = TierOf(game->CurrentTierId)) winnings = tier->GetTierPrizeWithTaxes();
      }
    }
    // Medals are read whether the match was won or lost, but outside the career they are 0.
    const int32_t medals = career && stage ? stage->starsWon : 0;
    const UIIngamePage* page = UIIngamePage::Instance();
    const BallsManager* balls = BallsManager::Get();
    const BallObj* ball = balls != nullptr ? balls->CurrentBall() : nullptr;
    const rerora::PlayerCustomizationDataManager* looks = rerora::PlayerCustomizationDataManager::Get();
    const bool woman = looks != nullptr && looks->GetActiveGender() == CharacterFilterFlag::Female;
    // Read only when one is equipped: the outcome must not equip a default trail.
    BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
    const auto trailType = BallsCustomizationDataManager::BallCustomizationItemType::Trail;
    const int32_t trail =
        cosmetics != nullptr && cosmetics->GetEquipedTypeExists(trailType) ? cosmetics->GetEquippedCustomizationItem(trailType) : 0;
    // Arguments go by position, and neighbours of the same type, such as the trail and the
    // winnings, can be swapped without a compile error. A missing page or ball is passed as 0.
    return MatchOutcome(won, game->CurrentTierId, game->CurrentGameplay(), Friends::Instance().ChallengeActive, career,
                        end.playerScore, end.opponentScore, medals, page != nullptr ? page->drawCount : 0,
                        ball != nullptr ? ball->ID : 0, woman, trail, winnings);
  };
  // The journey names every opponent as it is set; its picture is fetched for the match.
  h.opponentSet = [](const OtherUserRepresentation& o) {
    // Comes before the search for the journey, so the picture is fetched even where no journey log
    // exists.
    OtherUserDataStorage::Instance().DownloadUserSprite();
    JourneyLog* journey = engine::FindObjectOfType<JourneyLog>();
    if (journey == nullptr) return;
    const std::string name = o.HasFakeAvatar ? o.FakeAvatarDisplayName : o.RealDisplayName;
    // A real player might read "opponent: Ana, level 7, player"; for a computer opponent the last
    // part becomes "computer" with its skill level in brackets.
    journey->Record("opponent: " + name + ", level " + std::to_string(o.Level) +
                    (o.isBot ? ", computer (" + SkillName(o.BotAiSkillLevel) + ")" : ", player"));
  };

  using S = net::ServerConnectionServices;
  S::otherUserMatchEnded = [] { OtherUserDataStorage::Instance().MatchEnded(); };
  // Takes over the handler already installed and calls it first, so this must run after that
  // handler is set. A plain assignment would cut it off from user info altogether.
  auto userInfo = std::move(S::onUserInfo);
  S::onUserInfo = [userInfo](const protocol::user_info_result& result, bool own) {
    if (userInfo) userInfo(result, own);
    // The player's own record goes only to the earlier handler; storing it here would put the
    // player's data in the opponent's place. Failed or empty answers change nothing.
    if (!own && result.result() == protocol::user_info_result::Success && result.has_user_data()) {
      OtherUserDataStorage::Instance().OnUserDataReceived(result.user_data());
    }
  };
}

void BindGifts() {
  RoreviVozer::Hooks& h = RoreviVozer::hooks();
  // No configuration gives no value at all, which the caller can tell apart from the default of
  // 86400 for a missing parameter.
  h.giftCooldown = []() -> std::optional<int32_t> {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    if (config == nullptr) return std::nullopt;
    return config->GetGeneralParameter("giftCooldown", 86400);
  };
  // The same feedback popup the connection's notices use.
  h.showAlreadyCollected = [] {
    net::FeedbackNotice notice;
    notice.title = "gifting_already_collected_message_label";
    notice.message = "gifting_already_collected_message";
    notice.continueText = "menu_continue";
    // The popup callback may not be installed, and then the notice is dropped.
    if (net::ServerConnectionServices::showFeedbackMessage) net::ServerConnectionServices::showFeedbackMessage(notice);
  };
  OnGiftAction::send = [](const protocol::req& r) {
    ServerConnection* connection = ServerConnection::Instance();
    return connection != nullptr && connection->SendRequest(r, false, true);
  };
  net::FeatureServices::giftActionReceived = [](const protocol::gift_action& a) { OnGiftAction::OnGiftActionRequestReceived(a); };
  net::FeatureServices::giftActionResultReceived = [](const protocol::gift_action_result& r) {
    OnGiftAction::OnGiftActionResponseReceived(r);
  };
  // Only a collection sets the balance at its end: any other flow leaves coin updates to the connection.
  net::ServerConnectionServices::giftFlowInProgress = [] { return RoreviVozer::Instance()->CollectingGifts(); };
  // Assigned outright, replacing any earlier handler, so wrappers such as the one in
  // BindLaunchNotification have to come later.
  Friends::hooks().friendsListReceived = [] { RoreviVozer::Instance()->OnFriendsListReceived(); };
  // The inbox counts nothing while the friends load: the gifts button shows the count once they are in.
  Friends::hooks().friendsLoadingEnded = [] { RoreviVozer::Instance()->RequestUiRefresh(); };
  UIUserPanel::hooks().giftsInboxCount = [] { return RoreviVozer::Instance()->GetInboxCount(); };
}

// The push notification that opened the app: a challenge or an online friend
// once the friend list is in, a gift by opening the friends page's inbox.
void BindLaunchNotification() {
  // Keeps the gift handler and runs it before the notification is looked at. If this ran before
  // BindGifts, that assignment would overwrite the wrapper and a challenge launch would never be
  // handled.
  auto listReceived = std::move(Friends::hooks().friendsListReceived);
  Friends::hooks().friendsListReceived = [listReceived] {
    if (listReceived) listReceived();
    FriendsRemoteNotifications::OnFriendsListReceived();
  };
  // Returns true when it has already moved the player to the friends page, and false when the page
  // was left alone.
  UIWaitConnectionPanel::enterFromFriendsGift = [] {
    // A gift launch needs a signed-in social account, a gift notification still waiting and an app
    // that was opened by it; a notification that merely arrived doesn't move the player.
    const bool giftLaunch = Friends::hooks().socialLoggedIn && Friends::hooks().socialLoggedIn() &&
                            FriendsRemoteNotifications::IsFriendsGiftNotificationAvailable() &&
                            FriendsRemoteNotifications::HasOpenedApp;
    // These lessons go first: the player stays where they are, although the notification is still
    // used up below.
    const bool timedBagsLesson = TutorialManager::IsInState("BeforeTimedBagsTutorial") ||
                                 TutorialManager::IsInState("TimedBagsTutorial") ||
                                 TutorialManager::IsInState("OpenTimedBagsTutorial");
    const bool toFriends = giftLaunch && !timedBagsLesson;
    if (toFriends) {
      if (GameManager* game = GameManager::Instance()) game->SetupForOffgame(true, false);
      // The section is chosen and the connection told of the change before GoToPage, so both are
      // settled when the page opens.
      UIPlayWithFriendsPage::requestedSection = UIPlayWithFriendsPage::Sections::inboxSection;
      net::ServerConnectionServices::OnChangingToPage("PlayWithFriendsPage", false);
      UIManager::GoToPage("PlayWithFriendsPage");
    }
    // Discarded whether or not the page was opened, so the same gift can't redirect a later entry.
    // Other kinds of notification stay for the friend list handler.
    if (FriendsRemoteNotifications::IsFriendsGiftNotificationAvailable()) FriendsRemoteNotifications::InvalidateData();
    return toFriends;
  };
}

}  // namespace

// Nothing is left waiting, so the list goes unused. BindLaunchNotification must stay after
// BindGifts, whose friend list handler it wraps.
void BindFriends(UnwiredList& /*waiting*/) {
  BindManager();
  BindChallenges();
  BindOpponent();
  BindGifts();
  net::ServerConnectionServices::OnSession(net::SessionArea::Friends) = FriendsSessionSteps;
  BindLaunchNotification();

  using F = net::FeatureServices;
  F::friendOnline = [](const protocol::friend_online& data, bool recentlyOnline) {
    Friends::Instance().FriendOnline(data, recentlyOnline);
  };
  F::friendsActivityReceived = [] {
    // The check comes before the save, so anything it reads from the stored preferences is still
    // from before this message.
    Friends::Instance().CheckForFriendRecentlyOnlineNotif();
    Friends::Instance().SaveFriendsRecentlyOnlineByPlayerPrefs();
  };

  FooterManager::hooks().friendsOnline = [] { return Friends::Instance().GetFriendsOnlineNumber(); };
  UIOptionsPopup::hooks().removeAllFriendOnlineNotices = [] { Friends::Instance().RemoveAllFriendOnlineNotices(); };
  // One function serves levels, career and chat, so they can't disagree on who is a friend. It
  // asks the manager on each call and so follows changes in the list.
  const auto isFriend = [](const std::string& userId) { return Friends::Instance().IsFriend(userId); };
  LevelPerceptionManager::isFriend = isFriend;
  CareerManager::isFriend = isFriend;
  ChatManager::Hooks::isFriend = isFriend;

  // A panel over the career map takes the map's taps away; a friend's panel waits for them too.
  PlayWithFriendsManager::hooks().careerMapAcceptsTaps = [] { return UICareer3DPage::CanTap(); };
}

}  // namespace freekick::app
