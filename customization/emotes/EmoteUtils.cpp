/*
 * Turns an emote asset into timed events on the scene's characters, camera, ball, props, sounds
 * and preview shadows, and hands them to AnimationsSyncher to be played as one group. The scene
 * objects come from a hook and are kept in one static state, together with an override controller
 * per character and gender, which ApplyEmote fills with the emote's clips and Clear empties when
 * the emote ends. The two composite builders only collect events, so a builder that finds broken
 * data can give up and let the caller try the built-in emote. Characters must be running those
 * override controllers before a clip written into them can show, which is what the adopting
 * functions see to.
 */
#include "customization/emotes/EmoteUtils.h"

#include <algorithm>
#include <array>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "config/ConfigurationManager.h"
#include "core/GenericEvent.h"
#include "core/extensions/TransformExtensions.h"
#include "core/scene/AnimationSteps.h"
#include "customization/character/CharacterCustomVariant.h"
#include "customization/character/EyeHandler.h"
#include "customization/emotes/EmoteScriptableVictory.h"
#include "customization/emotes/EmoteSystem.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/audio/AudioClip.h"
#include "match/anim/AnimatorHandler.h"
#include "presentation/audio/AudioInstantiateEvent.h"
#include "presentation/audio/AudioPlayEvent.h"
#include "presentation/audio/GameAudioManager.h"

ENGINE_REGISTER_TYPE(OtherStrikerEmoteStateBehaviour, engine::StateMachineBehaviour);

