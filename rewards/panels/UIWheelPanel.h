#pragma once
// The full-screen spin-and-win panel: a wheel of ten prize sectors, free or
// gold. A spin asks the game server; the wheel accelerates at once and brakes
// onto a sector showing the server's prize (written onto a hidden sector
// when none shows it). The reveal then lets the player collect the currency
// or open the bag; the prize itself was applied by the spin's answer.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records/SpinAndWinData.h"
#include "core/Hook.h"
#include "core/gameevents/GameEventTriggerData.h"
#include "core/state/AppState.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "net/RequestLedger.h"
#include "economy/ZeviveDoVari.h"
#include "ui/WaitGuard.h"
#include "ui/panels/UIScenePanel.h"

namespace engine {
class Animation;
class Animator;
class Sprite;
class AudioClip;
class AudioSource;
class ParticleSystem;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class SpinWheelGlowController;
class UISpinAndWinWheel;
class UIWheelLights;

class UIWheelPanel : public UIScenePanel, public ZeviveDoVariPricesRefreshListener {
 public:
  enum class PanelRotState : int32_t { Normal = 0, Rotating = 1 };

  // The promotions hear the wheel as a mini-game; bound by the root.
  struct Hooks {
    FK_HOOKS_OF("UIWheelPanel::Hooks", Quillon::Core::Area::kPrizes);
    FK_HOOK(enteredMiniGame, void(const std::string& miniGame));
    FK_HOOK(leftMiniGame, void(const std::string& miniGame));
    // The main page's more button features the free spin until the player turns it down.
    FK_HOOK(freeSpinSpun, void());
    FK_HOOK(freeSpinTurnedDown, void());
  };
  static Hooks& hooks();
  static constexpr const char* kMiniGameName = "SPIN";
  static constexpr const char* kWheelMusic = "menu_roulette_wheel_music";
  using Prize = SpinAndWinData::SpinPrize;
  using Rules = std::map<int32_t, SpinAndWinData::SpinPrizeProbability>;

  // Seconds of native real time a spin waits for its result.
  static constexpr double kSpinTimeoutSeconds = 10.0;
  static constexpr const char* kSpinProductId = "roulette_spin_0";
  // The buttons' wait while a spin is bought: past the store's own 30 s
  // time-out, so the purchase's end frees them first.
  static constexpr double kSpinPurchaseDeadlineSeconds = 35.0;
  // The buttons' wait while the wheel turns: its result's time-out and the brake.
  static constexpr double kSpinningDeadlineSeconds = kSpinTimeoutSeconds + 20.0;
  // Sectors moved out of sight below the pointer's opposite side.
  static constexpr int32_t kHiddenSectors = 4;
  static constexpr float kHiddenOffset = 5000.0f;
  // Most icons the collect burst flies, whatever the sprite's name says.
  static constexpr int32_t kMaxFlyingIcons = 10;
  static constexpr const char* kBackgroundSprite = "spin_background_half_stadium";
  static constexpr const char* kRotFirstHalf = "tier_rot_to_infoes";
  static constexpr const char* kRotSecondHalf = "tier_rot_to_infoes2";
  // How far the gold label drops when no price is under it.
  static constexpr float kGoldLabelNoPriceDrop = 15.0f;
  // The pointer's sprite of each look, in the sprite database.
  static constexpr const char* kFreeArrowSprite = "bag_arrow";
  static constexpr const char* kGoldArrowSprite = "premium_arrow";

  static inline bool NoEnterAnim = false;

