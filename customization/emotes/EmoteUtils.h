#pragma once
// Plays emotes on the scene's four characters: each side's emote becomes one
// composite animation of timed events (clips swapped into the characters'
// override controllers, eye targets, props, the ball rig, sounds, preview
// shadows, the characters' emote states) run by the animations syncher; at
// the end each event undoes its work. Data errors are logged and the side
// falls back to its built-in emote, or plays nothing; nothing is thrown.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Hook.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "customization/emotes/EmoteScriptableBase.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/math/Vector3.h"
#include "ui/widgets/AnimationsSyncher.h"

class EmoteScriptableBase;
class EmoteScriptableMatchmaking;
class EyeHandler;
class AnimatorAvatarCustomVariant;

namespace engine {
class Animator;
class AnimatorOverrideController;
class Transform;
}  // namespace engine

class EmoteUtils {
 public:
  // As GameManager::AttackerDefenderRoleType.
  static constexpr int32_t Attacker = 0, Defender = 1, None = 2;
  using OverrideControllerPtr = std::shared_ptr<engine::AnimatorOverrideController>;
  using Composite = AnimationsSyncher::CompositeAnimation;

  // Where the scene's characters are; bound by the composition root, looked up
  // on first use and again once a kept object is gone.
  struct SceneObjects {
    engine::Ref<engine::GameObject> striker, goalkeeper, opponentStriker, opponentGoalkeeper;
    engine::Ref<engine::Animator> cameraEmote;
    engine::Ref<engine::Transform> audioListener;
    // What eyes follow when an emote asks for the camera.
    engine::Ref<engine::Transform> menuCamera;
    // The menu balls beside each side's characters (may be absent).
    engine::Ref<engine::Transform> playerBall, opponentBall;
    // Where a preview's characters stand, and the joint the victory camera clips move.
    engine::Ref<engine::Transform> playerRewardSpot, cameraEmoteJoint;
  };
  struct Hooks {
    FK_HOOKS_OF("EmoteUtils::Hooks", Quillon::Core::Area::kEmotes);
    FK_HOOK(sceneObjects, SceneObjects());
  };
  static Hooks& hooks();

  // ---- scene lookups ----
  static AnimatorAvatarCustomVariant* StrikerCustomVariant();
  static AnimatorAvatarCustomVariant* OpponentStrikerCustomVariant();
  static AnimatorAvatarCustomVariant* GoalkeeperCustomVariant();
  static AnimatorAvatarCustomVariant* OpponentGoalkeeperCustomVariant();
  static engine::Animator* StrikerAnimator();
  static engine::Animator* OpponentStrikerAnimator();
  static EyeHandler* StrikerEyes();
  // The level's emote camera rig, which the victory camera clips move.
  static engine::Animator* CameraEmoteAnimator();
  static engine::Transform* CameraEmoteJoint();
  static engine::Transform* PlayerRewardSpot();
  // The override controllers the characters switch between by gender; null
  // (logged) when the avatar variant has no entry for it.
  static OverrideControllerPtr MaleStrikerController();
  static OverrideControllerPtr FemaleStrikerController();
  static OverrideControllerPtr MaleGoalkeeperController();
  static OverrideControllerPtr FemaleGoalkeeperController();
  static OverrideControllerPtr OpponentMaleStrikerController();
  static OverrideControllerPtr OpponentFemaleStrikerController();
  static OverrideControllerPtr OpponentMaleGoalkeeperController();
  static OverrideControllerPtr OpponentFemaleGoalkeeperController();
  static OverrideControllerPtr CameraVictory();
  static bool IsPlayerFemale();
  static bool IsOpponentFemale();
  static bool IsFemale(bool isPlayer) { return isPlayer ? IsPlayerFemale() : IsOpponentFemale(); }

  // ---- clips into controllers ----
  // `clip` in place of the controller's clip named `animationId` ("Empty" when empty).
  static void ApplyClip(engine::AnimatorOverrideController* controller, const engine::AnimationClipPtr& clip,
                        const std::string& animationId);
  static void Clear(engine::AnimatorOverrideController* controller);
  // The controller's pairs of its own clip and the clip put in its place.
  static std::vector<engine::AnimatorOverrideController::ClipPair> GetClips(
      const engine::AnimatorOverrideController* controller);
  static void RemoveAllOverrides();
  // Every controller touched, once each.
  static std::vector<OverrideControllerPtr> ApplyEmote(EmoteScriptableBase* emote, bool isPlayer, bool isFemale,
                                                       bool isSingleplayer, bool isPreview);
  static std::vector<OverrideControllerPtr> GetOverrideControllers(EmoteScriptableBase* emote, bool isPlayer);
  // The character's emote role (position and gender flags) from the controller it runs; 0 when none.
  static int32_t GetActorRole(const engine::GameObject* actor);