namespace {

using Ctrl = EmoteUtils::OverrideControllerPtr;
using Possible = EmoteScriptableBase::AnimationPossibleActors;
// Name of the clip that gets replaced when no other is named. Props and shadows use it for their
// single clip, and ApplyClip turns an empty id into it.
constexpr const char* kEmpty = "Empty";
constexpr const char* kDefaultState = "Default";
constexpr const char* kLoseState = "Reward_Lose";
constexpr int32_t kMaleFlag = static_cast<int32_t>(CharacterFilterFlag::Male);
constexpr int32_t kFemaleFlag = 12;  // both woman flags

// The values are the indexes into SceneState::characters, so their order and the array size of
// four belong together.
enum Slot : size_t { PlayerStriker = 0, PlayerKeeper = 1, OpponentStriker = 2, OpponentKeeper = 3 };

// The references may outlive their objects and then read as null, so users test them before each
// use. The two override controllers are made on demand by ControllerOf and live until Bind assigns
// another object. The two flags limit the missing-entry error to one per gender and bound object.
struct Character {
  engine::Ref<engine::GameObject> object;
  engine::Ref<AnimatorAvatarCustomVariant> variant;
  engine::Ref<engine::Animator> animator;
  engine::Ref<EyeHandler> eyes;
  Ctrl male, female;
  bool reportedMale = false, reportedFemale = false;
};

// Everything the functions here share between calls. The last groups are kept so that callers can
// ask for the most recently started matchmaking or victory group.
struct SceneState {
  std::array<Character, 4> characters;
  engine::Ref<engine::Animator> camera;
  Ctrl cameraOverride;
  engine::Ref<engine::Transform> listener, menuCamera, playerBall, opponentBall, rewardSpot, cameraJoint;
  bool lookedUp = false;
  AnimationsSyncher::GroupPtr lastGroup;
  AnimationsSyncher::GroupPtr lastVictoryGroup;
};

SceneState& State() {
  static SceneState state;
  // The comma expression registers the reset exactly once, on the first call. After an engine
  // reset the state is assigned afresh, which drops the controllers and groups and forces a new
  // lookup, while references to the static itself stay valid.
  static const bool registered = (engine::OnEngineReset([] { state = SceneState{}; }), true);
  (void)registered;
  return state;
}

void Bind(Character& c, engine::GameObject* object) {
  // Binding the same object again keeps its override controllers and whatever clips are applied to
  // them. This matters because Scene() may bind repeatedly while the camera is absent. A null
  // object always clears the entry.
  if (c.object.get() == object && object != nullptr) return;
  c = Character{};
  c.object = object;
  if (object == nullptr) return;
  auto* variant = object->GetComponent<AnimatorAvatarCustomVariant>();
  c.variant = variant;
  engine::Animator* animator = variant != nullptr ? variant->myAnimator.get() : nullptr;
  // The variant's own animator takes precedence. The animator on the object serves characters
  // without a variant, or whose variant has none, and those can play states but get no override
  // controllers.
  c.animator = animator != nullptr ? animator : object->GetComponent<engine::Animator>();
  c.eyes = object->GetComponent<EyeHandler>();
}

// Looked up on first use and again while a kept character is gone.
SceneState& Scene() {
  SceneState& s = State();
  // One lost character or a missing camera is enough to ask the hook again for everything. In a
  // scene that has no emote camera this means every call runs the hook, so the hook has to be
  // cheap and give steady answers.
  bool stale = !s.lookedUp;
  for (const Character& c : s.characters) stale = stale || !c.object;
  // The level with the emote camera may load after the menus.
  stale = stale || !s.camera;
  if (stale && EmoteUtils::hooks().sceneObjects) {
    const EmoteUtils::SceneObjects found = EmoteUtils::hooks().sceneObjects();
    Bind(s.characters[PlayerStriker], found.striker.get());
    Bind(s.characters[PlayerKeeper], found.goalkeeper.get());
    Bind(s.characters[OpponentStriker], found.opponentStriker.get());
    Bind(s.characters[OpponentKeeper], found.opponentGoalkeeper.get());
    // The camera's override wraps the controller of one particular animator, so it is dropped
    // before another camera takes its place. CameraOverride then builds a new one on demand.
    if (s.camera.get() != found.cameraEmote.get()) s.cameraOverride.reset();
    s.camera = found.cameraEmote;
    s.listener = found.audioListener;
    s.menuCamera = found.menuCamera;
    s.playerBall = found.playerBall;
    s.opponentBall = found.opponentBall;
    s.rewardSpot = found.playerRewardSpot;
    s.cameraJoint = found.cameraEmoteJoint;
    s.lookedUp = true;
  }
  return s;
}

// Goes through Scene(), so a call may refresh the lookup. The reference stays valid because the
// array is static, but a later lookup can replace what it refers to.
Character& CharacterAt(Slot slot) { return Scene().characters[slot]; }

// The override controller over the controller of the variant's first entry for that gender.
Ctrl ControllerOf(Slot slot, bool female) {
  Character& c = CharacterAt(slot);
  // A reference to the cached slot, so that the assignment further down stores the new controller
  // in the character and the next call returns the very same object. Runs() depends on that
  // identity.
  Ctrl& kept = female ? c.female : c.male;
  if (kept) return kept;
  const AnimatorAvatarCustomVariant* variant = c.variant.get();
  if (variant == nullptr) return nullptr;
  const int32_t wanted = female ? kFemaleFlag : kMaleFlag;
  for (const auto& entry : variant->AnimatorAvatars) {
    // The whole value must be equal, this is no test for a single bit. For the woman the entry has
    // to hold 12, that is 8 and 4 together; an entry with just one of the two is passed over.
    if (static_cast<int32_t>(entry.Character) != wanted) continue;
    auto base = engine::AnimatorController::Load(entry.Controller);
    if (!base) return nullptr;  // logged by the loader
    kept = std::make_shared<engine::AnimatorOverrideController>(base);
    return kept;
  }
  bool& reported = female ? c.reportedFemale : c.reportedMale;
  if (!reported) {
    engine::Debug::LogError("EmoteUtils: the avatar variant of " + c.object->name() + " has no " +
                            (female ? "Female" : "Male") + " entry");
    reported = true;
  }
  return nullptr;
}

// Compares the controller objects and not their content. A different override over the same base
// controller does not count, and a missing animator or controller gives false.
bool Runs(const engine::Animator* animator, const Ctrl& controller) {
  return animator != nullptr && controller && animator->runtimeAnimatorController().get() == controller.get();
}

// The animator runs our override of the controller its variant set up, so
// that clips written into the override show.
void Adopt(Slot slot) {
  Character& c = CharacterAt(slot);
  engine::Animator* animator = c.animator.get();
  const AnimatorAvatarCustomVariant* variant = c.variant.get();
  if (animator == nullptr || variant == nullptr) return;
  const Ctrl male = ControllerOf(slot, false);
  const Ctrl female = ControllerOf(slot, true);
  // If either gender's override is already running it is left in place, even when the variant's
  // current avatar says otherwise. Setting a controller is thus limited to characters that run
  // something else.
  if (Runs(animator, male) || Runs(animator, female)) return;
  const auto* current = variant->currentAnimationAvatar;
  // Without a current avatar the male controller is chosen.
  const bool isFemale = current != nullptr && static_cast<int32_t>(current->Character) == kFemaleFlag;
  // The chosen controller is null if the variant has no entry for that gender, and the animator
  // then keeps what it runs.
  const Ctrl& chosen = isFemale ? female : male;
  if (chosen) animator->SetRuntimeAnimatorController(chosen);
}

// Before a side's emote: its characters may still run the plain controllers
// (no matchmaking page shown yet, or a look change set them again).
void AdoptSide(bool isPlayer) {
  Adopt(isPlayer ? PlayerStriker : OpponentStriker);
  Adopt(isPlayer ? PlayerKeeper : OpponentKeeper);
}

Ctrl CameraOverride() {
  SceneState& s = Scene();
  engine::Animator* camera = s.camera.get();
  if (camera == nullptr) return nullptr;
  if (!s.cameraOverride) {
    auto current = camera->runtimeAnimatorController();
    // A camera that already runs an override keeps it, so clips set on it elsewhere are not lost.
    // Otherwise its plain controller is wrapped once. A camera with no controller at all yields
    // null, and callers have to cope with that.
    if (auto asOverride = std::dynamic_pointer_cast<const engine::AnimatorOverrideController>(current)) {
      s.cameraOverride = std::const_pointer_cast<engine::AnimatorOverrideController>(asOverride);
    } else if (current) {
      s.cameraOverride = std::make_shared<engine::AnimatorOverrideController>(current);
    }
  }
  // Something else may have set another controller on the camera since the override was made, so
  // it is put back on each call. Clips written into an override that isn't running would not be
  // seen.
  if (s.cameraOverride && camera->runtimeAnimatorController().get() != s.cameraOverride.get())
    camera->SetRuntimeAnimatorController(s.cameraOverride);
  return s.cameraOverride;
}

// Skips null controllers as well as repeats, so lists built with it can be used without further
// checks.
void AddOnce(std::vector<Ctrl>& list, const Ctrl& c) {
  if (c && std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

std::vector<Ctrl> ControllersOf(const EmoteScriptableBase::ClipData& entry, bool isPlayer) {
  std::vector<Ctrl> out;
  const Slot striker = isPlayer ? PlayerStriker : OpponentStriker;
  const Slot keeper = isPlayer ? PlayerKeeper : OpponentKeeper;
  for (const bool female : {false, true}) {
    // An entry needs a gender bit and a position bit to reach anything. Female with Striker and
    // GoalKeeper gives two controllers, the keeper's first; Striker without a gender gives none.
    if ((entry.possibleActors & (female ? Possible::Female : Possible::Male)) == 0) continue;
    if ((entry.possibleActors & Possible::GoalKeeper) != 0) AddOnce(out, ControllerOf(keeper, female));
    if ((entry.possibleActors & Possible::Striker) != 0) AddOnce(out, ControllerOf(striker, female));
  }
  return out;
}

std::string NameOf(const EmoteScriptableBase& emote) { return emote.id.empty() ? std::string("an emote") : emote.id; }

// One entry with an actor clip is enough. An emote with entries but no clip in them counts as
// having no data, and the builders refuse it.
bool HasClipData(const EmoteScriptableBase& emote) {
  return std::any_of(emote.clipsData.begin(), emote.clipsData.end(), [](const auto& c) { return c.actorClip; });
}

bool SoundsOn() {
  const GameAudioManager* audio = GameAudioManager::Instance();
  return audio != nullptr && audio->SoundsEnabled;
}

float GeneralParameter(const char* name, float fallback) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  return config != nullptr ? config->GetGeneralParameter(name, fallback) : fallback;
}

// Wraps plain functions as an event: the trigger belongs to the delay, and the end function undoes
// what the trigger did. Most uses pass no end function.
std::shared_ptr<AnimationsSyncher::EventPtr::element_type> Generic(float delay, std::function<void()> trigger,
                                                                   std::function<void()> end = {}) {
  return std::make_shared<GenericEvent>(delay, std::move(trigger), nullptr, std::move(end));
}

void PlayFromStart(engine::GameObject* actor, const std::string& state) {
  if (actor == nullptr) return;
  // A character with a working handler is played through it, so the handler takes part in the
  // change. The plain animator is the way for objects without one. The trailing 0.0f starts the
  // state at its beginning even if it is already the current one.
  if (auto* handler = actor->GetComponent<AnimatorHandler>(); handler != nullptr && handler->MasterAnimator() != nullptr) {
    handler->PlayAnimation(state, -1, 0.0f);
  } else if (auto* animator = actor->GetComponent<engine::Animator>()) {
    animator->Play(state, -1, 0.0f);
  }
}

void SetShown(const engine::Ref<engine::Transform>& t, bool shown) {
  if (engine::Transform* object = t.get()) object->gameObject()->SetActive(shown);
}

// A preview shadow plays its clip through an override of its own animator, from the start.
void PlayShadowClip(std::vector<AnimationsSyncher::EventPtr>& events, float delay, const engine::AnimationClipPtr& clip,
                    const engine::Ref<engine::GameObject>& shadow) {
  auto* shadowAnimator = shadow ? shadow->GetComponent<engine::Animator>() : nullptr;
  // The override is queued before the play event so that the default state starts with the clip
  // already in place. The animator is kept as a reference that can go null, since the shadow may
  // be destroyed before the delay is over.
  events.push_back(std::make_shared<CreateAndApplyOverrideControllerEvent>(delay, clip, kEmpty, true, shadowAnimator));
  engine::Ref<engine::Animator> played(shadowAnimator);
  events.push_back(Generic(delay, [played] {
    if (played) played->Play(kDefaultState, -1, 0.0f);
  }));
}

// A matchmaking asset of a side's next emote, else the built-in one.
std::shared_ptr<EmoteScriptableBase> NextMatchmakingAsset(EmoteSystem::EmotePlayer side) {
  EmoteSystem& system = EmoteSystem::Instance();
  const int32_t id = system.GetNextEmotesToBePlayedID(side, EmoteSystem::EmoteType::MatchMaking);
  std::shared_ptr<EmoteScriptableBase> asset = system.GetEmoteAssetBundle(id, nullptr);
  // An asset of another kind under the same id is not accepted, nor is one that isn't loaded. Both
  // cases lead to the built-in emote, and the result is null only if that is missing as well.
  if (asset && dynamic_cast<EmoteScriptableMatchmaking*>(asset.get()) != nullptr) return asset;
  return system.defaultMatchMakingEmoteBundle();
}

}  // namespace

// The hooks live outside SceneState, so an engine reset clears the looked-up objects but keeps the
// function that finds them.
EmoteUtils::Hooks& EmoteUtils::hooks() {
  static Hooks h;
  return h;
}

// ---------------------------------------------------------------- lookups

AnimatorAvatarCustomVariant* EmoteUtils::StrikerCustomVariant() { return CharacterAt(PlayerStriker).variant.get(); }
AnimatorAvatarCustomVariant* EmoteUtils::OpponentStrikerCustomVariant() {
  return CharacterAt(OpponentStriker).variant.get();
}
AnimatorAvatarCustomVariant* EmoteUtils::GoalkeeperCustomVariant() { return CharacterAt(PlayerKeeper).variant.get(); }
AnimatorAvatarCustomVariant* EmoteUtils::OpponentGoalkeeperCustomVariant() {
  return CharacterAt(OpponentKeeper).variant.get();
}
engine::Animator* EmoteUtils::StrikerAnimator() { return CharacterAt(PlayerStriker).animator.get(); }
engine::Animator* EmoteUtils::OpponentStrikerAnimator() { return CharacterAt(OpponentStriker).animator.get(); }
EyeHandler* EmoteUtils::StrikerEyes() { return CharacterAt(PlayerStriker).eyes.get(); }
Ctrl EmoteUtils::MaleStrikerController() { return ControllerOf(PlayerStriker, false); }
Ctrl EmoteUtils::FemaleStrikerController() { return ControllerOf(PlayerStriker, true); }
Ctrl EmoteUtils::MaleGoalkeeperController() { return ControllerOf(PlayerKeeper, false); }
Ctrl EmoteUtils::FemaleGoalkeeperController() { return ControllerOf(PlayerKeeper, true); }
Ctrl EmoteUtils::OpponentMaleStrikerController() { return ControllerOf(OpponentStriker, false); }
Ctrl EmoteUtils::OpponentFemaleStrikerController() { return ControllerOf(OpponentStriker, true); }
Ctrl EmoteUtils::OpponentMaleGoalkeeperController() { return ControllerOf(OpponentKeeper, false); }
Ctrl EmoteUtils::OpponentFemaleGoalkeeperController() { return ControllerOf(OpponentKeeper, true); }
Ctrl EmoteUtils::CameraVictory() { return CameraOverride(); }

// The answer is read from the controller now running. Until the striker has been adopted it runs
// neither override and counts as not female, so adopting has to come before this question.
bool EmoteUtils::IsPlayerFemale() { return Runs(StrikerAnimator(), FemaleStrikerController()); }
bool EmoteUtils::IsOpponentFemale() { return Runs(OpponentStrikerAnimator(), OpponentFemaleStrikerController()); }

int32_t EmoteUtils::GetActorRole(const engine::GameObject* actor) {
  if (actor == nullptr) return 0;
  for (const Slot slot : {PlayerStriker, PlayerKeeper, OpponentStriker, OpponentKeeper}) {
    const Character& c = CharacterAt(slot);
    // Only the object itself matches. A child of a character or a preview shadow has no role and
    // gets 0.
    if (c.object.get() != actor) continue;
    const int32_t position = slot == PlayerStriker || slot == OpponentStriker ? Possible::Striker : Possible::GoalKeeper;
    // Joins one position bit and one gender bit, for example Striker with Female. A character that
    // runs neither of its overrides also yields 0, the same as an unknown actor.
    if (Runs(c.animator.get(), ControllerOf(slot, false))) return position | Possible::Male;
    if (Runs(c.animator.get(), ControllerOf(slot, true))) return position | Possible::Female;
    return 0;
  }
  return 0;
}

// ---------------------------------------------------------------- clips

void EmoteUtils::ApplyClip(engine::AnimatorOverrideController* controller, const engine::AnimationClipPtr& clip,
                           const std::string& animationId) {
  // The whole list is read, changed in one place and written back, so the overrides of other clips
  // on this controller survive.
  if (controller == nullptr) return;
  std::vector<engine::AnimatorOverrideController::ClipPair> pairs = GetClips(controller);
  const std::string name = animationId.empty() ? kEmpty : animationId;
  for (auto& pair : pairs) {
    // The match is on the name of the original clip, which stays the same however often it is
    // overridden. A second call with the same name therefore replaces the earlier clip.
    if (!pair.first || pair.first->name != name) continue;
    // Overriding a clip with itself is stored as no override. Passing a null clip likewise
    // restores the original.
    pair.second = clip == pair.first ? nullptr : clip;
    break;
  }
  if (!pairs.empty()) controller->ApplyOverrides(pairs);
}

std::vector<engine::AnimatorOverrideController::ClipPair> EmoteUtils::GetClips(
    const engine::AnimatorOverrideController* controller) {
  return controller != nullptr ? controller->GetOverrides() : std::vector<engine::AnimatorOverrideController::ClipPair>{};
}

void EmoteUtils::Clear(engine::AnimatorOverrideController* controller) {
  if (controller == nullptr) return;
  std::vector<engine::AnimatorOverrideController::ClipPair> pairs = GetClips(controller);
  for (auto& pair : pairs) pair.second = nullptr;
  controller->ApplyOverrides(pairs);
}

void EmoteUtils::RemoveAllOverrides() {
  // Adopting comes first so that the controllers emptied below are the ones the animators run.
  for (const Slot slot : {PlayerStriker, PlayerKeeper, OpponentStriker, OpponentKeeper}) Adopt(slot);
  Clear(MaleStrikerController().get());
  Clear(MaleGoalkeeperController().get());
  Clear(FemaleStrikerController().get());
  Clear(FemaleGoalkeeperController().get());
  Clear(OpponentMaleStrikerController().get());
  Clear(OpponentMaleGoalkeeperController().get());
  Clear(OpponentFemaleStrikerController().get());
  Clear(OpponentFemaleGoalkeeperController().get());
  Clear(CameraVictory().get());
}

// Must reach the same controllers as ApplyEmote, because the end of an emote uses this list to
// decide what to clear. A controller missing here would keep showing the emote's clip after the
// emote is over.
std::vector<Ctrl> EmoteUtils::GetOverrideControllers(EmoteScriptableBase* emote, bool isPlayer) {
  std::vector<Ctrl> out;
  if (emote == nullptr) return out;
  if (dynamic_cast<EmoteScriptableVictory*>(emote) != nullptr) AddOnce(out, CameraVictory());
  for (const auto& entry : emote->clipsData)
    for (const Ctrl& c : ControllersOf(entry, isPlayer)) AddOnce(out, c);
  return out;
}

std::vector<Ctrl> EmoteUtils::ApplyEmote(EmoteScriptableBase* emote, bool isPlayer, bool isFemale, bool isSingleplayer,
                                         bool isPreview) {
  std::vector<Ctrl> touched;
  if (emote == nullptr) return touched;
  std::string clipName = isFemale ? "Woman_IdleUI_MM_Left" : "IdleUI_MM_Left";
  if (auto* victory = dynamic_cast<EmoteScriptableVictory*>(emote)) {
    const Ctrl camera = CameraVictory();
    // The camera has one controller for both sides, so each side writes under its own clip name
    // and leaves the other's alone. A preview uses the victory name for either side. ApplyClip
    // ignores a null controller, so a scene without the camera only loses this part.
    ApplyClip(camera.get(), victory->GetCameraClip(isSingleplayer, isPreview),
              isPlayer || isPreview ? "Victory_Camera" : "Defeat_Camera");
    AddOnce(touched, camera);
    clipName = "Victory";
  }
  // The entries share one clip name. If two entries reach the same controller, the later one's
  // clip replaces the earlier one's, so the order in the asset decides.
  for (const auto& entry : emote->clipsData) {
    for (const Ctrl& c : ControllersOf(entry, isPlayer)) {
      ApplyClip(c.get(), entry.actorClip, clipName);
      AddOnce(touched, c);
    }
  }
  return touched;
}

// ---------------------------------------------------------------- actors

std::optional<std::vector<engine::GameObject*>> EmoteUtils::GetSceneActors(EmoteScriptableBase* emote,
                                                                           int32_t activeRole, bool isPlayer) {
  // An empty list and no value mean different things: the first is an emote without acting
  // characters or a null emote, the second an emote whose role can't be resolved. The victory
  // builder goes on with the first and stops at the second.
  std::vector<engine::GameObject*> out;
  if (emote == nullptr) return out;
  const int32_t flags = emote->activeActors;
  // The role is checked only if the emote asks for the primary or secondary actor. An emote that
  // names Striker or GoalKeeper directly works with any role value.
  if ((flags & (EmoteScriptableBase::PrimaryRole | EmoteScriptableBase::SecondaryRole)) != 0 &&
      activeRole != Attacker && activeRole != Defender) {
    engine::Debug::LogError("EmoteUtils: " + NameOf(*emote) + " needs the player's role: activeRole out of range");
    return std::nullopt;
  }
  // The acting characters are the objects of the scene's avatar variants.
  const auto objectOf = [](AnimatorAvatarCustomVariant* variant, Slot slot) {
    return variant != nullptr ? variant->gameObject() : CharacterAt(slot).object.get();
  };
  engine::GameObject* striker = isPlayer ? objectOf(StrikerCustomVariant(), PlayerStriker)
                                         : objectOf(OpponentStrikerCustomVariant(), OpponentStriker);
  engine::GameObject* keeper = isPlayer ? objectOf(GoalkeeperCustomVariant(), PlayerKeeper)
                                        : objectOf(OpponentGoalkeeperCustomVariant(), OpponentKeeper);
  const auto add = [&out](engine::GameObject* actor) {
    // Flags may point at the same character twice. Striker with PrimaryRole and an attacker gives
    // the striker once, so it gets one set of eye and play events.
    if (actor != nullptr && std::find(out.begin(), out.end(), actor) == out.end()) out.push_back(actor);
  };
  if ((flags & EmoteScriptableBase::Striker) != 0) add(striker);
  if ((flags & EmoteScriptableBase::GoalKeeper) != 0) add(keeper);
  // The attacker's primary actor is the striker and the defender's is the keeper. The secondary
  // actor is the other one of the pair.
  if ((flags & EmoteScriptableBase::PrimaryRole) != 0) add(activeRole == Attacker ? striker : keeper);
  if ((flags & EmoteScriptableBase::SecondaryRole) != 0) add(activeRole == Attacker ? keeper : striker);
  return out;
}

std::vector<engine::GameObject*> EmoteUtils::GetEmoteActors(const std::shared_ptr<EmoteScriptableBase>& emote,
                                                            int32_t role, bool isPlayer) {
  // For callers that have no use for the difference: an unresolved role becomes an empty list
  // here.
  return GetSceneActors(emote.get(), role, isPlayer).value_or(std::vector<engine::GameObject*>{});
}

engine::Animator* EmoteUtils::CameraEmoteAnimator() { return Scene().camera.get(); }
engine::Transform* EmoteUtils::CameraEmoteJoint() { return Scene().cameraJoint.get(); }
engine::Transform* EmoteUtils::PlayerRewardSpot() { return Scene().rewardSpot.get(); }

// ---------------------------------------------------------------- building blocks

const EmoteScriptableBase::EyesData* EmoteUtils::GetEyesAnimationData(const engine::GameObject* actor,
                                                                      const EmoteScriptableBase* emote) {
  if (emote == nullptr || emote->clipsData.empty()) return nullptr;
  const int32_t role = GetActorRole(actor);
  for (const auto& entry : emote->clipsData)
    if ((entry.possibleActors & role) == role) return &entry.eyesData;
  // The pointer goes into the emote's own data and is valid only as long as the emote and its clip
  // list are unchanged.
  return &emote->clipsData.front().eyesData;
}

void EmoteUtils::CreateEyesEvents(Events& events, const EmoteScriptableBase* emote, EyeHandler* eyeHandler, float delay,
                                  const std::string& clipToOverride) {
  if (emote == nullptr || eyeHandler == nullptr || emote->clipsData.empty()) return;
  const EmoteScriptableBase::EyesData* eyes = GetEyesAnimationData(eyeHandler->gameObject(), emote);
  if (eyes == nullptr) return;
  engine::Ref<EyeHandler> handler(eyeHandler);
  auto locator = eyes->locator.empty() ? nullptr : engine::Template::Load(eyes->locator);
  // The animated target needs both a clip and a template that loads. If either is missing, the
  // code goes on to the simpler choice of following the menu camera.
  if (eyes->clip && locator) {
    // Read while the events are being built, not when they run. With a delay the target appears
    // where the eyes were at building time.
    const engine::Vector3 at = eyeHandler->transform()->position();
    auto target = std::make_shared<InstancingEvent>(delay, locator, nullptr, at, engine::Quaternion::identity(),
                                                    engine::Vector3(1, 1, 1), true, false, false, std::string(),
                                                    std::vector<engine::Ref<engine::Transform>>{});
    events.push_back(target);
    // Without a parent the created target still has to be put at the eyes.
    events.push_back(Generic(delay, [target, at] {
      if (engine::Transform* t = target->GetInstantiatedObject()) t->SetPositionAndRotation(at, engine::Quaternion::identity());
    }));
    events.push_back(std::make_shared<CreateAndApplyOverrideControllerEvent>(
        delay, eyes->clip, clipToOverride.empty() ? kEmpty : clipToOverride, true, nullptr));
    // Queued after the instancing event because it asks that event for its object. If the target
    // has no Eyes_Joint child, the eyes follow the target itself. The end function gives them back
    // to their default, otherwise they would stay on a target that belongs to the finished emote.
    events.push_back(Generic(
        delay,
        [target, handler] {
          engine::Transform* t = target->GetInstantiatedObject();
          if (handler && t != nullptr) {
            engine::Transform* joint = TransformExtensions::FindChildRecursive(t, "Eyes_Joint");
            handler->FollowTransform(joint != nullptr ? joint : t);
          }
        },
        [handler] {
          if (handler) handler->FollowDefault();
        }));
    // Restarts the target's animator once the clip override has been queued, so the eye movement
    // starts together with the emote.
    events.push_back(Generic(delay, [target] {
      engine::Transform* t = target->GetInstantiatedObject();
      if (auto* animator = t != nullptr ? t->GetComponent<engine::Animator>() : nullptr)
        animator->Play(kDefaultState, -1, 0.0f);
    }));
    return;
  }
  // With neither a target nor the camera to follow, no event is added and the eyes go on as
  // before.
  if (!eyes->followCamera) return;
  const engine::Ref<engine::Transform> camera = Scene().menuCamera;
  events.push_back(Generic(
      delay,
      [handler, camera] {
        if (handler && camera) handler->FollowTransform(camera.get());
      },
      [handler] {
        if (handler) handler->FollowDefault();
      }));
}

void EmoteUtils::CreateCustomSubClip(Events& events, float delay, const engine::AnimationClipPtr& clip,
                                     const std::string& templateName, engine::Vector3 offset, engine::Vector3 rotation,
                                     const std::string& joint, engine::Transform* parent) {
  // An empty template name skips loading. The instancing event is added all the same, with a null
  // prop.
  auto prop = templateName.empty() ? nullptr : engine::Template::Load(templateName);
  events.push_back(std::make_shared<InstancingEvent>(delay, prop, parent, offset, engine::Quaternion::Euler(rotation),
                                                     engine::Vector3(1, 1, 1), true, false, true, joint,
                                                     std::vector<engine::Ref<engine::Transform>>{}));
  // Has to follow the instancing event: it is given no animator of its own, unlike the one for a
  // shadow.
  events.push_back(std::make_shared<CreateAndApplyOverrideControllerEvent>(delay, clip, kEmpty, true, nullptr));
}

bool EmoteUtils::CanUseSingleAudioSource(const EmoteScriptableBase* emote) {
  if (emote == nullptr) return false;
  const auto& entries = emote->audioClipsData;
  // Starts at the second entry and compares neighbours, so an emote with one sound or none passes
  // without a comparison.
  for (size_t i = 1; i < entries.size(); ++i) {
    const auto& earlier = entries[i - 1];
    const auto& later = entries[i];
    if (!earlier.audioClip || earlier.audioClip != later.audioClip) return false;
    // The later sound must start strictly after the earlier one has ended. For a clip of 2 seconds
    // started at 0, a repeat at 2.1 can share the source, while a repeat at 2.0 can't.
    if (!(later.triggerTime > earlier.triggerTime + earlier.audioClip->length())) return false;
  }
  return true;
}

void EmoteUtils::CreateAudioClips(Events& events, EmoteScriptableBase* emote, bool isPreview) {
  if (emote == nullptr || emote->audioClipsData.empty()) return;
  engine::Transform* listener = Scene().listener.get();
  const auto& entries = emote->audioClipsData;
  // Sources are made a little ahead of their sound; times count from the group's start.
  const auto lead = [](float t) { return std::max(0.0f, t - 0.1f); };
  // One source is created ahead of the first sound and then played once per entry. It takes the
  // first entry's position, so differing positions in later entries have no effect on this path.
  if (entries.size() == 1 || CanUseSingleAudioSource(emote)) {
    auto source = std::make_shared<AudioInstantiateEvent>(lead(entries[0].triggerTime), entries[0].audioClip, listener,
                                                          entries[0].position, isPreview);
    events.push_back(source);
    for (const auto& entry : entries) events.push_back(std::make_shared<AudioPlayEvent>(entry.triggerTime, source));
    return;
  }
  for (const auto& entry : entries) {
    auto source =
        std::make_shared<AudioInstantiateEvent>(lead(entry.triggerTime), entry.audioClip, listener, entry.position, isPreview);
    events.push_back(source);
    events.push_back(std::make_shared<AudioPlayEvent>(entry.triggerTime, source));
  }
}

// ---------------------------------------------------------------- matchmaking

float EmoteUtils::GetMatchmakingPlayerAnimationDelay() {
  const int32_t opponent =
      EmoteSystem::Instance().GetNextEmotesToBePlayedID(EmoteSystem::EmotePlayer::Opponent, EmoteSystem::EmoteType::MatchMaking);
  // Against the default emote the player starts at once. Against any other the player's emote
  // waits for the configured time, 0.3 if there is no configuration, so that the opponent's begins
  // first.
  return opponent == EmoteSystem::DEFAULT_MM_EMOTE ? 0.0f : GeneralParameter("matchmakingEmoteDelay", 0.3f);
}

std::optional<EmoteUtils::Composite> EmoteUtils::GetMatchmakingCompositeAnimation(
    const std::shared_ptr<EmoteScriptableBase>& emote, bool isPlayer, bool isFemale, float delay,
    bool includeCharacterAnimation, bool isPreview, float emoteLength, std::function<void()> callbackAnimationEnd) {
  if (!emote) return std::nullopt;
  if (!HasClipData(*emote)) {
    engine::Debug::LogError("EmoteUtils: " + NameOf(*emote) + " has no clip data");
    return std::nullopt;
  }
  // Matchmaking has no roles yet, so a fixed valid one is passed and the role check can't fail. An
  // emote with a primary actor therefore uses the striker.
  const std::vector<engine::GameObject*> actors = GetSceneActors(emote.get(), Attacker, isPlayer).value_or(
      std::vector<engine::GameObject*>{});
  SceneState& scene = Scene();
  engine::GameObject* striker = scene.characters[isPlayer ? PlayerStriker : OpponentStriker].object.get();
  const engine::Ref<engine::Transform> ball = isPlayer ? scene.playerBall : scene.opponentBall;
  // The built-in emote counts as showing the ball even without a ball sub-clip, which keeps the
  // preview from hiding it.
  bool ballShown = emote == EmoteSystem::Instance().defaultMatchMakingEmoteBundle();
  Events events;

  // The events outlive this call, so they hold their own shared pointer and keep the asset alive
  // until the group is done.
  const std::shared_ptr<EmoteScriptableBase> asset = emote;
  // Clips are written when the delay is over and not while building, so a composite that is given
  // up halfway leaves the controllers untouched. The end function empties the controllers of this
  // side that the emote can reach.
  events.push_back(Generic(
      delay, [asset, isPlayer, isFemale, isPreview] { ApplyEmote(asset.get(), isPlayer, isFemale, false, isPreview); },
      [asset, isPlayer] {
        for (const Ctrl& c : GetOverrideControllers(asset.get(), isPlayer)) Clear(c.get());
      }));

  for (engine::GameObject* actor : actors) CreateEyesEvents(events, emote.get(), actor->GetComponent<EyeHandler>(), delay, "");

  for (const auto& sub : emote->subClips) {
    const auto data = sub.Data(!isPlayer, isFemale);
    switch (sub.subAnimationActors) {
      case EmoteScriptableBase::SubAnimationActors::BallMatchmaking: {
        // Set before the striker is checked, so an emote with a ball sub-clip keeps the ball
        // visible in a preview even when there is no striker to place the rig at.
        ballShown = true;
        if (striker == nullptr) break;
        engine::Transform* at = striker->transform();
        auto rig = data.templateObject.empty() ? nullptr : engine::Template::Load(data.templateObject);
        std::vector<engine::Ref<engine::Transform>> carried;
        if (ball) carried.push_back(ball);
        // The rig has no parent. It takes the striker's position, rotation and world scale as they
        // are now, and the ball travels with it as a carried object when the scene has one.
        auto instancing = std::make_shared<InstancingEvent>(delay, rig, nullptr, at->position(), at->rotation(),
                                                            at->lossyScale(), true, isPreview, true, data.joint, carried);
        events.push_back(instancing);
        const engine::Vector3 position = at->position();
        const engine::Quaternion rotation = at->rotation();
        // The rig exists only after the instancing event has run, so its final placement is a
        // separate event behind it.
        events.push_back(Generic(delay, [instancing, position, rotation] {
          if (engine::Transform* t = instancing->GetInstantiatedObject()) t->SetPositionAndRotation(position, rotation);
        }));
        events.push_back(std::make_shared<CreateAndApplyOverrideControllerEvent>(delay, data.clip, kEmpty, isPreview, nullptr));
        break;
      }
      case EmoteScriptableBase::SubAnimationActors::Custom:
        CreateCustomSubClip(events, delay, data.clip, data.templateObject, data.offset, data.rotation, data.joint,
                            striker != nullptr ? striker->transform() : nullptr);
        break;
      default:
        engine::Debug::LogError("EmoteUtils: " + NameOf(*emote) + " has a sub-clip of unknown kind " +
                                std::to_string(static_cast<int32_t>(sub.subAnimationActors)));
        // A single unknown sub-clip rejects the whole emote. The events collected so far are
        // simply dropped, since none of them has been handed over for playing.
        return std::nullopt;
    }
  }

  if (!emote->audioClipsData.empty() && SoundsOn()) CreateAudioClips(events, emote.get(), isPreview);

  if (isPreview) {
    // An emote that does without the ball hides it for the length of the preview and brings it
    // back at the end.
    if (!ballShown)
      events.push_back(Generic(delay, [ball] { SetShown(ball, false); }, [ball] { SetShown(ball, true); }));
    const std::vector<engine::GameObject*> shadows = EmoteSystem::Instance().RequestPreviewShadow(1);
    // One shadow is requested, since one striker acts. An asset with two shadow entries is refused
    // here, and this check also keeps the index in the loop below in range.
    if (emote->shadowsData.size() > shadows.size()) {
      engine::Debug::LogError("EmoteUtils: " + NameOf(*emote) + " has more shadows than the preview shows");
      return std::nullopt;
    }
    engine::GameObject* playerStriker = scene.characters[PlayerStriker].object.get();
    const engine::Vector3 at = playerStriker != nullptr ? playerStriker->transform()->position() : engine::Vector3();
    for (size_t k = 0; k < emote->shadowsData.size(); ++k) {
      const auto& entry = emote->shadowsData[k];
      if (!entry.clip) {
        engine::Debug::LogError("EmoteUtils: the shadow of " + NameOf(*emote) + " is not set up properly");
        continue;
      }
      engine::Ref<engine::GameObject> shadow(shadows[k]);
      events.push_back(Generic(delay, [shadow, at] {
        if (!shadow) return;
        shadow->SetActive(true);
        shadow->transform()->SetPosition(at);
      }));
      PlayShadowClip(events, delay, entry.clip, shadow);
    }
  }

  // Left out for a side whose striker needs no push into the emote state. The clips, eyes, props
  // and sounds above are added either way.
  if (includeCharacterAnimation) {
    const std::string state = isPlayer ? "IdleUI_MM_Left_Emote" : "IdleUI_MM_Right_Emote";
    for (engine::GameObject* actor : actors) {
      engine::Ref<engine::GameObject> kept(actor);
      events.push_back(Generic(delay, [kept, state] { PlayFromStart(kept.get(), state); }));
    }
  }
  // Starts with the group and has no trigger. Its end function carries the caller's callback.
  if (callbackAnimationEnd) events.push_back(Generic(0.0f, nullptr, std::move(callbackAnimationEnd)));
  return Composite(nullptr, kDefaultState, emoteLength, delay, std::move(events));
}

void EmoteUtils::PlayMatchmakingEmotes(float playerDelay) {
  const std::shared_ptr<EmoteScriptableBase> fallback = EmoteSystem::Instance().defaultMatchMakingEmoteBundle();
  std::shared_ptr<EmoteScriptableBase> player = NextMatchmakingAsset(EmoteSystem::EmotePlayer::Local);
  std::shared_ptr<EmoteScriptableBase> opponent = NextMatchmakingAsset(EmoteSystem::EmotePlayer::Opponent);
  if (!player || !opponent) {
    engine::Debug::LogError("EmoteUtils: no matchmaking emote to play");
    return;
  }
  // Both sides get the same length, so they end together. With a player's clip of 2.0 and a delay
  // of 0.3 against an opponent's clip of 3.0, the longer is 3.0, and the default timeout of 0.2
  // makes it 3.2.
  const float length = std::max(player->ClipLengthMax() + playerDelay, opponent->ClipLengthMax()) +
                       GeneralParameter("matchmakingEmoteTimeout", 0.2f);
  // A side whose emote data is broken plays the built-in emote, or nothing.
  const auto side = [&fallback, length](std::shared_ptr<EmoteScriptableBase> asset, bool isPlayer, float delay) {
    const bool female = IsFemale(isPlayer);
    // The opponent's striker isn't asked to play its state, because entering that state is what
    // leads here. The player's striker is asked to unless its emote is a default one.
    auto built = GetMatchmakingCompositeAnimation(asset, isPlayer, female, delay, isPlayer && !IsDefault(asset.get()),
                                                  false, length, {});
    // Tried only if the failed asset was not the built-in one already, so a broken built-in emote
    // is not built twice.
    if (!built && asset != fallback && fallback)
      built = GetMatchmakingCompositeAnimation(fallback, isPlayer, female, delay, false, false, length, {});
    return built;
  };
  std::vector<Composite> composites;
  if (auto mine = side(player, true, playerDelay)) composites.push_back(std::move(*mine));
  if (auto theirs = side(opponent, false, 0.0f)) composites.push_back(std::move(*theirs));
  // The last group is left as it was when neither side could be built.
  if (composites.empty()) return;
  // Both sides go in as one group, so they share a start and the player's delay counts from the
  // same moment as the opponent's emote.
  State().lastGroup = AnimationsSyncher::Instance()->Synch(std::move(composites));
}

void EmoteUtils::PlayOpponentEmoteState() {
  // Only starts the state. The emotes of both sides follow from OnStateEnter when the state
  // carries the behaviour defined below.
  if (engine::Animator* animator = OpponentStrikerAnimator()) animator->Play("IdleUI_MM_Right_Emote", -1, 0.0f);
}

AnimationsSyncher::GroupPtr EmoteUtils::LastMatchmakingGroup() { return State().lastGroup; }

int32_t OtherStrikerEmoteStateBehaviour::OtherStrikerEmoteStateHash() {
  // The hash is taken over the full path with the layer's name, to match fullPathHash. A state of
  // the same name on another layer has a different path.
  static const int32_t hash = engine::Animator::StringToHash("Base Layer.IdleUI_MM_Right_Emote");
  return hash;
}

void OtherStrikerEmoteStateBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                                   int32_t /*layerIndex*/) {
  if (stateInfo.fullPathHash != OtherStrikerEmoteStateHash()) return;
  // The state is shared by every striker's controller: only the opponent's starts the emotes.
  if (&animator != EmoteUtils::OpponentStrikerAnimator()) return;
  EmoteUtils::PlayMatchmakingEmotes(EmoteUtils::GetMatchmakingPlayerAnimationDelay());
}

