/*
 * Runs the page on which a bag is opened by tap or swipe and its contents are revealed. OnShow
 * prepares the scene and SetupOpenBagPage; Update reads the pointer and leads to OpenBag, which
 * starts the cut-scene and asks for the contents. ReceivedItems accepts one answer per opening,
 * while Update watches for a time-out and OnOpeningRefused handles a bag that nothing can open.
 * bagOpened, contentsRequested and itemsReceived tie these steps together, so their order matters.
 */
#include "rewards/bags/UIOpenBagPage.h"

#include "config/records/PomPromotion.h"

#include <cmath>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "controller/TutorialManager.h"
#include "core/TimeManager.h"
#include "core/state/AppStateManager.h"
#include "economy/CorvellPiggyBankManager.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UIShopPopup.h"
#include "economy/panels/UIShopBallsDescriptionPanel.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizationManager.h"
#include "presentation/LightingManager.h"
#include "rewards/TimedBagManager.h"
#include "rewards/bags/EquipToken.h"
#include "ui/widgets/AnimatedTextUpdater.h"
#include "ui/UIRoot.h"
#include "ui/UINetworkError.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

ENGINE_REGISTER_TYPE(UIOpenBagPage, engine::Component);

using Category = BagData::BagCategory;

UIOpenBagPage::Hooks& UIOpenBagPage::hooks() {
  static Hooks h;
  return h;
}

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool value) {
  if (engine::GameObject* go = object.get(); go != nullptr && go->activeSelf() != value) go->SetActive(value);
}

}  // namespace

// Returns the flags that say where the bag came from, the back target, any prepared contents and
// the time-out to their defaults. fromPOM and pomId are not touched here.
void UIOpenBagPage::ResetModes() {
  prevPage.reset();
  isInCareer = fromGifgBag = FromTimedBags = FromReward = FromSpinAndWin = FromVideoAds = false;
  FromLuckyShot = FromSeasonPass = FromDailyDeal = FromCupRewardPage = FromMissionPopup = false;
  FromCareerReward = FromTrickshotReward = FromKnockoutCup = promoBagFromBackButton = false;
  desiredShopSectionOnBack = "Bags";
  PreOpenedBagReward.reset();
  openBagSetupData.reset();
  contentsTimeoutSeconds = 10.0f;
}

// Looked up afresh on each call; the result is null when there is no UI manager, no such page, or
// no such component on it.
UIOpenBagPage* UIOpenBagPage::Instance() {
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr ? pages->GetPage("OpenBagPage") : nullptr;
  return page != nullptr ? page->GetComponent<UIOpenBagPage>() : nullptr;
}

// ---------------------------------------------------------------- lifecycle

void UIOpenBagPage::Awake() {
  page_ = GetComponent<UIPage>();
  if (UIPage* page = page_.get()) {
    // The callbacks capture this, so the tokens are kept and OnDestroy unsubscribes with them;
    // otherwise the page could call into a destroyed object.
    enterToken_ = page->onEnter.Subscribe([this](UIPage* entered) { OnShow(entered); });
    exitToken_ = page->onExit.Subscribe([this](UIPage* left) { Signal_OnHide(left); });
  }
  if (engine::GameObject* scene = bagScene.get()) {
    // Out of the canvas: the bag, its places and its cards keep world units.
    scene->transform()->SetParent(nullptr, false);
    // Off until OnShow turns it on.
    scene->SetActive(false);
  }
}

void UIOpenBagPage::Start() {
  if (engine::Camera* camera = bagCamera.get()) startFieldOfView = camera->fieldOfView();
}

// A swipe cut short by disabling the page is forgotten without going through OnSwipeBagEnd, so it
// cannot open the bag.
void UIOpenBagPage::OnDisable() { ResetSwipeState(); }

void UIOpenBagPage::OnDestroy() {
  if (UIPage* page = page_.get()) {
    page->onEnter.Unsubscribe(enterToken_);
    page->onExit.Unsubscribe(exitToken_);
  }
  DestroyTokens();
  // Awake moved the scene out of this object's hierarchy, so it does not go along with the page
  // and has to be destroyed by name.
  if (engine::GameObject* scene = bagScene.get()) engine::Object::Destroy(scene);
}

