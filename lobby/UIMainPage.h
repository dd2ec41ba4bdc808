#pragma once
// The lobby: the page "MainPage" on which start-up ends and to which every
// match and feature page returns. It sits beside the shell's page component,
// whose enter and exit run its show and hide. It leaves itself only through
// GoToPageInternal; the next frame routes the request. While idle it runs the
// game controller's off-game checks and offers one start-up popup every
// 0.2 s, and it follows the connection state and the panels covering it.
//
// UIMainPage.cpp: show, hide, routing and the periodic tick;
// UIMainPageReactions.cpp: connection state, covering panels, messages.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
}  // namespace engine
namespace engine::ui {
class RectTransform;
}  // namespace engine::ui
class LocalizedText;
class UIBackgroundController;
class UIPage;
class UIStartupElement;

class UIMainPage : public engine::MonoBehaviour {
 public:
  // Set by the in-match page when it shows; the next show opens the session again.
  static inline bool allowChangeBackground = false;
  static int32_t PageEnterId();

  // ---- scene data ----
  engine::Ref<engine::GameObject> startPageMenu;
  engine::Ref<engine::ui::RectTransform> currencyBarPlaceholder;
  engine::Ref<engine::ui::RectTransform> topBadgesPlaceHolder;
  engine::Ref<engine::ui::RectTransform> lbPlaceHolder;
  engine::Ref<engine::GameObject> PromoGo;
  engine::Ref<engine::GameObject> btConnectOffline;
  engine::Ref<LocalizedText> tfConnectBtnLabel;
  engine::Ref<LocalizedText> mainPlayButton;
  engine::Ref<engine::ui::RectTransform> topBar;
  // Heavy objects switched off while a big panel covers the page.
  std::vector<engine::Ref<engine::GameObject>> disactivablesElements;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> loadingBG;
  // Carries the start-up offers; queued by the priority sheet.
  engine::Ref<engine::GameObject> startupElementsHolder;
  // Game-time seconds a practice start waits for its stage before it gives up.
  float practiceStageWaitSeconds = 20.0f;

  // ---- run-time state ----
  std::vector<UIStartupElement*> orderedStartupElements;
  bool initialisedStartupElements = false;
  // True from a leave request until the next show.
  bool exiting = false;
  bool SkipDisablingPromoGoWhenHiding = false;
  std::string pageToGo;
  // Open panels covering the page.
  int32_t disableElementsCounter = 0;
  float lastNewsClickTimer = -1.0f;
  float newsClickInputDisabledTime = 1.0f;
  int32_t lastPlayerLevel = 0;
  bool isOffline = false;
  bool pageInitialized = false;
  bool isFirstTime = true;
  // Game time of the last periodic tick; -1 after each show.
  float upTimer = -1.0f;
  // Game time the pending practice start began waiting; -1 when none waits.
  float practiceWaitStart = -1.0f;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // ---- show, hide, leave ----
  void Signal_OnShow(UIPage* page);
  void Signal_OnHide(UIPage* page);
  void OnShow();
  void OnConnectionToServerDone() { OnShow(); }
  void PageInitialize();
  void ResetIsInitialized() { pageInitialized = false; }
  // Ignored while another destination waits: the first request wins.
  void GoToPageInternal(const std::string& pageName);
  bool IsPageEnterAnimDone() const;
  float HeaderHeight() const;
  void ToggleLoading(bool value);
  void DisablePromoObject();

  // ---- start-up offers ----
  // Orders the holder's offers by "startupFlowPriorities"; once per page.
  void InitialiseStartupElements();
  // Shows the first offer that wants to be shown; true when one was shown.
  bool OfferStartupElement();

  // ---- connection state, covering panels, messages ----
  void UpdateBtnsForConnectionState();
  void RefreshButtons() { UpdateBtnsForConnectionState(); }
  void DisableElementsForFPS();
  void ReEnableElementsForFPS(bool forced);
  void OnChangeLanguage();
  void OnPlayerDataReceived();
  void OnPlayerAvatarReceived() {}
  void UpdateInterface() {}
  void OnShopPopupAppeared() { DisableElementsForFPS(); }
  void OnStartRemoveShopPopup() { ReEnableElementsForFPS(false); }
  void OnBigPanelAppeared() { DisableElementsForFPS(); }
  void OnStartRemoveBigPanel() { ReEnableElementsForFPS(false); }
  void OnWheelPanelAppeared() { DisableElementsForFPS(); }
  void OnStartRemoveWheelPanel() { ReEnableElementsForFPS(false); }
  void OnMinigamesPanelAppeared() { DisableElementsForFPS(); }
  void OnStartRemoveMinigamesPanel() { ReEnableElementsForFPS(false); }
  void OnLeaderboardPopupAppeared();
  void OnChangingPanelOnPage();

 private:
  void PeriodicTick();
  void RouteRequest();
  void WaitForPracticeStage();
  void StartPractice();
  void GiveUpPractice();
  void SetCoveredElementsActive(bool active);
  static bool Online();
  static void HideBackgroundLogo(UIBackgroundController* background);

  engine::Ref<UIPage> page_;
  engine::EventToken enterToken_ = 0;
  engine::EventToken exitToken_ = 0;
};
