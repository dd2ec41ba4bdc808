#pragma once
// The page "OpenBagPage": one bag at a time lies in a small 3D scene, the
// player swipes it or taps the screen, it unzips, its cards fly out and are
// turned one by one; then the player opens the next owned bag, goes to the
// customise hub, or goes back to where the bag came from. Every feature that
// grants or sells a bag sets the class-wide mode fields below and
// UIShopPopup::SelectedBagCategory, then goes to the page.
//
// UIOpenBagPage.cpp: modes, showing, gestures, the server exchange;
// UIOpenBagPageCutScene.cpp: the bag's dressing, the cut-scene, dealing and
// turning the cards; UIOpenBagPageLeaving.cpp: back, customise and hiding.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "config/records/BagData.h"
#include "config/records/OpenBagSetupData.h"
#include "config/records/TimedBagReward.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "net/RequestLedger.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "rewards/bags/UICustomRewardPage.h"

namespace engine {
class Animation;
class Camera;
class Animator;
class Texture;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace Vel_Pom {
class PomPromotion;
}  // namespace Vel_Pom
class AnimatedTextUpdater;
class SpecialEventTicketItem;
class UIPage;

class UIOpenBagPage : public UICustomRewardPage {
 public:
  // Where back leads for origins whose features answer elsewhere; bound by the root.
  struct Hooks {
    FK_HOOKS_OF("UIOpenBagPage::Hooks", Quillon::Core::Area::kPrizes);
    // The season pass runs (active or extended).
    FK_HOOK(seasonPassRunning, bool());
    // Shows a dynamic element by name (the career prize menu, the missions popup).
    FK_HOOK(showDynamicElement, void(const std::string& name));
    // Back on a bag of a special event's progress page.
    FK_HOOK(backToCupEvent, void());
    // The lucky-shot scene and the trick-shot stadium prepared again.
    FK_HOOK(setupLuckyShot, void());
    FK_HOOK(setupTrickshots, void());
    // The running "buy these, get that" promotion; null while none runs.
    FK_HOOK(activePromotion, std::shared_ptr<Vel_Pom::PomPromotion>());

    // ---- the lobby's footer, and the event ticket a bag holds ----
    // The footer bar hides while a bag opens.
    FK_HOOK(hideFooter, void());
    // The career's stage popup closes when a bag page shows over it.
    FK_HOOK(closeCareerStagePanel, void());
    // The promotions hear that a bag page opened (their offers react to it).
    FK_HOOK(enteredOpenBagPage, void());
    // ... and that it was left.
    FK_HOOK(leftOpenBagPage, void());
    // The free cash popup whose video gave the bag was opened from the shop;
    // the flag is cleared as it is read.
    FK_HOOK(takeFreeCashFromShop, bool());
    // Back on the reward page, which then goes on with its sequence.
    FK_HOOK(returnedToRewardPage, void());
    // The ticket is the events area's view; the page plays it through these.
    struct TicketFacts {
      engine::GameObject* object = nullptr;
      bool canHide = false;   // on its way, or not yet arrived: a tap is not taken
      bool finished = false;  // its last flight has ended
    };
    // The ticket view on a made ticket object; null when the object has none.
    FK_HOOK(ticketOf, engine::Ref<SpecialEventTicketItem>(engine::GameObject& object));
    // Where it flies to, its first move, and what runs as its last flight ends.
    FK_HOOK(placeTicket, void(SpecialEventTicketItem& ticket, engine::Transform* place, engine::Vector3 startDir,
                              std::function<void()> landed));
    FK_HOOK(showTicket, void(SpecialEventTicketItem& ticket));
    FK_HOOK(tapTicket, void(SpecialEventTicketItem& ticket));
    // Lets it go towards `towards` (screen space).
    FK_HOOK(releaseTicket, void(SpecialEventTicketItem& ticket, engine::Vector3 towards));
    FK_HOOK(ticketFacts, TicketFacts(const SpecialEventTicketItem& ticket));
  };
  static Hooks& hooks();