engine::GameObject* UIOpenBagPage::CardParent() {
  engine::GameObject* scene = bagScene.get();
  return scene != nullptr ? scene : gameObject();
}

engine::Camera* UIOpenBagPage::CardCamera() const {
  engine::Camera* camera = bagCamera.get();
  return camera != nullptr ? camera : UIReceiveCardPage::CardCamera();
}

// Swipe timing, the hint hand and the contents time-out all measure with this clock, so their
// times can be compared.
float UIOpenBagPage::Now() const { return TimeManager::time(); }

void UIOpenBagPage::ReportStep(const char* minor) {
  if (auto* states = StateManagement::AppStateManager::Get())
    states->ChangeState(StateManagement::State::OpenBagPage, std::string(minor));
}

// ---------------------------------------------------------------- showing

void UIOpenBagPage::OnShow(UIPage* /*page*/) {
  GameManager::Services().AnalyticsOnLuckyShotSessionPause();
  engine::Physics::SetAutoSimulation(true);
  if (TutorialManager::IsInState("OpenTimedBagsTutorial"))
    if (TutorialManager* tutorial = TutorialManager::Get()) {
      // From step 0 the tutorial advances twice, from a later step once.
      if (TutorialManager::IsInStep(0)) tutorial->Step();
      tutorial->Step();
    }
  ReportStep("CanSwipe");
  allTokenShown = false;
  ShowFooterButtons();
  if (engine::ui::Image* logo = ticketLogo.get()) {
    // The logo's parent is hidden when it has one, taking everything else under it along;
    // otherwise the logo's own object.
    engine::Transform* holder = logo->transform()->parent();
    SetShown(holder != nullptr ? holder->gameObject() : logo->gameObject(), false);
  }
  receivedEventTicket = false;
  toLateForTicket = false;
  if (hooks().closeCareerStagePanel) hooks().closeCareerStagePanel();
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic != nullptr && dynamic->IsElementActive<UIShopBallsDescriptionPanel>())
    dynamic->Hide<UIShopBallsDescriptionPanel>(false);
  // The selection in the shop popup decides the category at each showing. A promotion therefore
  // has to write its category there too, as ParseData does.
  bagCategory = static_cast<Category>(UIShopPopup::SelectedBagCategory);
  if (GameManager* game = GameManager::Instance()) game->BoughtAPromoBag = false;
  if (engine::GameObject* scene = bagScene.get()) scene->SetActive(true);
  if (engine::Camera* camera = bagCamera.get()) {
    camera->gameObject()->SetActive(true);
    // Narrow screens get a slightly wider view: 1080 by 2400 has an aspect of 0.45 and gets 43
    // degrees, 1080 by 1920 has 0.5625 and keeps 40.
    camera->SetFieldOfView(40.0f + (camera->aspect() < 0.5f ? 3.0f : 0.0f));
  }
  if (auto* lights = Rerora::Lighting::LightingManager::Instance())
    lights->SetState(Rerora::Lighting::LightStates::Bags);
  errorShown = false;
  if (CurrencyBarManager* bars = CurrencyBarManager::GetOrCreate()) {
    bars->ShowCurrencyBar(currencyBarPlaceholder.get(), true);
    bars->SetButtonActiveForBoth(false);
    bars->SetUpdateInterfaceEnabled(true);
  }
  if (engine::ui::Text* text = tfOpenBag.get()) text->SetText(LocalizationManager::Localized("openbag_invite"));
  if (engine::ui::Text* text = tfCollect.get()) text->SetText(LocalizationManager::Localized("openbag_collect"));
  if (engine::Animation* footer = footerAnim.get())
    for (const char* clip : {"footer_enter", "footer_exit"})
      if (engine::AnimationState* state = footer->GetState(clip)) state->speed = 2.0f;
  // Cards still on the page mean a return to an unfinished reveal. The early return below matters,
  // because SetupOpenBagPage would start a routine that destroys them.
  if (!EquipTokens().empty()) {
    // Shown again without having been cleared: the cards wait where they were.
    if (engine::Animation* footer = footerAnim.get(); footer != nullptr && !(backButton && backButton->activeSelf()))
      footer->Play("footer_exit");
    ToggleTapListeners(true);
    return;
  }
  ToggleTapListeners(true);
  if (auto* equipment = rerora::PlayerCustomizationDataManager::Get()) equipment->LoadEquipFallbacksBundles();
  SetupOpenBagPage();
  backClose = false;
  if (hooks().hideFooter) hooks().hideFooter();
  if (hooks().enteredOpenBagPage) hooks().enteredOpenBagPage();
}

