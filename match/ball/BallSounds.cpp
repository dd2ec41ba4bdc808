/*
 * Turns the kicks, contacts and bonus effects of one ball into clips played on a fixed set of
 * audio channels that Awake adds to the ball's object. A sound takes an idle channel from
 * FreeSource, adjusts volume and blend, then hands channel and clip to the audio manager; with no
 * idle channel the sound is dropped. OnHit, reached through the message table, picks a clip by
 * collider type and also sets off crowd reactions. Two fields link the calls: hasHitATarget,
 * cleared by a shot and set by a target hit, and nextUuhCheckTime, set by an opponent's penalty on
 * the pole and consumed by Update.
 */
#include "match/ball/BallSounds.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "match/ball/BallBonus.h"
#include "match/control/GameplayManager.h"
#include "match/striker/PlayerInputs.h"
#include "match/striker/PlayerShots.h"
#include "presentation/audio/GameAudioManager.h"

ENGINE_REGISTER_TYPE(Rerora::Ball::BallSounds, engine::Component);

namespace Rerora::Ball {

namespace {

using ColliderType = BallPhysics::ColliderType;

// Null when there is no gameplay manager, so callers test the pointer before they read match
// state.
GameplayManagerStateData* Match() {
  GameplayManager* gm = GameplayManager::Get();
  return gm != nullptr ? &gm->GetStateData() : nullptr;
}

bool PenaltyOrKeeperMiniGame(const GameplayManagerStateData* d) {
  return d != nullptr && (d->gameType == GameType::PenaltyKicks ||
                          (d->gameType == GameType::MiniGame && d->miniGameType == MiniGameType::Goalkeeper));
}

// Without a match the type falls back to Targets, so a pole hit of the local ball then takes the
// Targets branch in OnHit.
GameType CurrentGameType() {
  const GameplayManagerStateData* d = Match();
  return d != nullptr ? d->gameType : GameType::Targets;
}

// A uniform pick; none from an empty list.
BallSounds::Clip RandomClip(engine::RandomStream& random, const std::vector<BallSounds::Clip>& clips) {
  if (clips.empty()) return nullptr;
  return clips[static_cast<size_t>(random.Range(0, static_cast<int32_t>(clips.size())))];
}

}  // namespace

void BallSounds::Awake() {
  // SpatialBlend reads physics, so the component has to be looked up before the channels get their
  // blend.
  physics = GetComponent<BallPhysics>();
  for (auto& source : ballSources) {
    auto* channel = gameObject()->AddComponent<engine::AudioSource>();
    channel->SetLoop(false);
    channel->SetPlayOnAwake(false);
    channel->SetVolume(1);
    channel->SetSpatialBlend(SpatialBlend());
    source = channel;
  }
}

// A ball without physics counts as the opponent's.
bool BallSounds::IsPlayerBall() const { return physics && physics->isPlayerBall; }

float BallSounds::SpatialBlend() const { return IsPlayerBall() ? playerSpatialBlend : opponentSpatialBlend; }

// Handing out a channel does not reserve it: until a sound starts on it, a second call can return
// the same one.
engine::AudioSource* BallSounds::FreeSource() {
  for (auto& source : ballSources) {
    if (!source || source->isPlaying()) continue;
    // An idle channel still carries the settings of its last sound, such as the lowered wall
    // volume, so they are reset here. The distances are not; StopThunderLoop sets those back.
    source->SetLoop(false);
    source->SetVolume(1);
    source->SetSpatialBlend(SpatialBlend());
    return source.get();
  }
  return nullptr;
}

void BallSounds::Play(engine::AudioSource* source, const Clip& clip) {
  if (source == nullptr || !clip) return;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->Play3DSound(source, clip);
}

void BallSounds::PlayOn(const Clip& clip, float volume) {
  engine::AudioSource* source = FreeSource();
  if (source == nullptr) return;
  source->SetVolume(volume);
  Play(source, clip);
}

void BallSounds::PlayThunder(int32_t index, bool loop, float volume) {
  engine::AudioSource* source = FreeSource();
  // Fewer than three thunder clips: that sound is not authored.
  if (source == nullptr || index >= static_cast<int32_t>(thunder.size())) return;
  source->SetSpatialBlend(SpatialBlend());
  if (loop) {
    // The looping channel is remembered so that StopThunderLoop can end it later. It plays fully
    // spatial, in place of the ball's own blend set above.
    thunderLoop = source;
    source->SetMinDistance(4);
    source->SetMaxDistance(300);
    source->SetSpatialBlend(1);
  }
  source->SetVolume(volume);
  source->SetLoop(loop);
  Play(source, thunder[static_cast<size_t>(index)]);
}

void BallSounds::StopThunderLoop() {
  if (!thunderLoop) return;
  // Undoes the loop settings from PlayThunder, because the channel goes back to the shared pool.
  thunderLoop->SetLoop(false);
  thunderLoop->SetMinDistance(1);
  thunderLoop->SetMaxDistance(500);
  thunderLoop->SetSpatialBlend(SpatialBlend());
  thunderLoop->Stop();
}

engine::Routine BallSounds::OnShot(float delay) {
  co_await engine::WaitForSeconds{delay};
  engine::AudioSource* source = FreeSource();
  // The per-shot state is reset before the channel test, so a shot that finds all channels busy
  // still starts with no target hit and no pending crowd check.
  nextUuhCheckTime = -1;
  hasHitATarget = false;
  if (source == nullptr) co_return;
  source->SetClip(kick);
  // In penalties and the goalkeeper mini game both sides' balls use the player's blend.
  source->SetSpatialBlend(PenaltyOrKeeperMiniGame(Match()) ? playerSpatialBlend : SpatialBlend());
  if (GameplayManagerStateData* d = Match()) {
    const engine::Ref<Player::PlayerShots>& shots = IsPlayerBall() ? d->playerShots : d->otherPlayerShots;
    if (shots && shots->striker)
      if (auto* animator = shots->striker->GetComponentInChildren<engine::Animator>()) animator->SetSpeed(1);
  }
  Play(source, kick);
}

void BallSounds::Update() {
  if (nextUuhCheckTime <= 0 || GameplayManager::Services().GameClockTime() <= nextUuhCheckTime) return;
  // Cleared before the goal test, so one pole hit gives at most one reaction. After a hit at 12.0
  // the check runs once the clock is past 12.1 and stays silent if the ball is a goal by then.
  nextUuhCheckTime = -1;
  if (physics && physics->isGoal) return;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayGoalPostUuuhSoundFK();
}

void BallSounds::OnHit(BallPhysics::Hit* hit) {
  if (hit == nullptr) return;
  engine::AudioSource* source = FreeSource();
  // With all channels busy the whole contact is ignored, including the crowd reaction and the
  // target flag.
  if (source == nullptr) return;
  const GameplayManagerStateData* match = Match();
  const bool duelLike = PenaltyOrKeeperMiniGame(match);
  const bool penalty = CurrentGameType() == GameType::PenaltyKicks;
  const bool local = IsPlayerBall();
  source->SetVolume(1);
  source->SetSpatialBlend(duelLike ? playerSpatialBlend : SpatialBlend());
  const bool bonus = hit->goldBonus || hit->thunderBonus;
  const engine::Vector3 position = transform()->position();
  GameAudioManager* audio = GameAudioManager::Instance();
  Clip clip;
  switch (hit->colliderType) {
    case ColliderType::Ground: {
      bool groundPlaying = false;
      for (const auto& s : ballSources)
        if (s && s->isPlaying() && s->clip() == ground) groundPlaying = true;
      // A bounce needs more than 1.5 of speed into the surface and more than 2.1 downwards. On
      // flat ground a velocity of (0, -3, 0) passes both, while (0, -2, 0) passes the first and
      // fails the second.
      if (engine::Vector3::Dot(hit->relativeVelocity, hit->normal) < -1.5f && !groundPlaying &&
          hit->relativeVelocity.y < -2.1f) {
        clip = ground;
        source->SetVolume(0.7f);
      }
      break;
    }
    case ColliderType::Net: {
      if (!physics || !physics->firstNetHit || net.empty()) break;
      int32_t pick = 0;
      if (net.size() > 1) {
        // Never the clip played last.
        const bool avoid = lastNetSoundId >= 0 && lastNetSoundId < static_cast<int32_t>(net.size());
        // With a clip to avoid, the draw has one value fewer and results at or above that clip
        // move up by one, which keeps the others equally likely. With four clips and 1 played
        // last, draws 0, 1 and 2 become 0, 2 and 3.
        pick = looks_.Range(0, static_cast<int32_t>(net.size()) - (avoid ? 1 : 0));
        if (avoid && pick >= lastNetSoundId) ++pick;
      }
      lastNetSoundId = pick;
      clip = net[static_cast<size_t>(pick)];
      if (bonus && local && !hasHitATarget && audio != nullptr) audio->PlayGoalPostExultSoundSR(position, true);
      break;
    }
    case ColliderType::Target: {
      if (local) {
        const bool inner = hit->targetPart == Targets::TargetPart::Inner;
        if (hit->targetType == Targets::TargetType::AnimatedBullseye)
          clip = inner ? targetNoBrokeCenter : targetNoBroke;
        else
          clip = inner ? targetBorder : targetCenter;
      } else {
        clip = RandomClip(looks_, hitTarget);
      }
      if (hit->thunderBonus) {
        source->SetVolume(0.7f);
        // The channel is taken first so the impact goes to another one.
        source->SetClip(clip);
        if (clip) Play(source, clip);
        PlayThunderImpact();
        hasHitATarget = true;
        return;
      }
      hasHitATarget = true;
      break;
    }
    case ColliderType::Goalkeeper:
      if (duelLike) clip = block;
      break;
    case ColliderType::Wall:
      if (bonus && local && audio != nullptr) audio->PlayGoalPostExultSoundSR(position, true);
      source->SetVolume(0.5f);
      // Started before PlayWallHitExtra, so this channel is busy and the extra sound goes to
      // another one.
      Play(source, wall);
      if (penalty && local && audio != nullptr) audio->PlayGoalPostExultSoundFK();
      PlayWallHitExtra();
      return;
    case ColliderType::Pole: {
      if (!physics || physics->velocity.magnitude() < 1) break;
      clip = pole;
      if (CurrentGameType() == GameType::Targets && local) {
        const float r = looks_.Range(0.0f, 100.0f);
        const float lateral =
            match != nullptr && match->playerInputs ? match->playerInputs->lastTouch.lateralInput : 0.0f;
        // The chance grows with shot strength and lateral input: strength 1 and input 20 give 45 +
        // 15 + 2, so a draw below 62 reacts. A bonus shot reacts whatever the draw.
        if (bonus || r < 45 + 15 * hit->lastShotData.strength + 0.1f * lateral) {
          if (audio != nullptr) {
            if (hasHitATarget)
              audio->PlayGoalPostUuuhSoundFK();
            else
              audio->PlayGoalPostExultSoundSR(position, bonus);
          }
        }
      }
      if (penalty) {
        if (local) {
          if (audio != nullptr) audio->PlayGoalPostExultSoundFK();
        } else {
          // The opponent's reaction waits a tenth of a second so that Update can see whether the
          // ball went in off the pole.
          nextUuhCheckTime = GameplayManager::Services().GameClockTime() + 0.1f;
        }
      }
      break;
    }
    default:
      break;
  }
  if (clip) Play(source, clip);
}

void BallSounds::Fields(engine::FieldVisitor& v) {
  // Scene data alone is visited after the base fields; channels, the thunder loop and per-shot
  // state are left out.
  engine::MonoBehaviour::Fields(v);
  v.Field("pole", pole);
  v.Field("kick", kick);
  v.Field("net", net);
  v.Field("hitTarget", hitTarget);
  v.Field("thunder", thunder);
  v.Field("gold", gold);
  v.Field("targetBorder", targetBorder);
  v.Field("targetNoBroke", targetNoBroke);
  v.Field("targetNoBrokeCenter", targetNoBrokeCenter);
  v.Field("targetCenter", targetCenter);
  v.Field("ground", ground);
  v.Field("block", block);
  v.Field("fireRing", fireRing);
  v.Field("wall", wall);
  v.Field("wallExtraSound", wallExtraSound);
  v.Field("playerSpatialBlend", playerSpatialBlend);
  v.Field("opponentSpatialBlend", opponentSpatialBlend);
}

const engine::MessageTable& BallSounds::Messages() const {
  // Built once, on the first call, on top of the base class's table.
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnHit", &BallSounds::OnHit)});
  return table;
}

}  // namespace Rerora::Ball
