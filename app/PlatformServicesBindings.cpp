/*
 * Fills the hook slots that the screens, the preloader and the server connection expose with calls
 * to the device plugins, the games platform and the social network. BindPlatformServices is the
 * way in: it sets some hooks itself, then leaves the rest to one function for the games platform
 * and one for the social network. Hooks that need a singleton look it up when they run, not when
 * they are bound, so binding can come before the managers exist; finding none, they do nothing or
 * give a negative answer. The two achievement methods of GameControllerServices follow the same
 * pattern and also tell their caller whether a manager was there.
 */
#include "app/NewsfeedBindings.h"
#include "app/DeletionAndNoticesBindings.h"
#include "app/PlatformServicesBindings.h"

#include <string>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "app/GameControllerServices.h"
#include "app/JourneyLog.h"
#include "app/Subsystems.h"
#include "clubs/pages/ClubPagesHooks.h"
#include "core/GenericEvents.h"
#include "core/UIPreloader.h"
#include "customization/page/UICustomizePage.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "lobby/UIHubPage.h"
#include "lobby/UIMainPage.h"
#include "lobby/UIOptionsPopup.h"
#include "login/ReroraLoginFlow.h"
#include "login/ReroraSocialPlatformManager.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "protocol/req.pb.h"
#include "services/GooglePlayServicesManager.h"
#include "services/PluginsUtils.h"
#include "ranks/UILeaderboardPage.h"
#include "social/PlayWithFriendsManager.h"
#include "social/FriendsEntry.h"
#include "social/ReroraFacebook.h"
#include "social/panels/UIFacebookInviteRewardPanel.h"
#include "social/panels/UIFacebookInviteLoginPanel.h"
#include "ui/UIRoot.h"