void UIOpenBagPage::ShowFooterButtons() {
  engine::Animation* buttons = footerButtons.get();
  if (buttons == nullptr) return;
  buttons->gameObject()->SetActive(true);
  // Puts the move-up clip back to its beginning.
  if (engine::AnimationState* state = buttons->GetState("openbag_page_button_move_up")) state->SetNormalizedTime(0.0f);
}

void UIOpenBagPage::SetupOpenBagPage() {
  if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance()) analytics->OnUIOpenBagPageEnter();
  SetShown(backButton, false);
  SetShown(customizeButton, false);
  SetShown(openOtherBags, false);
  // The last bag's cut-scene would otherwise deal the next bag's contents as its own.
  if (CutSceneRunning() || engine::IsRoutineRunning(spawn_)) StopCutScene();
  // An older set-up still waiting would run on beside the new one and allow the one-tap opening
  // before the new one's delay has passed.
  if (engine::IsRoutineRunning(setup_)) StopRoutine(setup_);
  setup_ = StartRoutine(SetupRoutine());
}

// Prepares the bag, clears the old cards one frame later, and accepts taps only after another
// second. The flag goes down first, so a tap left over from the previous screen does not open the
// bag during that time.
engine::Routine UIOpenBagPage::SetupRoutine() {
  canOpenWithOneTap = false;
  SetupOpenBagPageInternal();
  co_await engine::NextFrame{};
  DestroyTokens();
  co_await engine::WaitForSeconds{1.0f};
  canOpenWithOneTap = true;
}

void UIOpenBagPage::ToggleTapListeners(bool value) {
  // The bag scene's tap targets are its colliders, which the page itself reads.
  tapListenersOn_ = value;
}

void UIOpenBagPage::OnShopPopupRemoved() {
  // A card's purchase that sent the player to the shop silenced the scene.
  ToggleTapListeners(true);
  if (CurrencyBarManager* bars = CurrencyBarManager::Instance()) bars->ShowCurrencyBar(currencyBarPlaceholder.get(), true);
}

// ---------------------------------------------------------------- gestures

bool UIOpenBagPage::PointerDown() const {
  // Only finger 0 counts, so a second finger neither starts nor ends a gesture. Without a matching
  // touch the mouse button decides.
  for (const engine::Touch& touch : engine::Input::touches())
    if (touch.fingerId == 0 && touch.phase == engine::TouchPhase::Began) return true;
  return engine::Input::GetMouseButtonDown(0);
}

bool UIOpenBagPage::PointerUp() const {
  // A cancelled touch counts as a release too, so a swipe the system interrupts still comes to an
  // end.
  for (const engine::Touch& touch : engine::Input::touches())
    if (touch.fingerId == 0 && (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled))
      return true;
  return engine::Input::GetMouseButtonUp(0);
}

engine::Vector3 UIOpenBagPage::PointerPosition() const {
  for (const engine::Touch& touch : engine::Input::touches())
    if (touch.fingerId == 0) return engine::Vector3{touch.position.x, touch.position.y, 0};
  return engine::Input::mousePosition();
}

// Opens the bag on a tap message under the same condition that Update applies to a release.
void UIOpenBagPage::CheckOpenWithTap() {
  if (!bagOpened && canOpenWithOneTap) OpenBag();
}

