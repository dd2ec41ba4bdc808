/*
 * Keeps a ball's gold and thunder bonuses and draws the thunder bar for the player's ball. Each
 * bonus has two stages: a willHave flag arms it, and UpdateParams turns the armed flags into
 * active bonuses at a shot. Thunder is armed when its target charge reaches 100, while the shown
 * charge trails the target. UpdateBonusProgress has to run every frame, as it moves the bar,
 * drains the charge and switches the indicator. Page widgets and notices are reached through hooks
 * and skipped when absent.
 */
#include "match/ball/BallBonus.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/math/Mathf.h"
#include "match/ball/BallSounds.h"
#include "match/control/GameplayManager.h"
#include "match/control/Rerora.h"

ENGINE_REGISTER_TYPE(Rerora::Ball::BallBonus, engine::Component);

namespace Rerora::Ball {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

float GameTime() { return GameplayManager::Services().GameClockTime(); }

}  // namespace

void BallBonus::Start() {
  GameplayManager* gm = GameplayManager::Get();
  // The ball is the player's when the match state names this very component; the page lookup below
  // needs the answer first.
  isPlayer = gm != nullptr && gm->GetStateData().ballBonus.get() == this;
  hasPage = Hooks::findPageWidgets && Hooks::findPageWidgets(isPlayer, page);
  Preload();
  if (page.thunderIconParticle && page.thunderIconParticle->gameObject()->activeSelf())
    page.thunderIconParticle->gameObject()->SetActive(false);
}

void BallBonus::Preload() {
  if (gameObject()->tag() != "Ball" || isSnapshotted) return;
  // The flag is static, so one ball tagged "Ball" does the preloading for all of them.
  isSnapshotted = true;
  if (!Hooks::preload) return;
  if (page.thunderIconParticle) Hooks::preload(page.thunderIconParticle->gameObject());
  if (goldEffect) Hooks::preload(goldEffect.get());
  if (thunderEffect) Hooks::preload(thunderEffect.get());
}

void BallBonus::SetGoldBonus(bool active) {
  if (disabled) return;
  // Cleared whichever way the bonus goes, so an armed gold is used up by one call.
  willHaveGoldBonus = false;
  goldBonus = active;
  SetActive(goldEffect, active);
  if (!active) return;
  if (isPlayer && Hooks::showGoldNotice) Hooks::showGoldNotice();
  if (auto* sounds = GetComponent<BallSounds>()) sounds->PlayGoldStart();
}

void BallBonus::ActivateFutureGoldBonus() {
  if (disabled) return;
  willHaveGoldBonus = true;
}

void BallBonus::SetThunderBonus(bool active, bool reset) {
  thunderBonus = active;
  SetActive(thunderEffect, active);
  willHaveThunderBonus = false;
  // Without reset the charge survives, which lets UpdateParams switch the bonus without emptying
  // the bar.
  if (reset) thunderProgress = thunderNextProgress = 0;
}

// Sets only the target; the shown charge follows in UpdateBonusProgress after waitTime has passed.
// The target is capped, so 115 becomes 100 and arms thunder, 0 or less disarms it, and values
// between leave the armed flag as it is.
void BallBonus::SetThunderProgress(int32_t progress) {
  if (disabled) return;
  thunderNextProgress = static_cast<float>(std::min(progress, 100));
  lastThunderChangeTime = GameTime();
  if (thunderNextProgress >= 100) {
    if (isPlayer && Hooks::showSuperChargedNotice) Hooks::showSuperChargedNotice();
    willHaveThunderBonus = true;
  } else if (thunderNextProgress <= 0) {
    willHaveThunderBonus = false;
  }
}

void BallBonus::AddThunderProgress(float progress) {
  if (disabled) return;
  if (isPlayer && page.thunderIconParticle) page.thunderIconParticle->Emit(1);
  if (thunderBonus)
    SetThunderProgress(0);  // the charge is spent
  else
    SetThunderProgress(static_cast<int32_t>(thunderNextProgress + progress));
}

void BallBonus::UpdateParams() {
  // Both armed flags are copied before the setters run, because each setter clears its own.
  thunderBonus = willHaveThunderBonus;
  goldBonus = willHaveGoldBonus;
  SetThunderBonus(thunderBonus, false);
  SetGoldBonus(goldBonus);
}

void BallBonus::ResetParams() {
  if (disabled) return;
  SetGoldBonus(false);
  SetThunderBonus(false, true);
  SetIcon(false);
  thunderProgress = thunderNextProgress = 0;
}

void BallBonus::ResetBonusParticles() {
  if (disabled) return;
  if (goldBonus && goldEffect) {
    // Switching the object off and on restarts its particles; the thunder effect below comes back
    // on only while its bonus is active.
    goldEffect->SetActive(false);
    goldEffect->SetActive(true);
  }
  if (thunderEffect) {
    thunderEffect->SetActive(false);
    if (thunderBonus) thunderEffect->SetActive(true);
  }
}