  // ---- class-wide mode fields: set by the feature that sends a bag here ----
  static inline std::optional<std::string> prevPage;
  static inline bool isInCareer = false;
  static inline bool fromGifgBag = false;
  static inline bool FromTimedBags = false;
  static inline bool FromReward = false;
  static inline bool FromSpinAndWin = false;
  static inline bool FromVideoAds = false;
  static inline bool FromLuckyShot = false;
  static inline bool FromSeasonPass = false;
  static inline bool FromDailyDeal = false;
  static inline bool FromCupRewardPage = false;
  static inline bool FromMissionPopup = false;
  static inline bool FromCareerReward = false;
  static inline bool FromTrickshotReward = false;
  static inline bool FromKnockoutCup = false;
  static inline std::string desiredShopSectionOnBack = "Bags";
  static inline std::optional<TimedBagReward> PreOpenedBagReward;
  static inline std::optional<OpenBagSetupData> openBagSetupData;
  static inline bool promoBagFromBackButton = false;
  // Seconds a sent request waits for the contents before the network error shows.
  static inline float contentsTimeoutSeconds = 10.0f;

  // Every class-wide field back to its default (start-up and tests).
  static void ResetModes();

  static void SetOpenSingleBagMode() { openBagSetupData.reset(); }
  static void SetOpenMultipleBagMode(const OpenBagSetupData& setup) { openBagSetupData = setup; }

  // The page's component, or null while the interface scene has none.
  static UIOpenBagPage* Instance();

  // ---- scene data ----
  engine::Ref<engine::GameObject> backButton, customizeButton, openOtherBags;
  engine::Ref<engine::ui::Image> bagImage, multipleBagsImage;
  engine::Ref<engine::ui::Text> bagsQuantity;
  engine::Ref<engine::Animation> footerAnim, footerButtons;
  engine::Ref<engine::ui::Text> tfOpenBag, tfCollect;
  // The event ticket's counter: its icon, inside the counter's own object, and its number.
  engine::Ref<engine::ui::Image> ticketLogo;
  engine::Ref<AnimatedTextUpdater> ticketCount;
  // The event ticket's template under data/templates.
  std::string ticketTemplate = "ui/events/SpecialEventTicket";
  engine::Ref<engine::GameObject> BagObject, BagGlow, CollectEquipItemObj;
  engine::Ref<engine::Animator> BagAnimNormal, BagAnimCheap;
  engine::Ref<engine::GameObject> ZipEffectNormal, ZipEffectTimed;
  // The bag's look by category: the normal model's, indexed by category; the timed model's, standard to VIP.
  std::vector<std::shared_ptr<engine::Texture>> bagTextures, timedBagTextures;
  engine::Ref<engine::Transform> StartTokenPosNormal, StartTokenPosCheap;
  engine::Ref<engine::Transform> EquipTokensPositionsObj, TicketTokensPositionsObj;
  engine::Ref<engine::Animation> handAnim;
  // The bag's 3D scene: moved out of the canvas at start so that its units
  // are the world's; its own camera sees the bag and the cards.
  engine::Ref<engine::GameObject> bagScene;
  engine::Ref<engine::Camera> bagCamera;

  // ---- state ----
  BagData::BagCategory bagCategory = BagData::BagCategory::common;
  bool backClose = true;
  bool bagOpened = false;
  float bagOpenTime = 0.0f;
  bool itemsReceived = false;
  bool tokensInstantiated = false;
  bool bagSwiped = false;
  bool canOpenWithOneTap = false;
  bool inputsEnabled = false;
  bool allTokenShown = false;
  int32_t tokenShownCount = 0;
  int32_t tokenToShow = 0;
  bool errorShown = false;
  bool swipingBag = false;
  engine::Vector3 startSwipePos, currentSwipePos;
  float startSwipeTime = 0.0f;
  float accumulatedX = 0.0f;
  float handActivationTimer = -1.0f;
  int32_t index = 0;
  int32_t customCardCount = 4;
  float avoidCustomizeTokensBefore = 4.0f;
  float bagCutSceneSpeedWithLowRTT = 0.8f;
  float startFieldOfView = 40.0f;
  // A request was sent for the current bag's contents: only then does the wait time out.
  bool contentsRequested = false;
  // What was sent before this bag's request: an answer to an earlier one (a
  // bag given up on) is not this bag's contents.
  std::optional<net::RequestLedger::Mark> askedAfter;

