#include "app/CoreBindings.h"

#include <filesystem>
#include <memory>

#include "app/Subsystems.h"
#include "career/core/CareerManager.h"
#include "config/BuildConfigurationHandling.h"
#include "config/ConfigurationManager.h"
#include "core/database/DatabaseHandler.h"
#include "core/MinutesCounter.h"
#include "core/SStopwatch.h"
#include "core/database/SpriteDatabase.h"
#include "economy/OfficialKitsManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "login/ReroraLoginDataPersistence.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UI3DManager.h"
#include "core/scene/SceneEventComponents.h"
#include "match/control/GameplayManager.h"
#include "presentation/CameraManager.h"
#include "engine/render/Camera.h"
#include "platform/ProtectedStore.h"
#include "events/WclManager.h"

namespace freekick::app {

namespace {

void BindPreferenceKeys(UnwiredList& /*waiting*/) {
  UserPlayerPrefsHandler::Hooks& keys = UserPlayerPrefsHandler::hooks();
  keys.officialKitCanBeNew = [](int32_t kitId) -> std::optional<bool> {
    const OfficialKitsManager* kits = OfficialKitsManager::Get();
    if (kits == nullptr) return std::nullopt;
    const auto kit = kits->GetKitById(kitId);
    if (!kit) return std::nullopt;
    return kit->canBeNew;
  };
  keys.clientVersionId = [] {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    return config != nullptr ? config->ClientVersionId() : 0;
  };
  keys.careerChaptersCount = [] {
    const CareerManager* career = CareerManager::Instance();
    return career != nullptr ? static_cast<int32_t>(career->chapters().size()) : 0;
  };
  // Legacy tokens join the sign-in's own protected store (the same folder).
  keys.keepSecret = [](const std::string& key, const std::string& value) {
    try {
      platform::ProtectedStore store(std::filesystem::path(engine::Application::persistentDataPath()) /
                                     ReroraRyLoginFlow::ReroraLoginDataPersistence::protectedFolderName);
      if (!store.Get(key)) store.Set(key, value);
      return true;
    } catch (const platform::ProtectedStoreError& error) {
      engine::Debug::LogError(std::string("Legacy sign-in value not protected: ") + error.what());
      return false;
    }
  };
}

void BindProfile(UnwiredList& /*waiting*/) {
  PlayerData::xpToNextLevel = [] {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    return config != nullptr ? config->GetXPToNextLevel() : 0;
  };
}

// The picture addresses are the game server's HTTP side: its host, then the users' path.
// The connection builds them, so an id goes in as one encoded path segment.
void BindProfilePicture(UnwiredList& /*waiting*/) {
  using Tier = PlayerData::AvatarUrlSizeTier;
  static_assert(static_cast<int32_t>(Tier::Large) == static_cast<int32_t>(ServerConnection::AvatarUrlSizeTier::Large) &&
                static_cast<int32_t>(Tier::Small) == static_cast<int32_t>(ServerConnection::AvatarUrlSizeTier::Small));
  PlayerData::avatarUrl = [](const std::string& playerId, int32_t& textureSize, Tier tier) {
    const auto sizeTier = static_cast<ServerConnection::AvatarUrlSizeTier>(tier);
    textureSize = ServerConnection::GetTextureSize(sizeTier);
    const ServerConnection* connection = ServerConnection::Instance();
    if (connection == nullptr) return std::string();
    return connection->GetAvatarUrl(playerId, textureSize, sizeTier);
  };
  PlayerData::defaultAvatarUrl = [] {
    const std::string base = BuildConfigurationHandling::ConfigurationBaseAddress();
    return base.empty() ? std::string() : base + "/gfx/Match_Screen_Default_Image.png";
  };
  // The interface data's default picture.
  PlayerData::defaultAvatarSprite = []() -> std::shared_ptr<engine::Sprite> {
    const UIData* data = UIData::Get();
    return data != nullptr ? data->DefaultAvatarSprite : nullptr;
  };
  // Session step 16: the account source changed, so the picture is fetched again.
  net::ServerConnectionServices::OnSession(net::SessionArea::Profile) = [](const net::SessionStep&) {
    PlayerData* player = PlayerData::Instance();
    if (player != nullptr && ServerConnection::ShouldRequestUserAvatarAgain && player->RemoveUserAvatarSpriteFromCache()) {
      ServerConnection::ShouldRequestUserAvatarAgain = false;
    }
  };
}

// The core's stopwatches read the profile's server clock; its counters the player's texts.
void BindClocksAndTexts() {
  SStopwatch::hooks().serverNow = [] {
    const PlayerData* player = PlayerData::Instance();
    return player != nullptr ? player->currentServerUnixTimestamp() : 0.0;
  };
  MinutesCounter::hooks().localized = [](const std::string& key) {
    LocalizationManager* localization = LocalizationManager::Instance();
    return localization != nullptr ? localization->GetLocaleString(key) : key;
  };
}

void BindSceneEvents(UnwiredList& /*waiting*/) {
  // A tap goes through the match camera while it shows, else the 3D menu's.
  OnTapEvent::tapCamera = []() -> engine::Camera* {
    if (Rerora::GameplayManager* match = Rerora::GameplayManager::Get()) {
      const Rerora::Cameras::CameraManager* cameras = match->GetStateData().cameraManager.get();
      engine::Camera* camera = cameras != nullptr ? cameras->cam.get() : nullptr;
      if (camera != nullptr && camera->gameObject()->activeInHierarchy() && camera->enabled()) return camera;
    }
    const UI3DManager* menus = UI3DManager::Get();
    engine::GameObject* holder = menus != nullptr ? menus->ui3dCameraGO.get() : nullptr;
    return holder != nullptr ? holder->GetComponent<engine::Camera>() : nullptr;
  };
}

// The language panel's flags come from the interface data itself.
void BindLanguagePanel(UnwiredList& /*waiting*/) {}

void BindOffgameChecks(UnwiredList& /*waiting*/) {
  // The lucky shot gives way to an announced award's page, which gives the inputs back itself.
  WclManager::endPageOpens = [] {
    WclManager* wcl = WclManager::Instance();
    return wcl != nullptr && wcl->TryOpenEndPage();
  };
}

}  // namespace

void BindCoreServices(UnwiredList& waiting) {
  BindPreferenceKeys(waiting);
  BindOffgameChecks(waiting);
  BindLanguagePanel(waiting);
  BindSceneEvents(waiting);
  BindProfile(waiting);
  BindProfilePicture(waiting);
  BindClocksAndTexts();
}

}  // namespace freekick::app