  // ---- scene data ----
  engine::Ref<UISpinAndWinWheel> spinAndWinWheel;
  engine::Ref<UIWheelLights> freeWheelLights, premiumWheelLights;
  engine::Ref<SpinWheelGlowController> GlowController_Free, GlowController_Gold;
  engine::Ref<engine::ui::Button> btSpin, btSpinFree, btBack, btInfo, OpenBtn, collectLayer;
  engine::Ref<engine::GameObject> collectBtn, prizeFeedbackGo, spinBadgeGo, footer, currencyBarPlaceholder;
  engine::Ref<engine::GameObject> WheelBase_Free, WheelBase_Gold, bottomFeedbackFreeGo, bottomFeedbackGo;
  engine::Ref<engine::ui::Image> prizeFeedbackIcon;
  engine::Ref<engine::ui::Text> tfTitle, tfTitleGold, tfCollect, tfOpenBtn, tfPrizeFeedbackTitle, tfPrizeFeedbackDescr,
      tfPrizeFeedbackValue, tfSpinBadge, tfSpinGoldUp, tfSpinGoldDown, tfSpinFreeUp, tfSpinFreeDown;
  engine::Ref<engine::Animator> anim;
  // The flip between the wheels ("tier_rot_to_infoes", then "...2"), the pulses
  // while spinning and the released-button glow.
  engine::Ref<engine::Animation> panelAnim, raysPulseAnim, panelStrokePulseAnim;
  engine::Ref<engine::GameObject> spinBtnReleasedAnim, ShineBtnEffect_Free, ShineBtnEffect_Gold;
  engine::Ref<engine::ui::Image> arrow, leftBG, rightBG, wheelArcInternalGlow, wheelArcInternalGlow2;
  // The reveal's effects: one per kind of prize, and the stars every prize gets.
  engine::Ref<engine::ParticleSystem> prizeGoldFx, prizeCoinsFx, prizeBagFx, prizeStarsFx;
  // Where the disabled gold label sits against the enabled one.
  engine::Ref<engine::ui::Text> tfSpinGoldDisabledUp;
  // The labels a button shows while it cannot be pressed, the title's glows and the ribbons.
  engine::Ref<engine::ui::Text> tfSpinGoldDisabledDown, tfSpinFreeDisabledUp, tfSpinFreeDisabledDown, tfTitleGlow,
      tfTitleGoldGlow, tfRibbonFree, tfRibbonGold;
  // ---- the two looks ----
  engine::Ref<engine::GameObject> WheelParticles_Free, WheelParticles_Gold, goldAdditionalGlow, BgMain;
  engine::Ref<engine::ui::Image> bg, bgStroke, wheelArc, wheelArc2, wheelArcGlow, wheelArcGlow2,
      buttonReleasedEffectGlow;
  std::vector<engine::Ref<engine::ui::Image>> raysImages, arcLightImages, feedbackPrizeRays;
  engine::Color backGroundColorFree = engine::Color::white(), backGroundColorGold = engine::Color::white();
  engine::Color bgColorFree = engine::Color::white(), bgColor = engine::Color::white();
  engine::Color bgStrokeColorFree = engine::Color::white(), bgStrokeColor = engine::Color::white();
  engine::Color wheelArcColorFree = engine::Color::white(), wheelArcColor = engine::Color::white();
  engine::Color wheelArcGlowColorFree = engine::Color::white(), wheelArcGlowColor = engine::Color::white();
  engine::Color bgRaysColorFree = engine::Color::white(), bgRaysColor = engine::Color::white();
  engine::Color arcLightsColorFree = engine::Color::white(), arcLightsColor = engine::Color::white();
  engine::Color feedbackPrizeRaysColorFree = engine::Color::white(), feedbackPrizeRaysColor = engine::Color::white();
  // The looping sound whose pitch follows the wheel's speed.
  std::shared_ptr<engine::AudioClip> wheelAudioClip;
  // The collect effect's template under data/templates, made once under its placeholder.
  std::string collectFxTemplate;
  engine::Ref<engine::GameObject> collectFxPlaceholder;

  // ---- state ----
  int32_t totItems = 10;
  std::vector<Prize> spinPrizesList;
  std::vector<Prize> spinPrizesOnWheel;
  bool freeSpin = false;
  bool isFreeSpin = false;
  Prize wantedSpinPrize;
  bool haveToOverrideWheelItemResult = false;
  bool spinRequested = false;
  bool spinResponceReceived = false;
  double wheelStartTimer = 0;
  // What was sent when the wheel last gave up on a spin: an answer to a request
  // from before it is a given-up spin's, never the next spin's.
  std::optional<net::RequestLedger::Mark> givenUpAt;
  float wheelRotOnStartSpin = 0;
  bool freeSpinAvailableAfterGoldSpinCredit = false;
  PanelRotState panelRotState = PanelRotState::Normal;
  bool panelRotToFreeSpin = false;
  bool prizeCollected = false;
  bool bagFound = false;
  bool exiting = false;
  bool isInitialized = false;
  bool pageInitialized = false;
  bool checkIfEnterFinished = false;
  engine::Ref<engine::AudioSource> wheelAudioSource;
  engine::Vector2 goldSpinBtnLabelDefaultPos{};
  engine::Vector2 goldSpinBtnLabelDownOffset{};
  engine::Vector3 spinBtnScale{1, 1, 1};
  // The effect of the prize shown, and when each effect last started (-1: not running).
  engine::ParticleSystem* prizeFx = nullptr;
  float prizeFxTimer = -1.0f;
  float prizeStarFxTimer = -1.0f;
  engine::Ref<engine::GameObject> collectFx;
  std::optional<StateManagement::AppState> previousAppState;

  // ---- opening and closing ----
  void OnShow() override;
  void OnHide() override;
  void OnForcedRemove();
  void OnBackButtonAction();
  void UpdateInterface();
  // The store's prices came: the gold button's price label is written again.
  void RefreshPrices() override { SetButtonLabels(); }