// Records the place and time from which OnSwipeBagEnd judges the gesture. A repeated call during a
// swipe returns early unless bagSwiped is set, so the starting point does not jump along with the
// finger.
void UIOpenBagPage::OnSwipeBagBegin() {
  if (bagOpened) return;
  if (swipingBag && !bagSwiped) return;
  ReportStep("Swiping");
  swipingBag = true;
  startSwipePos = currentSwipePos = PointerPosition();
  startSwipeTime = Now();
  accumulatedX = 0;
}

void UIOpenBagPage::OnSwipeMove() {
  // The sum is signed, so moving back cancels moving forth, and either direction will do: on a
  // screen 1000 wide, 130 to the left or right opens the bag. The check comes before this frame's
  // movement is added, so it takes effect one frame later.
  if (std::fabs(accumulatedX) >= 0.13f * static_cast<float>(engine::Screen::width())) {
    // False keeps the end of the swipe from opening the bag itself; it only clears the swipe state
    // before OpenBag runs.
    OnSwipeBagEnd(false);
    OpenBag();
    return;
  }
  const engine::Vector3 now = PointerPosition();
  accumulatedX += now.x - currentSwipePos.x;
  currentSwipePos = now;
}

// Ends the swipe and, when allowed, opens the bag for a quick flick. All conditions must hold: not
// ending left of the start, at most half a second, and more than 0.35 of the screen width, which
// is 350 on a screen 1000 wide.
void UIOpenBagPage::OnSwipeBagEnd(bool canOpenBag) {
  if (!swipingBag) return;
  if (!bagOpened) ReportStep("CanSwipe");
  if (engine::Animation* hand = handAnim.get()) hand->gameObject()->SetActive(false);
  accumulatedX = 0;
  swipingBag = false;
  // This is the position last stored by OnSwipeMove, not a fresh reading of the pointer.
  const engine::Vector3 end = currentSwipePos;
  const bool rightwards = end.x >= startSwipePos.x;
  const bool quick = Now() - startSwipeTime <= 0.5f;
  const bool far = engine::Vector3::Distance(startSwipePos, end) > 0.35f * static_cast<float>(engine::Screen::width());
  if (rightwards && quick && canOpenBag && far) OpenBag();
}

void UIOpenBagPage::ResetSwipeState() {
  if (!swipingBag) return;
  swipingBag = false;
  startSwipePos = currentSwipePos = engine::Vector3::zero();
  accumulatedX = 0;
}

void UIOpenBagPage::Update() {
  // A tap on the shop over the page must not turn a card or open the bag.
  const bool down = tapListenersOn_ && PointerDown();
  const bool up = tapListenersOn_ && PointerUp();
  if (down) {
    CheckTapOutsideCards();
    // A press on the bag starts a swipe; the bag's collider is its tap target.
    if (!bagOpened && !swipingBag) {
      engine::Camera* camera = CardCamera();
      engine::RaycastHit hit;
      const engine::Vector3 at = PointerPosition();
      // The ray has to hit the bag or something below it in the hierarchy; another collider in
      // front of the bag blocks the swipe.
      if (camera != nullptr && BagObject && engine::Physics::Raycast(camera->ScreenPointToRay(at), hit) &&
          hit.collider != nullptr && hit.collider->transform()->IsChildOf(BagObject->transform()))
        OnSwipeBagBegin();
    }
  }
  // Once the set-up delay is over, a release anywhere opens the bag. If a swipe is also under way,
  // the block below still runs and clears it, and OpenBag ignores a second call.
  if (up && !bagOpened && canOpenWithOneTap) OpenBag();
  if (swipingBag) {
    OnSwipeMove();
    if (up) OnSwipeBagEnd(true);
  }
  // Counts from the moment of opening, 10 seconds by default. contentsRequested keeps bags whose
  // contents were already at hand out of this, and errorShown limits the message to once per
  // opening.
  if (!errorShown && bagOpened && contentsRequested && !itemsReceived && Now() - bagOpenTime >= contentsTimeoutSeconds) {
    errorShown = true;
    UIRoot::ShowNetworkError(UINetworkError::NetworkErrorTypes::MANUAL_DISCONNECT);
    // Leaving must stay possible: the cards that will not come are not waited for.
    inputsEnabled = true;
    SetShown(backButton, true);
  }
  HintHand();
}