// ---------------------------------------------------------------- victory

std::optional<EmoteUtils::Composite> EmoteUtils::GetVictoryCompositeAnimation(
    const std::shared_ptr<EmoteScriptableBase>& emote, bool isPlayer, bool isFemale, bool isSingleplayer, float delay,
    bool win, int32_t activeRole, bool isPreview, float emoteLength, std::function<void()> callbackAnimationEnd) {
  if (!emote) return std::nullopt;
  if (!HasClipData(*emote)) {
    engine::Debug::LogError("EmoteUtils: " + NameOf(*emote) + " has no clip data");
    return std::nullopt;
  }
  // The role is looked up first because without valid actors for it nothing below can be built. An
  // emote that simply has no actors passes.
  const std::optional<std::vector<engine::GameObject*>> found = GetSceneActors(emote.get(), activeRole, isPlayer);
  if (!found) return std::nullopt;  // logged
  const std::vector<engine::GameObject*>& actors = *found;
  const std::string animation = win ? "Reward_Win" : kLoseState;
  SceneState& scene = Scene();
  const engine::Ref<engine::Transform> ball = isPlayer ? scene.playerBall : scene.opponentBall;
  Events events;
  const auto play = [&events, delay, &animation](engine::GameObject* actor) {
    engine::Ref<engine::GameObject> kept(actor);
    events.push_back(Generic(delay, [kept, animation] { PlayFromStart(kept.get(), animation); }));
  };
  // The loser skips everything in this branch, so its asset's clips, eyes, props, sounds and
  // shadows are never touched.
  if (win) {
    const std::shared_ptr<EmoteScriptableBase> asset = emote;
    events.push_back(Generic(
        delay,
        [asset, isPlayer, isFemale, isSingleplayer, isPreview] {
          ApplyEmote(asset.get(), isPlayer, isFemale, isSingleplayer, isPreview);
        },
        [asset, isPlayer] {
          for (const Ctrl& c : GetOverrideControllers(asset.get(), isPlayer)) Clear(c.get());
        }));
    for (engine::GameObject* actor : actors)
      CreateEyesEvents(events, emote.get(), actor->GetComponent<EyeHandler>(), delay, "");
    // Props hang on the first actor. This check is what allows front() in the loop below, so it
    // has to stay ahead of it.
    if (!emote->subClips.empty() && actors.empty()) {
      engine::Debug::LogError("EmoteUtils: " + NameOf(*emote) + " has props but no acting character");
      return std::nullopt;
    }
    bool ballShown = false;
    for (const auto& sub : emote->subClips) {
      const auto data = sub.Data(!isPlayer, isFemale);
      engine::Transform* parent = actors.front()->transform();
      switch (sub.subAnimationActors) {
        case EmoteScriptableBase::SubAnimationActors::BallMatchmaking: {
          ballShown = true;
          // Here the ball appears for the emote and disappears again at the end, the reverse of
          // the preview's hiding further down. The flag set above makes sure that only one of the
          // two is queued.
          events.push_back(Generic(delay, [ball] { SetShown(ball, true); }, [ball] { SetShown(ball, false); }));
          auto rig = data.templateObject.empty() ? nullptr : engine::Template::Load(data.templateObject);
          std::vector<engine::Ref<engine::Transform>> carried;
          if (ball) carried.push_back(ball);
          // Taken while building, so the rig is placed where the actor stands now. The event after
          // the instancing sets the same values again on the created object.
          const engine::Vector3 position = parent->position();
          const engine::Quaternion rotation = parent->rotation();
          auto instancing = std::make_shared<InstancingEvent>(delay, rig, nullptr, position, rotation,
                                                              parent->localScale(), true, isPreview, true, data.joint,
                                                              carried);
          events.push_back(instancing);
          events.push_back(Generic(delay, [instancing, position, rotation] {
            if (engine::Transform* t = instancing->GetInstantiatedObject()) t->SetPositionAndRotation(position, rotation);
          }));
          events.push_back(std::make_shared<CreateAndApplyOverrideControllerEvent>(delay, data.clip, kEmpty, true, nullptr));
          break;
        }
        case EmoteScriptableBase::SubAnimationActors::Custom:
          CreateCustomSubClip(events, delay, data.clip, data.templateObject, data.offset, data.rotation, data.joint, parent);
          break;
        default:
          engine::Debug::LogError("EmoteUtils: " + NameOf(*emote) + " has a sub-clip of unknown kind " +
                                  std::to_string(static_cast<int32_t>(sub.subAnimationActors)));
          return std::nullopt;
      }
    }
    if (!emote->audioClipsData.empty() && SoundsOn()) CreateAudioClips(events, emote.get(), isPreview);
    if (isPreview) {
      if (!ballShown) events.push_back(Generic(delay, [ball] { SetShown(ball, false); }, [ball] { SetShown(ball, true); }));
      // Asks for as many shadows as there are acting characters, and each shadow entry is paired
      // with the actor of the same index.
      const std::vector<engine::GameObject*> shadows = EmoteSystem::Instance().RequestPreviewShadow(actors.size());
      if (emote->shadowsData.size() > shadows.size()) {
        engine::Debug::LogError("EmoteUtils: " + NameOf(*emote) + " has more shadows than acting characters");
        return std::nullopt;
      }
      for (size_t k = 0; k < emote->shadowsData.size(); ++k) {
        const auto& entry = emote->shadowsData[k];
        if (!entry.clip) {
          engine::Debug::LogError("EmoteUtils: the shadow of " + NameOf(*emote) + " is not set up properly");
          // A broken entry loses only its own shadow. The index still moves on, so the following
          // entries keep the right shadow and the right actor.
          continue;
        }
        engine::Ref<engine::GameObject> shadow(shadows[k]);
        // Position and rotation come from the matching actor at building time. The default values
        // serve the case where more shadows came back than there are actors.
        const engine::Vector3 at = k < actors.size() ? actors[k]->transform()->position() : engine::Vector3();
        const engine::Quaternion turn =
            k < actors.size() ? actors[k]->transform()->rotation() : engine::Quaternion::identity();
        events.push_back(Generic(
            delay, [shadow] { if (shadow) shadow->SetActive(true); }, [shadow] { if (shadow) shadow->SetActive(false); }));
        events.push_back(Generic(delay, [shadow, at, turn] {
          if (shadow) shadow->transform()->SetPositionAndRotation(at, turn);
        }));
        PlayShadowClip(events, delay, entry.clip, shadow);
      }
    }
    // Added after the event that writes the clips, so the state starts with the emote's clip
    // already in the controller.
    for (engine::GameObject* actor : actors) play(actor);
  } else if (!actors.empty()) {
    // The loser shows the lose animation and none of its emote.
    play(actors.front());
  }
  if (callbackAnimationEnd) events.push_back(Generic(0.0f, nullptr, std::move(callbackAnimationEnd)));
  return Composite(nullptr, kDefaultState, emoteLength, delay, std::move(events));
}