  // ---- spinning ----
  void Signal_OnSpinRelease();
  void StartWheel();
  // The buttons go off behind a wait guard with its deadline; the deadline
  // gives them back as Unfreeze does.
  void FreezeButtons(const char* reason, double deadlineSeconds);
  void UnfreezeButtons();
  // Every end of the spin's purchase, as the purchase flow reports it.
  void OnSpinPurchaseEnded(const InAppsFlowWrapper::Utils::InAppPurchase& purchase);
  void OnSpinResult(const std::string& type, int32_t amount, bool isFree, bool isBag,
                    const std::optional<TimedBagReward>& reward);
  void OnSpinResultFail();
  // Stops on the first sector showing the granted prize, or has it written
  // onto a hidden one; `isFree` names the wheel whose rows rank it.
  void StopWheel(bool isFree);
  void OnFreeSpinAvailable();
  void OnWheelLerpToResultStarted() {}
  void OnWheelEnd();
  void OnActualItemChanged(int32_t idx) { CullWheelItems(idx); }
  void CullWheelItems(int32_t start);
  bool IsSpinRoutineRunning() const { return engine::IsRoutineRunning(spinRoutine); }

  // ---- the reveal ----
  void Signal_OnCollectPrizeRelease();
  void Signal_OnOpenBagReleaseRelease();
  void Signal_OnBackRelease();
  void Signal_OnInfoRelease();
  void Signal_OnFacebookShareRelease() {}
  // The game event's data of a prize shown on the `gold` wheel.
  static RYGameEvents::GameEventTriggerData SpinEventData(const Prize& prize, bool gold);
  // Icons the collect burst flies for an icon sprite's name.
  static int32_t FlyingIconsFor(const std::string& spriteName);

  // ---- the sector layout ----
  void SetupWheelItemsConfiguration(bool free);
  static std::vector<Prize> RandomizePrizeList(const std::vector<Prize>& rows, Rules& rules, int32_t maxCat,
                                               int32_t firstSectionMin, int32_t firstSectionMax, int32_t totItems = 10);
  static bool AssignPrizeItem(int32_t cat, bool firstSection, std::map<int32_t, std::vector<Prize>>& byCat,
                              std::vector<int32_t>& freePositions, std::vector<Prize>& result, int32_t itemsSetupped,
                              bool neighbourRule);
  // True when every position tried has a conflicting neighbour; else j and s name the position found.
  static bool CheckNeighbour(const std::string& type, const std::vector<int32_t>& freePositions,
                             const std::vector<Prize>& result, int32_t& j, int32_t& s);
  // The hidden sector a prize not on the wheel is written onto, from current sector `current`.
  static int32_t HiddenSectorFor(const std::string& type, const std::vector<Prize>& onWheel, int32_t current);

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  static void Sound(const std::string& name);
  void SetupWheelGfx(bool isFree);
  void PaintLook(bool isFree);
  UIWheelLights* Lights() const;
  SpinWheelGlowController* Glow() const;
  void UpdateSpinBadge(int32_t count);
  void SetButtonLabels();
  void SetGoldWheelPriceText();
  // The disabled gold button names the price only where the enabled one shows it without a badge.
  void ShowDisabledGoldPrice();
  void SetGoldLabelPosition(engine::Vector2 position);
  void SetBackground(const std::shared_ptr<engine::Sprite>& sprite);
  void ShowInnerGlows(bool on);
  void UpdateSpinButtons();
  void UpdatePanelRot();
  // A running effect stops when its time is up and while the panel is covered.
  void UpdatePrizeEffect(engine::ParticleSystem* fx, float& timer);
  bool IsCovered() const;
  engine::ParticleSystem* EffectOf(const std::string& type) const;
  void StopSpinRoutine();
  void StartPanelRot(bool toFree);
  void FinishPanelRot();
  void ResetAfterFailure();
  void ClosePopupInternal();
  void PageInitialize();
  void PlayCollectFx();
  void StopWheelAudio();
  // The enter animation's end, and the exit's end that removes the panel.
  void WatchAnimations();
  void SendToActivePage(const char* message);
  void OverrideHiddenSector();
  engine::Routine EndSpinRoutine();

  void BuySpin(InAppsFlowWrapper::InAppManager& store);

  WaitGuard buttonsWait_;
  // A spin is being bought: the wheel has not started for it yet.
  bool buyingSpin_ = false;
  engine::RoutineHandle spinRoutine{};
  bool startRemoveMsgSent = false;
  uint64_t itemChangedToken_ = 0;
  // Without its clips the flip waits one frame per half.
  int32_t rotFrames_ = 0;
  bool rotSecondHalf_ = false;
  std::shared_ptr<engine::Sprite> background_;
};
