/*
 * Connects the emote system to the session, the matchmaking flow, the 3D menu and the pages by
 * filling their hook slots with callbacks. BindEmotes does the wiring; most of the work happens
 * later, when a session step, a queue request or a match start calls a hook. The callbacks look up
 * the objects they need at call time instead of capturing them at binding. The equipped set comes
 * in from the customization holder at a session step and goes back to it as a CSV that the holder
 * asks for.
 */
#include "app/EmotesBindings.h"

#include "app/Subsystems.h"
#include "customization/emotes/EmoteSystem.h"
#include "customization/emotes/EmoteUtils.h"
#include "customization/emotes/FooterBarEmotesBadge.h"
#include "customization/stickers/StickersManager.h"
#include "lobby/FooterManager.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "engine/audio/AudioListener.h"
#include "engine/math/Color.h"
#include "match/level/LevelManager.h"
#include "lobby/UIHubPage.h"
#include "match_ui/UIMatchMakingPage.h"
#include "missions/ReroraMissionEventUtils.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/LocalizationManager.h"
#include "protocol/lifecycle.pb.h"
#include "ui/UIRoot.h"
#include "ui/shell/UI3DManager.h"

namespace freekick::app {

namespace {

using S = net::ServerConnectionServices;
using Holder = PlayerCustomizationDataHolder;

// Acts on two step numbers and ignores the rest: 54 copies the sticker switch from the server's
// properties, 94 hands the holder's emote slot to the emote system.
void EmoteSteps(const net::SessionStep& s) {
  if (s.step == 54) {
    const ServerConnection* connection = ServerConnection::Instance();
    if (StickersManager* stickers = StickersManager::Get(); stickers != nullptr && connection != nullptr)
      stickers->stickersEnabled = connection->CurrentServerProps().stickersEnabled;
    return;
  }
  if (s.step != 94) return;
  const Holder* holder = Holder::Get();
  // With no holder the call is still made, with nullopt in place of a list.
  EmoteSystem::Instance().SetEquippedEmotes(holder != nullptr ? holder->GetDataList(EmoteSystem::EMOTES_SLOT_ID)
                                                              : std::nullopt);
}

// The matchmaking characters of the 3D menu, the level's emote camera and the ears of the scene.
EmoteUtils::SceneObjects EmoteScene() {
  // Each field is filled only if its source exists, so before a level is loaded the emote camera
  // fields keep their defaults and callers have to allow for that.
  EmoteUtils::SceneObjects s;
  if (UI3DManager* menus = UI3DManager::Get()) {
    // Paths are relative to the menu's own transform; a node that is not found gives null for that
    // one character and leaves the others intact.
    const auto character = [menus](const char* path) -> engine::GameObject* {
      engine::Transform* t = menus->transform()->Find(path);
      return t != nullptr ? t->gameObject() : nullptr;
    };
    s.striker = character("Characters/Striker");
    s.goalkeeper = character("Characters/Goalkeeper");
    s.opponentStriker = character("Characters/OpponentStriker");
    s.opponentGoalkeeper = character("Characters/OpponentGoalkeeper");
    if (menus->ui3dCameraGO) s.menuCamera = menus->ui3dCameraGO->transform();
  }
  if (LevelManager* level = LevelManager::Instance()) {
    s.cameraEmote = level->CameraEmoteAnimator;
    s.cameraEmoteJoint = level->CameraEmoteJoint;
    s.playerRewardSpot = level->RewardPos_Player;
  }
  // Before the first match no level is loaded: the menu (placed 1000 m below)
  // keeps a spot at the level's reward spot, in front of the preview camera.
  if (!s.playerRewardSpot) {
    // The condition looks at the spot and not at the level, so a loaded level whose reward spot is
    // unset also ends up here.
    if (UI3DManager* menus = UI3DManager::Get()) s.playerRewardSpot = menus->transform()->Find("Spots/EmotePreview_Player");
  }
  if (auto* ears = engine::Object::FindObjectOfType<engine::AudioListener>()) s.audioListener = ears->transform();
  return s;
}

}  // namespace

void BindEmotes(UnwiredList& waiting) {
  EmoteSystem& emotes = EmoteSystem::Instance();
  emotes.SubscribeToConfiguration();
  EmoteSystem::Hooks& h = EmoteSystem::hooks();
  h.itemEquipped = [](int32_t emoteId, int32_t rarity) {
    ReroraMissionEventUtils::TriggerItemEquippedEvent(false, false, false, true, emoteId, rarity);
  };
  h.updateEmoteSlot = [] {
    if (Holder* holder = Holder::Get()) holder->UpdateEmoteSlotItems();
  };
  h.sendEquipment = [] {
    if (Holder* holder = Holder::Get()) holder->SendPlayerDataToServer();
  };
  h.showWarningToast = [](const std::string& textId) {
    const LocalizationManager* texts = LocalizationManager::Instance();
    // Without a localization manager the toast shows the raw text id.
    UIRoot::ShowToast(textId, engine::Color::white(), engine::Color::black(),
                      texts != nullptr ? texts->GetLocaleString(textId) : textId);
  };
  Holder::Hooks::equippedEmotesCsv = [] { return EmoteSystem::Instance().GetAllEquippedEmotesAsCsv(); };

  S::OnSession(net::SessionArea::Emotes) = EmoteSteps;
  // A fresh draw for every queue request: a rematch may bring other emotes.
  S::nextPlayerEmotes = [] {
    // The draw has to come before the read, since the list returned is the one just drawn.
    EmoteSystem::Instance().SetPlayerNextEmotes();
    return EmoteSystem::Instance().GetNextPlayerEmotesAsList();
  };
  // The opponent's emotes are known before the match's own start handling shows them.
  S::onGameStarting = [matchStart = S::onGameStarting](const protocol::game_starting& data, bool fakeServer) {
    EmoteSystem::Instance().SetOpponentNextEmotes({data.opponent_selected_emotes().begin(),
                                                   data.opponent_selected_emotes().end()});
    // matchStart is the handler the slot held when BindEmotes ran, captured before the slot was
    // overwritten. A handler assigned later replaces this wrapper, and the opponent's emotes are
    // then not set unless it chains in the same way.
    if (matchStart) matchStart(data, fakeServer);
  };
  EmoteUtils::hooks().sceneObjects = EmoteScene;
  UIMatchMakingPage::hooks().opponentEmotesReady = [] { return EmoteSystem::Instance().AreOpponentBundleReady(); };
  UIHubPage::hooks().newEmotes = [] { return EmoteSystem::Instance().GetNumberOfNewEmotes(std::nullopt); };
  FooterManager::hooks().refreshEmotesBadge = [] {
    for (FooterBarEmotesBadge* badge : FooterBarEmotesBadge::Find(true)) badge->Setup();
  };
  (void)waiting;
}

}  // namespace freekick::app