void EmoteUtils::PlayVictoryEmotes(bool playerWin, bool isSinglePlayer, int32_t role, int32_t opponentRole) {
  // Needed before anything is built: the gender is read from the running controller, and clips
  // show only in a controller that runs. The opponent is left alone in single player, where it
  // plays nothing.
  AdoptSide(true);
  if (!isSinglePlayer) AdoptSide(false);
  EmoteSystem& system = EmoteSystem::Instance();
  const std::shared_ptr<EmoteScriptableBase> fallback = system.defaultVictoryEmoteBundle();
  // A side whose emote is not loaded, or whose data is broken, plays the built-in one.
  const auto side = [&system, &fallback, isSinglePlayer](EmoteSystem::EmotePlayer player, bool win,
                                                        int32_t sideRole) -> std::optional<Composite> {
    const bool isPlayer = player == EmoteSystem::EmotePlayer::Local;
    const int32_t id = system.GetNextEmotesToBePlayedID(player, EmoteSystem::EmoteType::Victory);
    std::shared_ptr<EmoteScriptableBase> emote = system.GetNextVictoryEmote(player);
    // There are two ways to the built-in emote: no loaded asset for the chosen id, or, below, an
    // asset whose composite can't be built. Both set the flag so that the log names the emote
    // really shown.
    bool usesFallback = emote == nullptr;
    if (usesFallback) emote = fallback;
    if (!emote) return std::nullopt;
    const bool female = IsFemale(isPlayer);
    // Only the local side can be in single player, so the opponent's composite is always built
    // with false here.
    const bool single = isPlayer && isSinglePlayer;
    auto built = GetVictoryCompositeAnimation(emote, isPlayer, female, single, 0.0f, win, sideRole, false,
                                              emote->ClipLengthMax(), {});
    if (!built && emote != fallback && fallback) {
      usesFallback = true;
      built = GetVictoryCompositeAnimation(fallback, isPlayer, female, single, 0.0f, win, sideRole, false,
                                           fallback->ClipLengthMax(), {});
    }
    // Reports the emote of the winning side and nothing for the loser. In a lost match the line is
    // the opponent's, and a single player's loss writes none.
    if (built && win)
      engine::Debug::Log("[journey] victory emote " + std::to_string(usesFallback ? EmoteSystem::DEFAULT_VICTORY_EMOTE : id));
    return built;
  };
  std::vector<Composite> composites;
  if (auto mine = side(EmoteSystem::EmotePlayer::Local, playerWin, role)) composites.push_back(std::move(*mine));
  // The opponent gets the opposite result, so in a match exactly one side is asked for the
  // winner's composite.
  if (!isSinglePlayer)
    if (auto theirs = side(EmoteSystem::EmotePlayer::Opponent, !playerWin, opponentRole))
      composites.push_back(std::move(*theirs));
  if (composites.empty()) return;
  State().lastVictoryGroup = AnimationsSyncher::Instance()->Synch(std::move(composites));
}

