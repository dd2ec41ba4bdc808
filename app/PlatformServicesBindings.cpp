#include "app/NewsfeedBindings.h"
#include "app/DeletionAndNoticesBindings.h"
#include "app/PlatformServicesBindings.h"

#include <string>

#include "app/GameControllerServices.h"
#include "app/JourneyLog.h"
#include "core/UIPreloader.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "lobby/UIHubPage.h"
#include "lobby/UIMainPage.h"
#include "lobby/UIOptionsPopup.h"
#include "login/ReroraSocialPlatformManager.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/LocalizationManager.h"
#include "services/GooglePlayServicesManager.h"
#include "services/PluginsUtils.h"
#include "social/ReroraFacebook.h"

namespace freekick::app {

namespace {

using Vel_GameSocialPlatform::ReroraSocialPlatformManager;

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
      if (subscribed.get() != games) {
        subscribed = games;
        games->onSignedIn.Subscribe([](bool silently) {
          RecordStep(silently ? "games platform: signed in silently" : "games platform: signed in");
        });
      }
    }
    if (ReroraSocialPlatformManager* manager = ReroraSocialPlatformManager::Instance()) manager->PreloaderLogin();
  };
}

bool HasSocialPermission(const std::string& permission) {
  const ReroraFacebook* facebook = ReroraFacebook::Instance();
  return facebook != nullptr && facebook->CheckPermission(permission);
}

void BindSocialNetwork() {
  UIPreloader::services().facebookInitialize = [] {
    if (ReroraFacebook* facebook = ReroraFacebook::Instance()) facebook->Initialize();
  };
  UIMainPage::hooks().hasSocialPermission = HasSocialPermission;
  UIHubPage::hooks().hasSocialPermission = HasSocialPermission;
  Vel_Facebook::FacebookManager::isLiveServer = [] {
    const ServerConnection* connection = ServerConnection::Instance();
    return connection != nullptr && connection->DefaultServerCategory() == ServerData::ServerCategory::Live;
  };
  net::ServerConnectionServices::OnSession(net::SessionArea::Platform) = [](const net::SessionStep& step) {
    if (step.step == 42) {
      AccountDeletionOnSessionState();
      return;
    }
    if (step.step == 39) {
      NewsfeedOnSessionState(step.data);
      return;
    }
    // A permission may have been granted or taken back outside the game.
    if (step.step != 23) return;
    ReroraFacebook* facebook = ReroraFacebook::Instance();
    if (facebook != nullptr && facebook->IsLoggedIn()) facebook->RefreshPermissions();
  };
}

}  // namespace

bool GameControllerServices::ProgressPlatformAchievement(const std::string& id, float progress,
                                                         std::function<void(bool)> callback) {
  ReroraSocialPlatformManager* manager = ReroraSocialPlatformManager::Instance();
  if (manager == nullptr) return false;
  manager->ProgressAchievement(id, progress, std::move(callback));
  return true;
}

bool GameControllerServices::UnlockPlatformAchievement(const std::string& id, std::function<void(bool)> callback) {
  ReroraSocialPlatformManager* manager = ReroraSocialPlatformManager::Instance();
  if (manager == nullptr) return false;
  manager->UnlockAchievement(id, std::move(callback));
  return true;
}

void BindPlatformServices(UnwiredList& /*waiting*/) {
  UIOptionsPopup::hooks().showMakerPage = ShowMakerPage;
  LocalizationManager::hooks().deviceLocale = [] { return PluginsUtils::GetLocale(); };
  BindGamesPlatform();
  BindSocialNetwork();
}

}  // namespace freekick::app
