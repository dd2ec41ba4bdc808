#pragma once
// The page "OpenPiggyPage": an opened piggy bank lies in a small 3D scene, the
// player taps once to break it, its coins and cash fly into the currency bar
// and its other rewards come out as cards, turned one by one; back leads to
// the main page, or to the shop's piggy-bank section when the opening started
// in the shop. The currencies reach the wallet with the claim answer, before
// the page is shown: the page only shows them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/records/BagsProduct.h"
#include "config/records/TimedBagReward.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "rewards/bags/UIReceiveCardPage.h"

namespace engine {
class Animation;
class Animator;
class Camera;
class Transform;
}  // namespace engine
class UIPage;

class UIOpenPiggyPage : public UIReceiveCardPage {
 public:
  static constexpr const char* kPageName = "OpenPiggyPage";

  // ---- class-wide ----
  static inline std::optional<TimedBagReward> PreOpenedBagReward;
  // The opening started in the shop: back returns to its piggy-bank section.
  static inline bool FromShop = false;

  // The page's component, or null while the interface has none.
  static UIOpenPiggyPage* Instance();

  // ---- scene data ----
  engine::Ref<engine::Animation> footerButtons, footerAnim;
  engine::Ref<engine::GameObject> backButton;
  engine::Ref<engine::Animator> PiggyAnim;
  engine::Ref<engine::GameObject> PiggyObject, FxPiggy;
  engine::Ref<engine::Transform> StartTokenPos, EquipTokensPositionsObj, currencyAnimationStartPosition;
  // The piggy bank's 3D scene and its camera: out of the canvas, in world units.
  engine::Ref<engine::GameObject> piggyScene;
  engine::Ref<engine::Camera> piggyCamera;

  // ---- state ----
  std::vector<engine::Ref<engine::Transform>> equipTokenPositions;
  bool canOpenWithOneTap = false;
  bool piggyOpen = false;
  bool itemsReceived = false;
  bool tokensInstantiated = false;
  float bagCutSceneSpeedWithLowRTT = 0.8f;
  int32_t tokenShownCount = 0;
  bool allTokenShown = false;
  float startFieldOfView = 40.0f;

  // The rewards of the claim; currencies are shown, never credited here.
  void ReceiveItems(const std::vector<BagsProduct>& items);
  bool IsPiggyOpen() const { return piggyOpen; }
  engine::Animator* GetPiggyAnimator() const { return PiggyAnim.get(); }
  engine::GameObject* BackButton() const { return backButton.get(); }
  void CheckOpenWithTap();
  void ToggleTapListeners(bool value);
  void Signal_OnBackRelease();
  // The device's back key: breaks the bank, then turns the cards, then leaves.
  void OnBackKey();
  // The currencies the last rewards held, for the flying icons.
  int32_t ShownCoins() const { return shownCoins_; }
  int32_t ShownCash() const { return shownCash_; }

  // ---- UIReceiveCardPage ----
  void TapCards() override;
  void OnEquipTokenShown(EquipToken* equipToken) override;
  void CheckTapOutsideCards() override;

  void OnShow(UIPage* page);
  void OnHide(UIPage* page);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 protected:
  engine::GameObject* CardParent() override;
  engine::Camera* CardCamera() const override;

 private:
  void OpenPiggy();
  engine::Routine Prepare();
  engine::Routine Reveal();
  engine::Routine SpawnTokens();
  engine::Routine SetupAfterSpawn();
  std::vector<int32_t> SetupTokens(const std::vector<int32_t>* onlyFor);
  void ChooseLayout(int32_t cards);
  void StopReveal();

  engine::Ref<UIPage> page_;
  engine::EventToken enterToken_{}, exitToken_{};
  engine::RoutineHandle prepare_{}, reveal_{};
  int32_t shownCoins_ = 0, shownCash_ = 0;
};