AnimationsSyncher::GroupPtr EmoteUtils::LastVictoryGroup() { return State().lastVictoryGroup; }

namespace {

AnimationsSyncher::GroupPtr SynchOne(std::optional<EmoteUtils::Composite> composite) {
  // A builder that gave up has nothing to play, and the caller sees this as a null group.
  if (!composite) return nullptr;
  std::vector<EmoteUtils::Composite> group;
  group.push_back(std::move(*composite));
  return AnimationsSyncher::Instance()->Synch(std::move(group));
}

}  // namespace

AnimationsSyncher::GroupPtr EmoteUtils::PlayEmote(const std::shared_ptr<EmoteScriptableBase>& emote, bool isPlayer,
                                                  bool isPreview, float delay, std::function<void()> callbackAnimationEnd) {
  if (!emote) return nullptr;
  // Here the character always plays its emote state, unlike in a match, and the length is that of
  // this emote alone because there is no other side to wait for.
  return SynchOne(GetMatchmakingCompositeAnimation(emote, isPlayer, IsFemale(isPlayer), delay, true, isPreview,
                                                   emote->ClipLengthMax(), std::move(callbackAnimationEnd)));
}

AnimationsSyncher::GroupPtr EmoteUtils::PlayEmote(const std::shared_ptr<EmoteScriptableBase>& emote, bool isPlayer,
                                                  bool isPreview, float delay, bool win, bool isSinglePlayer,
                                                  int32_t activeRole, std::function<void()> callbackAnimationEnd) {
  // The longer parameter list selects the victory path, in which the result and the role decide
  // what is played.
  if (!emote) return nullptr;
  return SynchOne(GetVictoryCompositeAnimation(emote, isPlayer, IsFemale(isPlayer), isSinglePlayer, delay, win,
                                               activeRole, isPreview, emote->ClipLengthMax(),
                                               std::move(callbackAnimationEnd)));
}