namespace freekick::app {

namespace {

using Vel_GameSocialPlatform::ReroraSocialPlatformManager;

// The match is exact. A name outside these four opens nothing and only leaves a warning in the
// log, so a new page button needs its own branch here.
void ShowMakerPage(const std::string& page) {
  if (page == "more_games") {
    PluginsUtils::ShowMoreGames();
  } else if (page == "corporate_info") {
    PluginsUtils::ShowCorporateInfo();
  } else if (page == "privacy_policy") {
    PluginsUtils::ShowPrivacyPolicy();
  } else if (page == "terms_and_conditions") {
    PluginsUtils::ShowTermsAndConditions();
  } else {
    engine::Debug::LogWarning("no maker page named " + page);
  }
}

// Looks the journey object up by name at each call. Without the object or its component the step
// goes to the engine log under the journey prefix, so it is not lost.
void RecordStep(const std::string& step) {
  engine::GameObject* go = engine::GameObject::Find("Journey");
  JourneyLog* journey = go != nullptr ? go->GetComponent<JourneyLog>() : nullptr;
  if (journey != nullptr) {
    journey->Record(step);
  } else {
    engine::Debug::Log(std::string(JourneyLog::kPrefix) + step);
  }
}

void BindGamesPlatform() {
  UIPreloader::Services& s = UIPreloader::services();
  s.socialPlatformPresent = [] { return ReroraSocialPlatformManager::Instance() != nullptr; };
  s.socialPlatformIsLoggedIn = [] {
    ReroraSocialPlatformManager* manager = ReroraSocialPlatformManager::Instance();
    return manager != nullptr && manager->IsLoggedIn();
  };
  s.socialPlatformInitialize = [] {
    if (ReroraSocialPlatformManager* manager = ReroraSocialPlatformManager::Instance()) manager->Initialize();
  };
  s.socialPlatformPreloaderLogin = [] {
    if (auto* games = Vel_GooglePlayServices::GooglePlayServicesManager::Instance()) {
      // Once per manager: a restart of the client brings a new one.
      static engine::Ref<Vel_GooglePlayServices::GooglePlayServicesManager> subscribed;
      // Without this comparison a second preloader login on the same manager would add another
      // handler, and each sign-in would be recorded twice.
      if (subscribed.get() != games) {
        subscribed = games;
        games->onSignedIn.Subscribe([](bool silently) {
          RecordStep(silently ? "games platform: signed in silently" : "games platform: signed in");
        });
      }
    }
    // Comes after the subscription above, so that a sign-in completed within this very call is
    // recorded too.
    if (ReroraSocialPlatformManager* manager = ReroraSocialPlatformManager::Instance()) manager->PreloaderLogin();
  };
}

// The club and leaderboard hooks pass no permission name, so they are bound to this one; the main
// page, the hub and the shop name the permission themselves.
constexpr const char* kFriendsPermission = Vel_Facebook::FacebookManager::USER_FRIENDS_PERMISSION;

// False means either that the permission is not held or that there is no ReroraFacebook instance;
// the caller cannot tell the two apart.
bool HasSocialPermission(const std::string& permission) {
  const ReroraFacebook* facebook = ReroraFacebook::Instance();
  return facebook != nullptr && facebook->CheckPermission(permission);
}

// The screens' own follow-up waits for their areas; the dialog and the login are ours.
void RequestSocialPermission(const std::string& permission) {
  if (ReroraFacebook* facebook = ReroraFacebook::Instance()) facebook->RequestPermission(nullptr, permission);
}

// Each hook is assigned, not added to, so binding again replaces the earlier function instead of
// running both.
void BindSocialNetwork() {
  UIPreloader::services().facebookInitialize = [] {
    if (ReroraFacebook* facebook = ReroraFacebook::Instance()) facebook->Initialize();
  };
  UIMainPage::hooks().hasSocialPermission = HasSocialPermission;
  UIHubPage::hooks().hasSocialPermission = HasSocialPermission;
  UIMainPage::hooks().requestSocialPermission = RequestSocialPermission;
  UIHubPage::hooks().requestSocialPermission = RequestSocialPermission;
  UIShopScrollerPage::hooks().hasSocialPermission = HasSocialPermission;
  UIShopScrollerPage::hooks().requestSocialPermission = RequestSocialPermission;
  // The other screens' friends entries: the same permission check and request.
  UICustomizePage::hooks().enterFriends = [] {
    return social::EnterFriendsAs<UICustomizePage::FriendsEntry>(HasSocialPermission, RequestSocialPermission);
  };
  ClubPagesHooks::Get().hasFriendsPermission = [] { return HasSocialPermission(kFriendsPermission); };
  ClubPagesHooks::Get().requestFriendsPermission = [] { RequestSocialPermission(kFriendsPermission); };
  UILeaderboardPage::hooks().requestFriendsPermission = [] { RequestSocialPermission(kFriendsPermission); };
  UILeaderboardPage::hooks().socialLoginInvite = [] { UIRoot::ShowFacebookInviteLoginPanel(false); };
  // None while signed out; the game's login options fetch no invitable contacts, so the list stays empty.
  PlayWithFriendsManager::hooks().invitableFriends =
      []() -> std::optional<std::vector<PlayWithFriendsManager::InvitableFriend>> {
    const ReroraFacebook* facebook = ReroraFacebook::Instance();
    const auto* users = facebook != nullptr ? facebook->InvitableFriendsById() : nullptr;
    // Nullopt and an empty list say different things: a missing instance or a null map gives
    // nullopt, while a map without entries gives a list of size 0.
    if (users == nullptr) return std::nullopt;
    std::vector<PlayWithFriendsManager::InvitableFriend> list;
    for (const auto& [id, user] : *users) list.push_back({user.Id(), user.Name(), user.PictureUrl()});
    return list;
  };
  UIFacebookInviteLoginPanel::hooks().loginWithFacebook = [] {
    if (ReroraLoginFlow* flow = ReroraLoginFlow::Instance()) flow->LoginWithFacebook(false, false);
  };
  GenericEvents::hooks().incrementNumberOfMatches = [] {
    if (ReroraFacebook* facebook = ReroraFacebook::Instance()) facebook->IncrementNumberOfMatches();
  };
  UIRoot::FeedbackHooks& feedback = UIRoot::feedbackHooks();
  feedback.canShareOnFacebook = [] {
    const PlayerData* player = PlayerData::Instance();
    const ReroraFacebook* facebook = ReroraFacebook::Instance();
    // Both conditions must hold: a player whose account realm is another one gets false even while
    // logged in to Facebook.
    return player != nullptr && player->loginData.realm == PlayerData::Realm::Facebook && facebook != nullptr &&
           facebook->IsLoggedIn();
  };
  feedback.postToFeed = [](const std::string& message, std::function<void()> done) {
    // The result flag is dropped, so `done` runs whatever the feed reports; an empty `done` is
    // allowed.
    ReroraFacebook::SafeFeed(message, [done = std::move(done)](bool) {
      if (done) done();
    });
  };
  Vel_Facebook::FacebookManager::isLiveServer = [] {
    const ServerConnection* connection = ServerConnection::Instance();
    // Without a connection the answer is "not live".
    return connection != nullptr && connection->DefaultServerCategory() == ServerData::ServerCategory::Live;
  };
  // This assignment fills the one slot of the platform area, so the deletion and newsfeed handlers
  // are called from here; assigning the slot elsewhere would cut them off. Each step number gets
  // at most one reaction, because each branch returns.
  net::ServerConnectionServices::OnSession(net::SessionArea::Platform) = [](const net::SessionStep& step) {
    if (step.step == 42) {
      AccountDeletionOnSessionState();
      return;
    }
    if (step.step == 39) {
      NewsfeedOnSessionState(step.data);
      return;
    }
    if (step.step == 51) {
      // The run that granted the first-login bonus offers no like prompt.
      ReroraFacebook* facebook = ReroraFacebook::Instance();
      // The presence of the bonus message is not enough: a delta of 0 leaves the prompt as it was,
      // a delta of 50 turns it off for the session.
      if (facebook != nullptr && step.data.has_facebook_bonus() && step.data.facebook_bonus().delta_amount() > 0)
        facebook->DisableLikeForFirstSessionAfterFirstLogin();
      return;
    }
    // A permission may have been granted or taken back outside the game.
    if (step.step != 23) return;
    ReroraFacebook* facebook = ReroraFacebook::Instance();
    if (facebook != nullptr && facebook->IsLoggedIn()) facebook->RefreshPermissions();
  };
}

}  // namespace

// The return value only says whether a manager took the request; the outcome is left to the
// callback. On false the callback is dropped without being called, so the caller must not wait for
// it.
bool GameControllerServices::ProgressPlatformAchievement(const std::string& id, float progress,
                                                         std::function<void(bool)> callback) {
  ReroraSocialPlatformManager* manager = ReroraSocialPlatformManager::Instance();
  if (manager == nullptr) return false;
  manager->ProgressAchievement(id, progress, std::move(callback));
  return true;
}

// Keeps the same contract as ProgressPlatformAchievement: false means that the callback will not
// run.
bool GameControllerServices::UnlockPlatformAchievement(const std::string& id, std::function<void(bool)> callback) {
  ReroraSocialPlatformManager* manager = ReroraSocialPlatformManager::Instance();
  if (manager == nullptr) return false;
  manager->UnlockAchievement(id, std::move(callback));
  return true;
}

// Leaves the list it is given untouched. The order of the assignments is free, since no hook is
// called here and the two helpers write different fields of the preloader's services.
void BindPlatformServices(UnwiredList& /*waiting*/) {
  ReroraFacebook::hooks().loggedIn = [] {
    if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance()) analytics->OnFacebookLogin();
  };
  UIFacebookInviteRewardPanel::hooks().inviteAccepted = [](int32_t rewards, int32_t amount, const std::string& currency) {
    if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance())
      analytics->OnFacebookInviteAccepted(rewards, amount, currency);
  };
  UIOptionsPopup::hooks().showMakerPage = ShowMakerPage;
  // The device is asked at each call; nothing is cached here.
  LocalizationManager::hooks().deviceLocale = [] { return PluginsUtils::GetLocale(); };
  BindGamesPlatform();
  BindSocialNetwork();
}

}  // namespace freekick::app
