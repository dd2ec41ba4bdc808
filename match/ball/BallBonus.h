#pragma once
// A ball's two shot bonuses: gold (armed by the server's lucky-ball event)
// and thunder (charged by scoring shots, shown on the in-match page's bar).

#include <functional>
#include <memory>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/RandomStream.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Sprite;
}

namespace Rerora::Ball {

class BallBonus : public engine::MonoBehaviour {
 public:
  // The thunder bar's widgets of the in-match page; absent ones are skipped.
  struct PageWidgets {
    engine::Ref<engine::ui::Image> thunderProgressUi, thunderProgressUiBack, thunderProgressFill, thunderIcon;
    engine::Ref<engine::GameObject> thunderActiveEffectUi, thunderModeIndicator;
    engine::Ref<engine::ParticleSystem> thunderIconParticle;
    engine::Color activeThunderModeBarColor = engine::Color::yellow();
    engine::Color ghostThunderModeBarColor = engine::Color::white();
  };
  // What the ball asks of the in-match page.
  struct Hooks {
    FK_HOOKS_OF("BallBonus::Hooks", Quillon::Core::Area::kMatchPages);
    FK_STATIC_HOOK(findPageWidgets, bool(bool isPlayer, PageWidgets& widgets));
    FK_STATIC_HOOK(showGoldNotice, void());
    FK_STATIC_HOOK(showSuperChargedNotice, void());
    // The GPU preloader takes the bonus effects once per run.
    FK_STATIC_HOOK(preload, void(engine::GameObject*));
  };

  // ---- scene data ----
  engine::Ref<engine::GameObject> goldEffect, thunderEffect;
  std::shared_ptr<engine::Sprite> thunderIconOff, thunderIconOn;

  bool disabled = false;
  bool goldBonus = false;
  bool thunderBonus = false;
  bool willHaveGoldBonus = false;
  bool willHaveThunderBonus = false;
  PageWidgets page;
  bool hasPage = false;
  // Shown and target charge, 0 to 100.
  float thunderProgress = 0;
  float thunderNextProgress = 0;
  // Game-clock times.
  float animationTime = 0;
  float waitTime = 0.15f;
  float lastThunderChangeTime = 0;
  bool isPlayer = false;
  static inline bool isSnapshotted = false;
  // The drain factor of the last per-frame update.
  float decreaseMultiplier = 1.0f;

  void SetGoldBonus(bool active);
  // The server's lucky-ball event: gold for the next shot.
  void ActivateFutureGoldBonus();
  void SetThunderBonus(bool active, bool reset);
  void SetThunderProgress(int32_t progress);
  // A scoring shot; spends an active charge instead.
  void AddThunderProgress(float progress);
  float GetThunderProgress() const { return thunderNextProgress; }
  // At each shot of the ball's owner: the armed bonuses become active.
  void UpdateParams();
  void ResetParams();
  void ResetBonusParticles();
  void Enable();
  void Disable();
  void UpdateBonusProgress(float multiplier);

  void Start() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Preload();
  void SetIcon(bool on);
  engine::RandomStream looks_{0xb0b5};
};

}  // namespace Rerora::Ball