// ---------------------------------------------------------------- opening

void UIOpenBagPage::OpenBag() {
  // Taps, swipes and messages all lead here, and several can arrive in one frame; only the first
  // one opens the bag.
  if (bagOpened) return;
  bagOpenTime = Now();
  // Must be set before SendContentsRequest: for prepared contents that calls ReceivedItems
  // directly, which turns contents away while the bag counts as closed.
  bagOpened = true;
  // Once per opening: the next bag of a series may time out too, and its
  // time-out is what lets the player leave.
  errorShown = false;
  SendOpenBagAchievementEventOpenBag(static_cast<int32_t>(bagCategory));
  SetShown(CollectEquipItemObj, false);
  index = 0;
  // A timer of zero or less switches HintHand off.
  handActivationTimer = -1;
  // Started before the request, because SendContentsRequest can end in OnOpeningRefused, which
  // stops the routines; a cut-scene started afterwards would play on for a refused bag.
  cutScene_ = StartRoutine(BagReward());
  if (openBagSetupData) openBagSetupData->OnBagOpened();
  SendContentsRequest();
  // A piggy-bank progress push that came while no bag was being revealed waits for this one.
  if (CorvellPiggyBankManager* piggy = CorvellPiggyBankManager::Instance()) piggy->CheckCachedNotification();
}

// Finds the contents in a fixed order: prepared timed contents first, then a promotion's request,
// then the request for the category. Whatever matches none of these is refused at the end.
void UIOpenBagPage::SendContentsRequest() {
  contentsRequested = false;
  if (PreOpenedBagReward && PreOpenedBagReward->IsTimed) {
    // Copied out first, because the reset below gives up the object that holds the list.
    // contentsRequested stays false here, so no time-out runs.
    const std::vector<BagsProduct> products = PreOpenedBagReward->products;
    PreOpenedBagReward.reset();
    ReceivedItems(products);
    return;
  }
  ServerConnection* connection = ServerConnection::Instance();
  // Marks how much had been sent before this request, so ReceivedItems can tell its answer from
  // that to an earlier one. Without a connection there is no mark and that check is skipped.
  askedAfter = connection != nullptr ? std::optional(connection->SentSoFar()) : std::nullopt;
  if (fromPOM) {
    if (connection != nullptr) connection->SendPOMBagRequest(pomId);
    // Set even when there is no connection, so that the time-out in Update still reports the
    // failure and frees the page.
    contentsRequested = true;
    return;
  }
  switch (bagCategory) {
    case Category::common:
    case Category::premium:
    case Category::vip:
      // bag_request: type = the category; page Skill (0) from a timed slot, else Bags (1).
      if (connection != nullptr) connection->SendBagRequest(static_cast<int32_t>(bagCategory), FromTimedBags ? 0 : 1);
      contentsRequested = true;
      return;
    case Category::timedCommon:
    case Category::timedPremium:
    case Category::timedVip:
    case Category::tutorial: {
      const TimedBagManager* bags = TimedBagManager::Instance();
      if (bags == nullptr || !bags->currentSelectedBag) {
        engine::Debug::LogError("[UIOpenBagPage] a timed bag is opened with no slot selected; nothing asked");
        // Leaves the switch for the refusal at the end instead of returning, so the player is not
        // left waiting.
        break;
      }
      // The request numbers slots one higher than slotId: slot 0 is sent as 1.
      if (connection != nullptr) connection->SendOpenReadyTimedBag(bags->currentSelectedBag->slotId + 1);
      contentsRequested = true;
      return;
    }
    default:
      break;
  }
  // No request can open this bag: waiting would only run into the network
  // error and take the client offline. The page lets the player leave.
  engine::Debug::LogError("[UIOpenBagPage] no request opens a bag of category " +
                          std::to_string(static_cast<int32_t>(bagCategory)) + "; it stays closed");
  OnOpeningRefused();
}

