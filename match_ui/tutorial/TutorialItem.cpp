/*
 * Decides whether a lobby element is usable and which look its animator plays, from the tutorial,
 * the player's level and the connection. Tutorial callbacks and OnEnable end in SetUsable for an
 * immediate change or in StartUnlock for a delayed one, and UnlockRoutine itself works through
 * SetUsable. SetUsable picks the look and PlayLook plays it if it differs from the last. An unlock
 * that cannot run while the object is inactive is remembered in pendingUnlockRoutine and started
 * by the next OnEnable. lastPlayerLevel holds the level seen at the last check, so a rise can be
 * told from a level already known.
 */
#include "match_ui/tutorial/TutorialItem.h"

#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "career/core/CareerManager.h"
#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTexts.h"
#include "controller/TutorialManager.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"

namespace {

bool CanAnimateItems() {
  const TutorialManager* manager = TutorialManager::Get();
  return manager != nullptr && manager->CanAnimateItems();
}

}  // namespace

void TutorialItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("unlocksAtLevelTf", unlocksAtLevelTf);
  v.Field("unlockAudioClipName", unlockAudioClipName);
  v.Field("groupId", groupId);
  v.Field("unlockDelay", unlockDelay);
  v.Field("lockedOffline", lockedOffline);
  v.Field("forcedActiveOffline", forcedActiveOffline);
  v.Field("unlockType", unlockType);
}

int32_t TutorialItem::PlayerLevel() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.level() : 0;
}

bool TutorialItem::Connected() {
  const ServerConnection* connection = ServerConnection::Instance();
  // Offline mode counts as disconnected even while a connection is up.
  return connection != nullptr && connection->IsConnected() && !net::ServerConnectionServices::IsOfflineMode();
}

void TutorialItem::Awake() {
  ComputeUnlockMinLevel();
  myAnimator = GetComponent<engine::Animator>();
  tutorialState = -1;
  pendingUnlockRoutine = false;
  animate = CanAnimateItems();
  if (TutorialManager* manager = TutorialManager::Get()) manager->Subscribe(this);
  // Taken before the first CheckUnlockState, so a level the player already had is not mistaken for
  // a level-up.
  lastPlayerLevel = PlayerLevel();
}

void TutorialItem::OnEnable() {
  // The interface may wake before the tutorial's scene: register on the first activation it is there.
  if (TutorialManager* manager = TutorialManager::Get()) manager->Subscribe(this);
  CheckUnlockState();
}

void TutorialItem::OnDisable() {
  // Deactivation stops the routine; the next activation finishes the unlock.
  if (isUnlocking) pendingUnlockRoutine = true;
  unlockRoutine.reset();
  // The animator drops its state with the object: the next look must be played again.
  if (!myAnimator || !myAnimator->keepAnimatorStateOnDisable) ForgetLook();
}

void TutorialItem::Update() {
  // The look follows the connection while it is down.
  if (!IsConnected) SetUsable(usable, lockGfxActive);
}

void TutorialItem::OnDestroy() {
  if (TutorialManager* manager = TutorialManager::Get()) manager->Unsubscribe(this);
}

bool TutorialItem::IsAlive() { return gameObject() != nullptr && !gameObject()->IsDestroyed(); }

void TutorialItem::ComputeUnlockMinLevel() {
  const ReroraABTests* tests = ReroraABTests::Instance();
  const ConfigurationManager* config = ConfigurationManager::Get();
  const CareerManager* career = CareerManager::Instance();
  bool levelled = true;
  // Outside group B this unlock type falls to the last branch and has no level lock.
  if (unlockType == UnlockType::MinLevelShootingRace && tests != nullptr &&
      tests->IsInGroupsForAbTest("sr_removal", {"B"})) {
    unlockMinLevel = config != nullptr ? config->GetGeneralParameter("shootingRaceLevelUnlock", -1) : -1;
  } else if (unlockType == UnlockType::MinLevelCareer) {
    unlockMinLevel = career != nullptr ? career->CareerUnlockLevel() : 3;
  } else {
    unlockMinLevel = 0;
    // A minimum of 0 lets through even the level 0 that PlayerLevel gives without player data.
    levelled = false;
  }
  if (engine::ui::Text* label = unlocksAtLevelTf.get()) {
    label->SetText(levelled ? lobby::ReplacedAll(lobby::Localized("unlocks_at_level"), "$1", std::to_string(unlockMinLevel))
                            : std::string());
  }
}

void TutorialItem::StopUnlock() {
  // Leaves isUnlocking alone; the callers set it themselves.
  if (unlockRoutine) StopRoutine(*unlockRoutine);
  unlockRoutine.reset();
}

void TutorialItem::StartUnlock() {
  StopUnlock();
  pendingUnlockRoutine = false;
  isUnlocking = true;
  unlockRoutine = StartRoutine(UnlockRoutine());
}