  // The current variant (normal or timed model).
  engine::Ref<engine::Animator> BagAnim;
  engine::Ref<engine::GameObject> ZipEffect;
  engine::Ref<engine::Transform> StartTokenPos;
  std::vector<engine::Ref<engine::Transform>> m_kEquipTokenPositions;
  engine::Ref<engine::Transform> ticketPosition;
  // The event ticket this bag held, or none.
  engine::Ref<SpecialEventTicketItem> ticket;
  // Dealing has begun: a ticket made now shows at once.
  bool toLateForTicket = false;

  BagData::BagCategory CurrentBagCategory() const { return bagCategory; }

  // ---- called by other features ----
  void ReceivedItems(const std::vector<BagsProduct>& recivedList);
  // No contents will come for this bag (refused, or no request opens it): the
  // bag stays closed and the player may leave.
  void OnOpeningRefused();
  void SetupOpenBagPage();
  void OpenBag();
  void Hide();
  void OnClosePromoBagPropose();
  void ToggleTapListeners(bool value);
  bool IsBagOpened() const { return bagOpened; }
  bool AreBagCardsReady() const;
  // Sends the event ticket towards its counter once it has arrived (its tap, and back).
  void Signal_OnTicketItemRelease();
  void ParseData(const std::string& rewardTable) override;

  // ---- the page system, the scene's buttons and touches ----
  void OnShow(UIPage* page);
  void Signal_OnHide(UIPage* page) override;
  void Signal_OnBackRelease();
  void Signal_OnCustomizeRelease();
  void Signal_OpenAnotherBag();
  void OnSwipeBagBegin();
  void CheckOpenWithTap();
  void OnSwipeMove();
  void OnSwipeBagEnd(bool canOpenBag);
  void ResetSwipeState();
  void OnShopPopupRemoved() override;
  void OnShopPopupAppeared() {}
  // The device back key on this page.
  void OnBackKey();

  // ---- the cut-scene and the cards (UIOpenBagPageCutScene.cpp) ----
  void TapCards() override;
  void OnEquipTokenShown(EquipToken* equipToken) override;
  // Once no card is left to show: the footer, the back button, inputs on.
  void OnAllCardsShown();
  void CheckTapOutsideCards() override;
  void SetupOpenBagPageInternal();
  void ClearEquipTokens();
  void ConfigureBagToOpen();
  static void DressBag(engine::Animator* model, const std::shared_ptr<engine::Texture>& look);
  static void DressMesh(engine::GameObject* holder, const std::shared_ptr<engine::Texture>& look);
  void SetNormalBagAnimations();
  void SetCheapBagAnimations();
  void ResetBagAnim();
  engine::Routine BagReward();
  void PlayBagAnim();
  void EvaluateTokenSpawnSetup();
  engine::Routine SpawnTokens();
  void RetrieveTokensSpawnPositions();
  engine::Routine WillSetupAfterSpawn();
  std::vector<int32_t> SetupTokens(const std::vector<int32_t>* onlyFor);
  void StopCutScene();
  void EvaluateNextBagToOpen();
  bool CutSceneRunning() const { return engine::IsRoutineRunning(cutScene_); }
  // Where the cards of the current layout go, in dealing order (after the shuffle).
  std::vector<engine::Vector3> DealtPlaces() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 protected:
  engine::GameObject* CardParent() override;
  engine::Camera* CardCamera() const override;

 private:
  engine::Routine SetupRoutine();
  void HintHand();
  void ReportStep(const char* minor);
  void ShowFooterButtons();
  void SendContentsRequest();
  float Now() const;
  bool PointerDown() const;
  bool PointerUp() const;
  engine::Vector3 PointerPosition() const;
  void RecordJourney(const std::string& to, size_t cards);
  void CreateTicket();
  void OnTicketLanded();
  // What the ticket view says of itself; nothing without a ticket.
  Hooks::TicketFacts TicketFactsNow() const;

  engine::Ref<UIPage> page_;
  uint64_t enterToken_ = 0, exitToken_ = 0;
  engine::RoutineHandle cutScene_{};
  engine::RoutineHandle spawn_{};
  engine::RoutineHandle setup_{};
  bool slowCutScene_ = false;
  // The zip animation's last keyframe came (through the bag's action holder).
  bool bagZipOpened_ = false;
  bool journeyRecorded_ = false;
  bool tapListenersOn_ = true;
};