AnimationsSyncher::GroupPtr EmoteUtils::PlayEmotePreview(const std::shared_ptr<EmoteScriptableBase>& emote,
                                                         bool useOtherStriker, std::function<void()> callbackAnimationEnd) {
  if (!emote) return nullptr;
  const bool isPlayer = !useOtherStriker;
  // A preview may come before any page has set the overrides, so the side is adopted before the
  // gender is read and clips are written.
  AdoptSide(isPlayer);
  if (dynamic_cast<const EmoteScriptableMatchmaking*>(emote.get()) != nullptr)
    return PlayEmote(emote, isPlayer, true, 0.0f, std::move(callbackAnimationEnd));
  // A victory emote is previewed as won by an attacker in a match with an opponent. This makes the
  // primary actor the striker and shows the full emote in place of the lose animation.
  if (dynamic_cast<const EmoteScriptableVictory*>(emote.get()) != nullptr)
    return PlayEmote(emote, isPlayer, true, 0.0f, true, false, Attacker, std::move(callbackAnimationEnd));
  const EmoteScriptableBase& asset = *emote;
  // typeid on a reference to a polymorphic object gives the type it really has, so the message
  // names the derived type and not the base.
  engine::Debug::LogError("Emote type " + engine::TypeRegistry::Instance().NameOf(std::type_index(typeid(asset))) + " not supported");
  return nullptr;
}

// A missing emote counts as default, so a caller may pass the raw pointer of an asset it doesn't
// have.
bool EmoteUtils::IsDefault(const EmoteScriptableBase* emote) { return emote == nullptr || emote->isDefault; }