void TutorialItem::CheckUnlockState() {
  animate = CanAnimateItems();
  ComputeUnlockMinLevel();
  const int32_t level = PlayerLevel();
  TutorialManager* manager = TutorialManager::Get();
  // An owed or running unlock skips the level comparison and starts over with its full delay.
  if (!pendingUnlockRoutine && !isUnlocking) {
    tutorialUsable = manager == nullptr || manager->IsUsable(this);
    // Only a rise from a known level that reaches the minimum unlocks with the delay: from 4 to 5
    // with a minimum of 5 goes on to StartUnlock. A last level of 0 means the player data had not
    // arrived, so the first real level just sets the look.
    if (!tutorialUsable || lastPlayerLevel < 1 || lastPlayerLevel >= level || level < unlockMinLevel) {
      const bool nowUsable = tutorialUsable && level >= unlockMinLevel;
      const bool locked = (manager != nullptr && manager->IsLockedVisible(this)) || level < unlockMinLevel;
      SetUsable(nowUsable, locked && !nowUsable);
      lastPlayerLevel = level;
      return;
    }
  }
  StartUnlock();
  lastPlayerLevel = level;
}

void TutorialItem::OnTutorialStateChanged(bool gfxLocked, bool nowUsable, int32_t state, int32_t /*step*/) {
  if (state != tutorialState) {
    tutorialState = state;
    animate = CanAnimateItems();
  }
  tutorialUsable = nowUsable;
  const bool wantedLook = gfxLocked || PlayerLevel() < unlockMinLevel;
  // Uses the last checked level, not the current one: after a rise from 4 to 5 the item stays
  // unusable here until CheckUnlockState sees the rise and unlocks it.
  const bool u = nowUsable && lastPlayerLevel >= unlockMinLevel;
  if (u && usable) {
    if (!isUnlocking) {
      pendingUnlockRoutine = false;
      SetUsable(true, wantedLook);
    }
  } else if (!u) {
    StopUnlock();
    pendingUnlockRoutine = false;
    isUnlocking = false;
    SetUsable(false, wantedLook);
  } else if (gameObject()->activeInHierarchy()) {
    // A running unlock keeps its countdown when another tutorial step arrives.
    if (!isUnlocking) StartUnlock();
  } else {
    pendingUnlockRoutine = true;
  }
}

void TutorialItem::OnTutorialSessionStart() {
  // No state yet, so the next state change counts as new and reads the animation setting again.
  tutorialState = -1;
  animate = CanAnimateItems();
  TutorialManager* manager = TutorialManager::Get();
  const int32_t level = PlayerLevel();
  const bool nowUsable = (manager == nullptr || manager->IsUsable(this)) && level >= unlockMinLevel;
  const bool locked = (manager != nullptr && manager->IsLockedVisible(this)) || level < unlockMinLevel;
  SetUsable(nowUsable, locked && !nowUsable);
}

void TutorialItem::OnTutorialsEnded() {
  tutorialUsable = true;
  if (lastPlayerLevel < unlockMinLevel) return;
  if (gameObject()->activeInHierarchy()) {
    StartUnlock();
  } else {
    // An inactive object cannot run the routine, so the flag is set now and OnEnable plays the
    // unlock.
    usable = true;
    pendingUnlockRoutine = true;
  }
}

engine::Routine TutorialItem::UnlockRoutine() {
  if (!animate || !CanAnimateItems()) {
    // With animations off the item is usable at once, and SetUsable chooses "idle" even if the
    // locked look was active.
    SetUsable(true, lockGfxActive);
    co_return;
  }
  // Locked for the delay, then the unlock look. The unlock still runs while
  // it waits: a page left meanwhile owes it, and a tutorial step does not restart it.
  for (float t = unlockDelay; t > 0.0f; t -= TimeManager::deltaTime()) {
    co_await engine::NextFrame{};
    SetUsable(false, lockGfxActive);
    // SetUsable has just cleared this flag, so each waiting frame must set it again.
    isUnlocking = true;
  }
  // Usable while the lock look is still set is the combination that SetUsable turns into "unlock".
  SetUsable(true, lockGfxActive);
}

void TutorialItem::SetUsable(bool nowUsable, bool lockGfx) {
  IsConnected = Connected();
  usable = nowUsable;
  lockGfxActive = lockGfx;
  bool lookUsable = nowUsable;
  bool lookLocked = lockGfx;
  // Changes only the look; the usable field keeps the real answer, which TutorialButton reads.
  if (!IsConnected && forcedActiveOffline) {
    lookUsable = true;
    lookLocked = false;
  }
  if (myAnimator) {
    std::string look;
    // Being offline outranks the other looks, even for an item forced active.
    if (!IsConnected && lockedOffline) {
      look = "offline";
    } else if (lookLocked && !lookUsable) {
      look = "locked";
    } else if (lookLocked && animate && CanAnimateItems()) {
      look = "unlock";
    } else {
      look = "idle";
    }
    PlayLook(look);
  }
  isUnlocking = false;
}

void TutorialItem::PlayLook(const std::string& look) {
  // Replaying the same look every frame would hold it on its first pose.
  if (look == currentLook_) return;
  currentLook_ = look;
  if (look == "unlock" && !unlockAudioClipName.empty() && !TutorialManager::IsInState("GoalkeepingTutorial") &&
      !TutorialManager::IsInState("MatchWithBotFreeKicks")) {
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(unlockAudioClipName, false);
  }
  // The reference is not checked here: SetUsable calls this only when there is an animator.
  engine::Animator* animator = myAnimator.get();
  animator->Play(look, 0, 0.0f);
  // A zero-length update applies the new pose now rather than on the animator's next update.
  if (animator->gameObject()->activeInHierarchy()) animator->Update(0.0f);
}

ENGINE_REGISTER_ENUM(TutorialItem::UnlockType, TutorialOnly, MinLevelCareer, Network, MinLevelShootingRace);
ENGINE_REGISTER_TYPE(TutorialItem, engine::Component);