void UIOpenBagPage::OnOpeningRefused() {
  // A refusal that arrives after the contents is ignored, so it cannot take away cards already
  // being dealt.
  if (bagOpened && itemsReceived) return;
  StopCutScene();
  // This also ends a set-up still waiting, which would otherwise allow the one-tap opening again
  // after the flag is cleared below.
  StopAllRoutines();
  DestroyTokens();
  // With no request pending, Update does not raise the network error for this bag.
  contentsRequested = false;
  ResetBagAnim();
  // Closed again, but not to be opened twice without a new set-up.
  bagOpened = true;
  canOpenWithOneTap = false;
  inputsEnabled = true;
  SetShown(backButton, true);
  ReportStep("CanBack");
}

// Takes the contents for the open bag once it has ruled out an unwanted answer and one that
// belongs to an earlier request. It then stores the list, counts the cards and starts the routine
// that goes on with the set-up.
void UIOpenBagPage::ReceivedItems(const std::vector<BagsProduct>& recivedList) {
  // Contents come once per opened bag; a late or repeated answer has nobody waiting.
  if (!bagOpened || itemsReceived) {
    engine::Debug::LogWarning("[UIOpenBagPage] bag contents with no opening waiting for them; not shown");
    return;
  }
  // The answer to a bag given up on before this one: paid already, shown on the bar only.
  ServerConnection* connection = ServerConnection::Instance();
  if (askedAfter && connection != nullptr && !connection->HandlingAnswerSentAfter(*askedAfter)) {
    engine::Debug::LogWarning("[UIOpenBagPage] contents of an earlier bag's request; not shown as this bag's");
    if (UIManager* pages = UIManager::Instance())
      pages->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
    // Returning before itemsReceived is set leaves the page waiting for the answer to its own
    // request, with the time-out still running.
    return;
  }
  if (TutorialManager::IsInState("OpenTimedBagsTutorial"))
    if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->Step();
  // Slots 2 to 5 each start with an empty change record, and the hook, if installed, saves their
  // present state before the new items are handled.
  for (int32_t slot = 2; slot <= 5; ++slot) {
    slotChanges[slot] = {};
    if (UIReceiveCardPage::hooks().saveTmpState) UIReceiveCardPage::hooks().saveTmpState(slot);
  }
  receivedProductItem = recivedList;
  // From here on the time-out no longer applies and a further answer is turned away.
  itemsReceived = true;
  // The entries HandleAssetBundleRequests reports are left out of the count: five products with
  // one reported give four cards.
  equipTokensCount = static_cast<int32_t>(recivedList.size()) - HandleAssetBundleRequests(recivedList);
  StartRoutine(WillSetupAfterSpawn());
  for (const BagsProduct& entry : recivedList)
    if (entry.type == BagsProduct::BagsProductType::videoAdsCard) {
      // The loop stops at the first video card, so one preload is asked for however many such
      // cards the bag holds.
      if (UIReceiveCardPage::hooks().preloadAd) UIReceiveCardPage::hooks().preloadAd("bagcommoncard");
      break;
    }
}

// Blinks the swipe hint. The timer restarts at each change: a hand shown at 0 goes off just after
// 0.7 seconds and returns 1.5 seconds later, at about 2.2. During a swipe it is not brought back.
void UIOpenBagPage::HintHand() {
  if (handActivationTimer <= 0) return;
  engine::Animation* hand = handAnim.get();
  if (hand == nullptr) return;
  engine::GameObject* object = hand->gameObject();
  if (Now() - handActivationTimer > 0.7f && object->activeSelf()) {
    handActivationTimer = Now();
    object->SetActive(false);
  }
  if (!swipingBag && Now() - handActivationTimer > 1.5f) {
    handActivationTimer = Now();
    object->SetActive(true);
    // Starts the hand's movement from the beginning at each appearance.
    hand->Rewind();
  }
}

// ---------------------------------------------------------------- promotions

