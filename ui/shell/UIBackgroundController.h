#pragma once
// The menu background shared by all pages: the main picture, the bag pages'
// own picture, a logo group that fades, and the decorations of the hub and
// match-making screens. A small state machine picks the pieces by page; the
// colour and logo fades run on the master game clock.

#include <cstdint>
#include <functional>
#include <memory>

#include "core/Hook.h"
#include "core/qrt/FSMObject.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"

namespace engine {
class Camera;
class GameObject;
class Material;
namespace ui {
class CanvasGroup;
class Image;
}  // namespace ui
}  // namespace engine

class UIBackgroundSpriteSwapper;

class UIBackgroundController : public engine::MonoBehaviour {
 public:
  enum class States : int32_t {
    None = 0,
    Offgame_MainPage = 1,
    Offgame_OtherPage = 2,
    Offgame_CustomizePage = 3,
    Offgame_OpenBagPage = 4,
    Offgame_HubPage = 5,
    Offgame_ChallengeTiersPage = 6,
    Offgame_CharacterPage = 7,
    Offgame_PlayWithFriendsPage = 8,
  };

  struct Hooks {
    FK_HOOKS_OF("UIBackgroundController::Hooks", Quillon::Core::Area::kLobby);
    // The hub page's kits button with a character filter (Goalkeeper 10, Striker 5).
    FK_HOOK(hubKitsRelease, void(int32_t filter));
  };
  static Hooks& hooks();

  static constexpr float kColorFadeSeconds = 0.5f;
  static constexpr float kVipDissolveSeconds = 2.0f;

  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::GameObject> backgroundBags;
  engine::Ref<engine::ui::CanvasGroup> logoCanvasGroup;
  engine::Ref<engine::GameObject> matchmakingElementsGO;
  engine::Ref<engine::GameObject> matchSharedElementsGO;
  engine::Ref<engine::GameObject> hubElementsGO;
  std::shared_ptr<engine::Material> standardMat;
  // Dissolves by "_Threshold": 0 the standard look, 1 the VIP look.
  std::shared_ptr<engine::Material> vipTournamentMat;
  engine::Ref<engine::ui::Image> bgImage;

  engine::Ref<engine::ui::CanvasGroup> backgroundCanvas;
  engine::Ref<engine::ui::Image> backgroundImage;
  engine::Ref<UIBackgroundSpriteSwapper> spriteSwapper;
  engine::Ref<engine::Camera> bgCamera;

  // Start times of 0 or less: no fade runs.
  float interpBgColorStartTime = -1.0f;
  float interpBgColorDuration = 0.0f;
  engine::Color interpBgColorStartValue;
  engine::Color interpBgColorFinalValue;
  float interpLogoAlphaStartTime = -1.0f;
  float interpLogoAlphaDuration = 0.0f;
  float interpLogoAlphaStartValue = 0.0f;
  float interpLogoAlphaFinalValue = 0.0f;
  bool logoWasActive = false;

  static UIBackgroundController* Instance();

  States State() const { return fsm_.State(); }
  // Entering the state it is already in runs nothing.
  void SetState(States value);

  void SetStandardMaterial();
  void SetVipTournamentMaterial();
  void TriggerVipTournamentAnimation();
  void PauseRendering();
  void ResumeRendering();
  void DisableElementsForFPS();
  void ReEnableElementsForFPS();
  void HideGameModeMenu();
  void EnterGameModeMenu();
  void ExitGameModeMenu() {}
  void Signal_OnSwipePlayerStart() {}
  void Signal_OnSwipePlayerEnd() {}
  void OnHubPageGoalkeeperRelease();
  void OnHubPageStrikerRelease();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  using Fsm = QRT::Core::FSMObject<UIBackgroundController*, States>;
  void AddStates();
  void EnterFadedPage(bool hideBackground);
  void StartBgColorInterp(engine::Color endColor, float duration);
  void UpdateBgColorInterp();
  void StartLogoColorInterp(float endAlpha, float duration);
  void UpdateLogoColorInterp();
  void SetLogoActive(bool active);
  void SetLogoAlpha(float alpha);
  bool FindCamera();
  static engine::Routine StandardToVipAnimation(engine::Ref<engine::ui::Image> image);

  Fsm fsm_;
  bool stateEntered_ = false;
};