  // ---- actors ----
  // The scene characters acting in the emote, each once; none (logged) for a
  // role-relative emote asked for with role None.
  static std::optional<std::vector<engine::GameObject*>> GetSceneActors(EmoteScriptableBase* emote, int32_t activeRole,
                                                                        bool isPlayer);
  // The same, empty on that error.
  static std::vector<engine::GameObject*> GetEmoteActors(const std::shared_ptr<EmoteScriptableBase>& emote,
                                                         int32_t role, bool isPlayer);

  // ---- matchmaking ----
  // 0 when the opponent's next matchmaking emote is the default one, else "matchmakingEmoteDelay".
  static float GetMatchmakingPlayerAnimationDelay();
  static void PlayMatchmakingEmotes(float playerDelay);
  // The opponent striker starts its emote state, whose entry starts both sides' emotes.
  static void PlayOpponentEmoteState();
  // One side's events; none (logged) on a data error.
  static std::optional<Composite> GetMatchmakingCompositeAnimation(const std::shared_ptr<EmoteScriptableBase>& emote, bool isPlayer,
                                                                   bool isFemale, float delay,
                                                                   bool includeCharacterAnimation, bool isPreview,
                                                                   float emoteLength,
                                                                   std::function<void()> callbackAnimationEnd);
  // The group of the last matchmaking emotes (tests and the page's wait).
  static AnimationsSyncher::GroupPtr LastMatchmakingGroup();

  // ---- victory ----
  // The winner's actors play its emote, the loser's first actor the lose animation
  // (a single player's match has only the player's side).
  static void PlayVictoryEmotes(bool playerWin, bool isSinglePlayer, int32_t role, int32_t opponentRole);
  // One side's events on the scene's characters; none (logged) on a data error.
  static std::optional<Composite> GetVictoryCompositeAnimation(const std::shared_ptr<EmoteScriptableBase>& emote,
                                                               bool isPlayer, bool isFemale, bool isSingleplayer,
                                                               float delay, bool win, int32_t activeRole,
                                                               bool isPreview, float emoteLength,
                                                               std::function<void()> callbackAnimationEnd);
  static AnimationsSyncher::GroupPtr LastVictoryGroup();
  static bool IsDefault(const EmoteScriptableBase* emote);

  // One side's emote on its own, run for the emote's length: a matchmaking one with its
  // character animation, a victory one as won or lost.
  static AnimationsSyncher::GroupPtr PlayEmote(const std::shared_ptr<EmoteScriptableBase>& emote, bool isPlayer,
                                               bool isPreview, float delay, std::function<void()> callbackAnimationEnd);
  static AnimationsSyncher::GroupPtr PlayEmote(const std::shared_ptr<EmoteScriptableBase>& emote, bool isPlayer,
                                               bool isPreview, float delay, bool win, bool isSinglePlayer,
                                               int32_t activeRole, std::function<void()> callbackAnimationEnd);

  // ---- previews ----
  // One looping pass of an emote on the player's (or the other) striker's side;
  // none (logged) for an asset of another kind or broken data.
  static AnimationsSyncher::GroupPtr PlayEmotePreview(const std::shared_ptr<EmoteScriptableBase>& emote,
                                                      bool useOtherStriker, std::function<void()> callbackAnimationEnd);

  // ---- building blocks ----
  using Events = std::vector<AnimationsSyncher::EventPtr>;
  static void CreateEyesEvents(Events& events, const EmoteScriptableBase* emote, EyeHandler* eyeHandler, float delay,
                               const std::string& clipToOverride);
  static void CreateCustomSubClip(Events& events, float delay, const engine::AnimationClipPtr& clip,
                                  const std::string& templateName, engine::Vector3 offset, engine::Vector3 rotation,
                                  const std::string& joint, engine::Transform* parent);
  static void CreateAudioClips(Events& events, EmoteScriptableBase* emote, bool isPreview);
  static bool CanUseSingleAudioSource(const EmoteScriptableBase* emote);
  // The eyes' data of the first clip entry the actor's role may play; the first entry's when none.
  static const EmoteScriptableBase::EyesData* GetEyesAnimationData(const engine::GameObject* actor,
                                                                   const EmoteScriptableBase* emote);
};

// On the opponent striker's "IdleUI_MM_Right_Emote": starts both matchmaking emotes.
class OtherStrikerEmoteStateBehaviour : public engine::StateMachineBehaviour {
 public:
  static int32_t OtherStrikerEmoteStateHash();
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int32_t layerIndex) override;
};