void UIOpenBagPage::ParseData(const std::string& /*rewardTable*/) {
  // The promotion comes from the hook rather than from the table name passed in; with no hook or
  // no active promotion, nothing on the page changes.
  const std::shared_ptr<Vel_Pom::PomPromotion> promo = hooks().activePromotion ? hooks().activePromotion() : nullptr;
  if (!promo) return;
  customCardCount = promo->numCards;
  // Its own bag only: the one left from an earlier opening must not come next.
  SetOpenSingleBagMode();
  // Stays in place when the promotion names no category or one that matches none of the names
  // compared below.
  Category category = Category::legendary;
  for (int32_t c = 0; c <= static_cast<int32_t>(Category::tutorial); ++c)
    if (promo->bagCategory && *promo->bagCategory == BagData::CategoryName(static_cast<Category>(c)))
      category = static_cast<Category>(c);
  // Written to the popup as well, since OnShow reads the category back from there and would
  // otherwise replace this one.
  UIShopPopup::SelectedBagCategory = static_cast<int32_t>(category);
  bagCategory = category;
}

void UIOpenBagPage::Fields(engine::FieldVisitor& v) {
  UIReceiveCardPage::Fields(v);
  v.Field("backButton", backButton);
  v.Field("customizeButton", customizeButton);
  v.Field("openOtherBags", openOtherBags);
  v.Field("bagImage", bagImage);
  v.Field("multipleBagsImage", multipleBagsImage);
  v.Field("bagsQuantity", bagsQuantity);
  v.Field("footerAnim", footerAnim);
  v.Field("footerButtons", footerButtons);
  v.Field("tfOpenBag", tfOpenBag);
  v.Field("tfCollect", tfCollect);
  v.Field("ticketLogo", ticketLogo);
  v.Field("ticketCount", ticketCount);
  v.Field("ticketTemplate", ticketTemplate);
  v.Field("BagObject", BagObject);
  v.Field("BagGlow", BagGlow);
  v.Field("CollectEquipItemObj", CollectEquipItemObj);
  v.Field("BagAnimNormal", BagAnimNormal);
  v.Field("BagAnimCheap", BagAnimCheap);
  v.Field("ZipEffectNormal", ZipEffectNormal);
  v.Field("ZipEffectTimed", ZipEffectTimed);
  v.Field("bagTextures", bagTextures);
  v.Field("timedBagTextures", timedBagTextures);
  v.Field("StartTokenPosNormal", StartTokenPosNormal);
  v.Field("StartTokenPosCheap", StartTokenPosCheap);
  v.Field("EquipTokensPositionsObj", EquipTokensPositionsObj);
  v.Field("TicketTokensPositionsObj", TicketTokensPositionsObj);
  v.Field("handAnim", handAnim);
  v.Field("bagScene", bagScene);
  v.Field("bagCamera", bagCamera);
  v.Field("customCardCount", customCardCount);
  v.Field("avoidCustomizeTokensBefore", avoidCustomizeTokensBefore);
  v.Field("bagCutSceneSpeedWithLowRTT", bagCutSceneSpeedWithLowRTT);
}

const engine::MessageTable& UIOpenBagPage::Messages() const {
  // Adds this page's handlers to those of the base page. Senders find them by these strings, so a
  // method can be renamed freely but its string cannot.
  static const engine::MessageTable table(
      UIReceiveCardPage::Messages(),
      {engine::Message("Signal_OnBackRelease", &UIOpenBagPage::Signal_OnBackRelease),
       engine::Message("Signal_OnCustomizeRelease", &UIOpenBagPage::Signal_OnCustomizeRelease),
       engine::Message("Signal_OpenAnotherBag", &UIOpenBagPage::Signal_OpenAnotherBag),
       engine::Message("OpenBag", &UIOpenBagPage::OpenBag),
       engine::Message("OnSwipeBagBegin", &UIOpenBagPage::OnSwipeBagBegin),
       engine::Message("CheckOpenWithTap", &UIOpenBagPage::CheckOpenWithTap),
       engine::Message("OnShopPopupRemoved", &UIOpenBagPage::OnShopPopupRemoved),
       engine::Message("OnShopPopupAppeared", &UIOpenBagPage::OnShopPopupAppeared),
       engine::Message("OnBackKey", &UIOpenBagPage::OnBackKey)});
  return table;
}