void BallBonus::Disable() {
  // The bar's parent is switched off rather than the bar itself, so everything under that parent
  // disappears with it.
  if (isPlayer && page.thunderProgressUi && page.thunderProgressUi->transform()->parent())
    page.thunderProgressUi->transform()->parent()->gameObject()->SetActive(false);
  SetActive(goldEffect, false);
  SetActive(thunderEffect, false);
  disabled = true;
}

void BallBonus::Enable() {
  if (page.thunderProgressUi && page.thunderProgressUi->transform()->parent())
    page.thunderProgressUi->transform()->parent()->gameObject()->SetActive(true);
  disabled = false;
}

void BallBonus::SetIcon(bool on) {
  if (page.thunderIcon) page.thunderIcon->SetSprite(on ? thunderIconOn : thunderIconOff);
}

void BallBonus::UpdateBonusProgress(float multiplier) {
  decreaseMultiplier = multiplier;
  MatchServices& services = GameplayManager::Services();
  const float now = services.GameClockTime();
  const float dt = services.GameClockDeltaTime();
  // Taken once so that the whole update works from the same answer.
  const bool armed = willHaveThunderBonus;
  // The shown charge waits waitTime after a change, then closes part of the gap each frame. With
  // dt 0.02 the part is 0.1, so 0 moves to 5 on the way to 50; once armed there is no wait and the
  // part is 0.5.
  if (now > lastThunderChangeTime + waitTime || armed)
    thunderProgress = engine::Mathf::Lerp(thunderProgress, thunderNextProgress, dt * (armed ? 25.0f : 5.0f));
  if (isPlayer) {
    if (page.thunderProgressUi) page.thunderProgressUi->SetFillAmount(thunderProgress / 100.0f);
    // The back bar jumps straight to the target, so the gap between the two bars shows the charge
    // just gained.
    if (page.thunderProgressUiBack && !armed) page.thunderProgressUiBack->SetFillAmount(thunderNextProgress / 100.0f);
  }
  // Draining starts only when the shown charge has come within 1 of the target, for example 49.2
  // against 50, so a gain is first shown nearly in full.
  if (thunderNextProgress > 0 && !thunderBonus && !armed && thunderNextProgress - thunderProgress < 1) {
    GameplayManager* gm = GameplayManager::Get();
    const bool miniGame = gm != nullptr && gm->GetStateData().gameType == GameType::MiniGame;
    // The || binds before the ?, so either a bot or a mini-game selects 3. At dt 0.02 and
    // multiplier 1 that takes 0.06 off the target per frame.
    const float rate = services.BotEnabled() || miniGame ? 3.0f : ::Rerora::Rerora::comboDiminishingMultiplyer;
    thunderNextProgress -= rate * dt * multiplier;
  }
  const bool charged = thunderBonus || armed;
  if (isPlayer && hasPage) {
    if (page.thunderProgressFill) {
      if (charged) {
        page.thunderProgressFill->SetColor(
            engine::Color::Lerp(page.thunderProgressFill->color(), page.activeThunderModeBarColor, dt));
        // The bar flashes white and then eases back to its colour. The wait is drawn anew every
        // frame, so a flash comes at least 0.5 s after the last and is certain once 2 s have
        // passed.
        if (now > animationTime + looks_.Range(0.5f, 2.0f)) {
          animationTime = now;
          page.thunderProgressFill->SetColor(engine::Color::white());
        }
      } else {
        page.thunderProgressFill->SetColor(page.ghostThunderModeBarColor);
      }
    }
    SetActive(page.thunderActiveEffectUi, charged && thunderNextProgress != 0);
  }
  // Looked up only on a change of the indicator, not on every frame.
  const auto sounds = [this] { return GetComponent<BallSounds>(); };
  engine::GameObject* indicator = page.thunderModeIndicator.get();
  if (armed) {
    // The inactive indicator marks the first armed frame, so the particles, sounds and animation
    // start once and not on every update.
    if (indicator != nullptr && !indicator->activeSelf()) {
      if (isPlayer) {
        if (page.thunderIconParticle) page.thunderIconParticle->Play();
        SetIcon(true);
        if (BallSounds* s = sounds()) {
          s->PlayThunderStart();
          s->PlayThunderLoop();
        }
      }
      indicator->SetActive(true);
      if (auto* animation = indicator->GetComponent<engine::Animation>()) animation->Play();
    }
    return;
  }
  // The indicator stays lit through the shot that uses the bonus and goes out once thunder is
  // neither armed nor active.
  if (!thunderBonus && indicator != nullptr && indicator->activeSelf()) {
    if (isPlayer) {
      if (page.thunderIconParticle) page.thunderIconParticle->Stop();
      SetIcon(false);
      if (BallSounds* s = sounds()) s->StopThunderLoop();
    }
    indicator->SetActive(false);
  }
}

void BallBonus::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("goldEffect", goldEffect);
  v.Field("thunderEffect", thunderEffect);
  v.Field("waitTime", waitTime);
}

}  // namespace Rerora::Ball
