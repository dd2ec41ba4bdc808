/*
 * Drives one opening of the piggy bank from showing the page to leaving it. OnShow resets the run
 * and Prepare enables the tap about a second later; OpenPiggy then starts Reveal, which spawns
 * provisional cards while it waits for ReceiveItems to deliver the contents. The routines meet
 * through two flags: itemsReceived lets Reveal go on to the currency and the cards, and
 * tokensInstantiated lets SetupAfterSpawn fill those cards with rewards. ReceiveItems has to come
 * after OnShow, because a fresh showing clears the rewards and both flags. OnEquipTokenShown
 * counts the turned cards and finally brings up the back button.
 */
#include "rewards/bags/UIOpenPiggyPage.h"

#include <algorithm>
#include <string>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "controller/GameManager.h"
#include "core/state/AppStateManager.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "presentation/LightingManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "economy/UICoinsFeedback.h"
#include "rewards/bags/EquipToken.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

ENGINE_REGISTER_TYPE(UIOpenPiggyPage, engine::Component);

namespace {

void SetShown(engine::GameObject* go, bool value) {
  // Accepts null and skips SetActive when the object is already in the wanted state.
  if (go != nullptr && go->activeSelf() != value) go->SetActive(value);
}

void Play(const char* sound) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(sound, 1.0f);
}

void StopSound(const char* sound) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->StopSound(sound);
}

// The major state stays OpenPiggyPage; the minor step moves from "CanTap" through
// "AnimationOnGoing" to "CanBack".
void ReportStep(const char* minor) {
  if (auto* states = StateManagement::AppStateManager::Get())
    states->ChangeState(StateManagement::State::OpenPiggyPage, std::string(minor));
}

void PlayClip(engine::Animation* animation, const char* clip) {
  if (animation != nullptr) animation->Play(clip);
}

// An entry with a non-zero duplicateId is not treated as currency even if its id is one, so
// ReceiveItems keeps it among the card rewards.
bool IsShownCurrency(const BagsProduct& item) {
  return item.duplicateId == 0 && (PlayerData::ProductIsSoftCurrency(item.id) || PlayerData::ProductIsHardCurrency(item.id));
}

bool PointerDown() {
  for (const engine::Touch& touch : engine::Input::touches())
    if (touch.fingerId == 0 && touch.phase == engine::TouchPhase::Began) return true;
  return engine::Input::GetMouseButtonDown(0);
}

// A cancelled touch counts as a release too, so a press the system interrupts still ends here.
bool PointerUp() {
  for (const engine::Touch& touch : engine::Input::touches())
    if (touch.fingerId == 0 && (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled))
      return true;
  return engine::Input::GetMouseButtonUp(0);
}

}  // namespace

UIOpenPiggyPage* UIOpenPiggyPage::Instance() {
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr ? pages->GetPage(kPageName) : nullptr;
  return page != nullptr ? page->GetComponent<UIOpenPiggyPage>() : nullptr;
}

// ---------------------------------------------------------------- lifecycle

void UIOpenPiggyPage::Awake() {
  page_ = GetComponent<UIPage>();
  if (UIPage* page = page_.get()) {
    enterToken_ = page->onEnter.Subscribe([this](UIPage* entered) { OnShow(entered); });
    exitToken_ = page->onExit.Subscribe([this](UIPage* left) { OnHide(left); });
  }
  if (engine::GameObject* scene = piggyScene.get()) {
    // Detached from the page, the scene no longer shares its parent's transform or lifetime. It
    // has to be shown, hidden and destroyed explicitly, as OnShow, OnHide and OnDestroy do.
    scene->transform()->SetParent(nullptr, false);
    scene->SetActive(false);
  }
}

void UIOpenPiggyPage::Start() {
  // Kept so that OnHide can undo the field of view that OnShow sets.
  if (engine::Camera* camera = piggyCamera.get()) startFieldOfView = camera->fieldOfView();
}

void UIOpenPiggyPage::OnDestroy() {
  if (UIPage* page = page_.get()) {
    page->onEnter.Unsubscribe(enterToken_);
    page->onExit.Unsubscribe(exitToken_);
  }
  DestroyTokens();
  // The scene has no parent since Awake, so destroying the page would not take it along.
  if (engine::GameObject* scene = piggyScene.get()) engine::Object::Destroy(scene);
}

// Cards live in the piggy scene when there is one, so they are seen by the same camera that
// CardCamera returns; without a scene they hang under the page itself.
engine::GameObject* UIOpenPiggyPage::CardParent() {
  engine::GameObject* scene = piggyScene.get();
  return scene != nullptr ? scene : gameObject();
}

engine::Camera* UIOpenPiggyPage::CardCamera() const {
  engine::Camera* camera = piggyCamera.get();
  return camera != nullptr ? camera : UIReceiveCardPage::CardCamera();
}

// ---------------------------------------------------------------- showing

void UIOpenPiggyPage::OnShow(UIPage* /*page*/) {
  // Physics steps by itself only between OnShow and OnHide, which switches it off again.
  engine::Physics::SetAutoSimulation(true);
  ReportStep("CanTap");
  if (engine::Animation* buttons = footerButtons.get()) {
    buttons->gameObject()->SetActive(true);
    // Rewinds the clip to its first frame, since a previous opening may have left it further on.
    if (engine::AnimationState* state = buttons->GetState("openbag_page_button_move_up")) state->SetNormalizedTime(0.0f);
  }
  if (GameManager* game = GameManager::Instance()) game->BoughtAPromoBag = false;
  SetShown(piggyScene.get(), true);
  if (engine::Camera* camera = piggyCamera.get()) {
    camera->gameObject()->SetActive(true);
    // Narrow screens get a slightly wider view: 1080x2400 has an aspect of 0.45 and gets 43
    // degrees, while 1080x1920 has 0.5625 and gets 40.
    camera->SetFieldOfView(40.0f + (camera->aspect() < 0.5f ? 3.0f : 0.0f));
  }
  if (auto* lights = Rerora::Lighting::LightingManager::Instance())
    lights->SetState(Rerora::Lighting::LightStates::Piggy);
  if (CurrencyBarManager* bars = CurrencyBarManager::Instance()) {
    bars->ShowCurrencyBar(currencyBarPlaceholder.get(), true);
    bars->SetButtonActiveForBoth(false)->SetUpdateInterfaceEnabled(true);
  }
  // Both footer clips run at double speed, so a clip of one second takes half a second.
  if (engine::Animation* footer = footerAnim.get())
    for (const char* clip : {"footer_enter", "footer_exit"})
      if (engine::AnimationState* state = footer->GetState(clip)) state->speed = 2.0f;
  // The early return must stay ahead of the reset below: it keeps the rewards, the shown count and
  // piggyOpen, so the player continues with the cards still unturned.
  if (!EquipTokens().empty()) {
    // Shown again during a reveal: the cards wait where they were.
    if (!(backButton && backButton->activeSelf())) PlayClip(footerAnim.get(), "footer_exit");
    ToggleTapListeners(true);
    return;
  }
  // The cards may show equipment whose own bundle is not there yet.
  if (auto* equipment = rerora::PlayerCustomizationDataManager::Get()) equipment->LoadEquipFallbacksBundles();
  allTokenShown = false;
  tokenShownCount = 0;
  if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance()) analytics->OnUIOpenBagPageEnter();
  SetShown(backButton.get(), false);
  // Cleared before the rewards arrive, which the claim hands over right after showing.
  canOpenWithOneTap = false;
  equippedItemsUpdated = false;
  DestroyTokens();
  receivedProductItem.clear();
  equipTokensCount = 0;
  itemsReceived = false;
  tokensInstantiated = false;
  piggyOpen = false;
  SetShown(PiggyObject.get(), true);
  PlayClip(footerAnim.get(), "footer_exit");
  if (engine::Animator* anim = PiggyAnim.get()) anim->Play("Start", 0, 0.0f);
  // A Prepare left over from an earlier showing would enable the tap too soon for this one.
  if (engine::IsRoutineRunning(prepare_)) StopRoutine(prepare_);
  prepare_ = StartRoutine(Prepare());
}

// The card list is emptied one frame after showing, well before taps are accepted, so cards
// spawned by a tapped opening are not dropped from it.
engine::Routine UIOpenPiggyPage::Prepare() {
  co_await engine::NextFrame{};
  tokens.clear();
  co_await engine::WaitForSeconds{1.0f};
  canOpenWithOneTap = true;
}

void UIOpenPiggyPage::OnHide(UIPage* /*page*/) {
  engine::Physics::SetAutoSimulation(false);
  if (engine::Camera* camera = piggyCamera.get()) {
    camera->SetFieldOfView(startFieldOfView);
    camera->gameObject()->SetActive(false);
  }
  SetShown(PiggyObject.get(), false);
  // The cards go before the scene is switched off, and StopReveal below ends a reveal that is
  // still waiting or placing cards.
  DestroyTokens();
  UIRoot::RemovePromoBagProposePanel();
  StopReveal();
  UpdateEquippedItems();
  SetShown(piggyScene.get(), false);
}

// ---------------------------------------------------------------- the rewards

void UIOpenPiggyPage::ReceiveItems(const std::vector<BagsProduct>& items) {
  for (int32_t slot : {2, 3, 4, 5}) {
    slotChanges[slot] = {};
    if (hooks().saveTmpState) hooks().saveTmpState(slot);
  }
  // The claim answer credited the currencies already; here they only fly.
  shownCoins_ = shownCash_ = 0;
  receivedProductItem.clear();
  for (const BagsProduct& item : items) {
    if (IsShownCurrency(item)) {
      (PlayerData::ProductIsSoftCurrency(item.id) ? shownCoins_ : shownCash_) += item.quantity;
      continue;
    }
    receivedProductItem.push_back(item);
  }
  // Reveal reads this count as soon as it sees itemsReceived, so it must be set before the flag.
  // It can be lower than the list size, because the result of HandleAssetBundleRequests is taken
  // off.
  equipTokensCount = static_cast<int32_t>(receivedProductItem.size()) - HandleAssetBundleRequests(receivedProductItem);
  itemsReceived = true;
  StartRoutine(SetupAfterSpawn());
}

// OpenPiggy does not check piggyOpen itself, so its callers here do; a second call would start a
// second Reveal.
void UIOpenPiggyPage::CheckOpenWithTap() {
  if (!piggyOpen && canOpenWithOneTap) OpenPiggy();
}

void UIOpenPiggyPage::OpenPiggy() {
  reveal_ = StartRoutine(Reveal());
  piggyOpen = true;
  ReportStep("AnimationOnGoing");
  if (PreOpenedBagReward && PreOpenedBagReward->IsTimed) {
    // Copied first, because the reset destroys the stored reward together with its product list.
    // The reset also keeps the same reward from being handed out at the next opening.
    const std::vector<BagsProduct> products = PreOpenedBagReward->products;
    PreOpenedBagReward.reset();
    ReceiveItems(products);
  }
}

// Makes one card per frame to spread the cost. Before the contents are known it goes by
// currentSpawnSetup: with a setup of 3 it aims for three cards, but if two rewards arrive once two
// cards exist, it stops there. Reveal evens out whatever difference remains.
engine::Routine UIOpenPiggyPage::SpawnTokens() {
  const int32_t n = equipTokensCount >= 1 ? equipTokensCount : currentSpawnSetup;
  const engine::Vector3 start = StartTokenPos ? StartTokenPos->position() : transform()->position();
  for (int32_t i = 0; i < n; ++i) {
    if (itemsReceived && static_cast<int32_t>(tokens.size()) >= equipTokensCount) co_return;
    SpawnEquipToken(start);
    co_await engine::NextFrame{};
  }
}

// Plays the opening and holds until ReceiveItems has set itemsReceived, however long that takes.
// From then on the waits are 0.3 s, 1 s for the currency and 0.2 s per card, so three cards take
// at least 1.9 s. Only this routine's handle is kept in reveal_, which StopReveal uses.
engine::Routine UIOpenPiggyPage::Reveal() {
  StartRoutine(SpawnTokens());
  const ServerConnection* connection = ServerConnection::Instance();
  engine::Animator* anim = PiggyAnim.get();
  // With the default of 0.8 a two-second animation lasts 2.5 seconds; the speed goes back to 1
  // once the cards are laid out.
  if (anim != nullptr && connection != nullptr && connection->HasLowRTT()) anim->SetSpeed(bagCutSceneSpeedWithLowRTT);
  Play("lucky_ball_ready");
  if (anim != nullptr) anim->Play("Open", 0, 0.0f);
  if (engine::GameObject* fx = FxPiggy.get()) {
    fx->SetActive(true);
    // The list already includes nested and inactive systems, so each is started without its
    // children.
    for (engine::ParticleSystem* particles : fx->GetComponentsInChildren<engine::ParticleSystem>(true)) particles->Play(false);
  }
  Play("menu_bag_light");
  while (!itemsReceived) co_await engine::NextFrame{};

  co_await engine::WaitForSeconds{0.3f};
  const engine::Vector3 from =
      currencyAnimationStartPosition ? currencyAnimationStartPosition->position() : transform()->position();
  if (UICoinsFeedback* feedback = UICoinsFeedback::Instance()) {
    feedback->SpawnCoins(5, from, 0.1f);
    feedback->SpawnCash(5, from, 0.1f);
  }
  if (UIManager* pages = UIManager::Instance())
    pages->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
  if (CurrencyBarManager* bars = CurrencyBarManager::Instance()) bars->SetLerpingActiveForBoth(true);
  co_await engine::WaitForSeconds{1.0f};

  // The contents decide the cards: surplus goes, missing ones are made.
  while (static_cast<int32_t>(tokens.size()) > equipTokensCount && !tokens.empty()) {
    // A reference may already be empty; the entry is popped regardless, so the loop always ends.
    // Four provisional cards for two rewards lose the last two.
    if (EquipToken* extra = tokens.back().get()) engine::Object::DestroyImmediate(extra->gameObject());
    tokens.pop_back();
  }
  const engine::Vector3 start = StartTokenPos ? StartTokenPos->position() : transform()->position();
  // The shortfall is computed once, before the first spawn, so the growing list does not change
  // the number of rounds.
  for (int32_t missing = equipTokensCount - static_cast<int32_t>(tokens.size()); missing > 0; --missing)
    SpawnEquipToken(start);
  ChooseLayout(static_cast<int32_t>(tokens.size()));
  if (engine::Animator* piggy = PiggyAnim.get()) piggy->SetSpeed(1.0f);
  Play("menu_stickers_animation");
  const std::vector<EquipToken*> cards = EquipTokens();
  for (size_t i = 0; i < cards.size() && i < equipTokenPositions.size(); ++i) {
    engine::Transform* place = equipTokenPositions[i].get();
    cards[i]->transform()->SetLocalScale(engine::Vector3::one());
    // The place's sibling index goes along with it, and 0 stands in when the place is gone.
    cards[i]->InitPos(place, place != nullptr ? place->GetSiblingIndex() : 0, engine::Vector3::up() * 0.8f);
    cards[i]->showed = true;
    co_await engine::WaitForSeconds{0.2f};
  }
  // Set only after the last card has been sent to its place; SetupAfterSpawn waits for it before
  // filling any card.
  tokensInstantiated = true;
  reveal_ = {};
  // Without cards nothing would ever be turned, so this call completes the page: the count becomes
  // 1, which is not below 0, and the back button appears.
  if (equipTokensCount == 0) OnEquipTokenShown(nullptr);
}

// One card uses the first place of "_2Tokens". Six cards use "_4Tokens", and if that has four
// places, the fifth and sixth card share the first and second. The clamped number stays in
// currentSpawnSetup, which SpawnTokens falls back on while the contents are unknown.
void UIOpenPiggyPage::ChooseLayout(int32_t cards) {
  equipTokenPositions.clear();
  currentSpawnSetup = cards;
  engine::Transform* layouts = EquipTokensPositionsObj.get();
  if (layouts == nullptr || cards <= 0) return;
  // Layouts exist for two to four cards; another count takes the nearest one.
  const int32_t layoutCount = std::clamp(cards, 2, 4);
  if (layoutCount != cards)
    engine::Debug::LogWarning("[UIOpenPiggyPage] no layout for " + std::to_string(cards) + " cards; using _" +
                              std::to_string(layoutCount) + "Tokens");
  currentSpawnSetup = layoutCount;
  engine::Transform* layout = layouts->Find("_" + std::to_string(layoutCount) + "Tokens");
  if (layout == nullptr || layout->childCount() == 0) return;
  for (int32_t i = 0; i < cards; ++i) equipTokenPositions.emplace_back(layout->GetChild(i % layout->childCount()));
}

engine::Routine UIOpenPiggyPage::SetupAfterSpawn() {
  while (tokens.empty() || !tokensInstantiated) {
    // With no card rewards the token list stays empty, so the loop condition alone would never let
    // go.
    if (tokensInstantiated && equipTokensCount == 0) co_return;
    co_await engine::NextFrame{};
  }
  // The first pass fills what it can and returns the indices still waiting; the second pass, after
  // the bundles, is restricted to those.
  const std::vector<int32_t> missing = SetupTokens(nullptr);
  if (missing.empty()) co_return;
  // An emote card waits for its emote's bundle as well as an item's.
  co_await WaitForCardBundles();
  co_await engine::NextFrame{};
  SetupTokens(&missing);
  LetCardsTurnWithoutTheirModels();
}

// Pairs rewards with cards in order. A card is used up only when SetupToken returns one: if the
// second of three rewards yields null, the third goes to the second card.
std::vector<int32_t> UIOpenPiggyPage::SetupTokens(const std::vector<int32_t>* onlyFor) {
  std::vector<int32_t> wait;
  const std::vector<EquipToken*> cards = EquipTokens();
  if (cards.empty()) return wait;
  size_t next = 0;
  for (size_t p = 0; p < receivedProductItem.size() && next < cards.size(); ++p) {
    if (EquipToken* filled = SetupToken(cards[next], receivedProductItem[p], static_cast<int32_t>(p), wait, onlyFor)) {
      filled->SetupBagCategory(BagData::BagCategory::vip);
      ++next;
    }
  }
  return wait;
}

// Acts only on a reveal still in progress; after a finished one the camera animation and the
// sounds are left alone.
void UIOpenPiggyPage::StopReveal() {
  if (engine::IsRoutineRunning(reveal_)) {
    StopRoutine(reveal_);
    if (engine::Camera* camera = piggyCamera.get())
      if (engine::Animation* anim = camera->GetComponent<engine::Animation>()) {
        anim->Stop();
        anim->Rewind();
      }
    StopSound("menu_bag_light");
    StopSound("menu_stickers_animation");
  }
  reveal_ = {};
}

// ---------------------------------------------------------------- the cards

void UIOpenPiggyPage::TapCards() {
  for (EquipToken* card : EquipTokens()) {
    // Skips cards already turned or turning, so each call turns at most one: with the first shown
    // and the second turning, the third is clicked.
    if (card->m_bShown || card->m_bShowing) continue;
    card->OnTokenClick();
    return;
  }
}

void UIOpenPiggyPage::OnEquipTokenShown(EquipToken* /*equipToken*/) {
  ++tokenShownCount;
  // With three cards the first two calls return here and the third goes on; allTokenShown keeps
  // later calls from repeating the finish.
  if (allTokenShown || tokenShownCount < equipTokensCount) return;
  allTokenShown = true;
  if (engine::Animation* buttons = footerButtons.get()) {
    if (buttons->gameObject()->activeSelf()) {
      PlayClip(footerAnim.get(), "footer_enter");
      ReportStep("CanBack");
    } else {
      buttons->gameObject()->SetActive(true);
      buttons->Play("openbag_page_button_move_up");
    }
  } else {
    ReportStep("CanBack");
  }
  SetShown(backButton.get(), true);
}

// The back button is hidden from OnShow until all cards are shown, so a press that breaks the bank
// does not leave the page as well.
void UIOpenPiggyPage::OnBackKey() {
  if (UIRoot::IsWaitingMiniPanelActive()) return;
  if (!IsBagCardOpen()) TapCards();
  if (!piggyOpen) {
    // Not while the bank still makes its entrance.
    const engine::Animator* anim = PiggyAnim.get();
    // This path looks at the animator instead of canOpenWithOneTap, and a missing animator does
    // not block it.
    if (anim == nullptr || !anim->GetCurrentAnimatorStateInfo(0).IsName("Start")) SendMessage("OpenPiggy");
    if (!piggyOpen) return;
  }
  if (backButton && backButton->activeSelf()) SendMessage("Signal_OnBackRelease");
}

void UIOpenPiggyPage::CheckTapOutsideCards() {
  if (piggyOpen) UIReceiveCardPage::CheckTapOutsideCards();
}

void UIOpenPiggyPage::ToggleTapListeners(bool /*value*/) {
  // The piggy scene's tap targets are read by the page itself.
}

void UIOpenPiggyPage::Update() {
  // Cards react to the press and the bank to the release. The press is handled first, while
  // piggyOpen is still false, so the tap that breaks the bank does not also reach a card.
  if (PointerDown()) CheckTapOutsideCards();
  if (PointerUp() && !piggyOpen && canOpenWithOneTap) OpenPiggy();
}

void UIOpenPiggyPage::Signal_OnBackRelease() {
  if (!UIRoot::IsInputValid()) return;
  UpdateEquippedItems();
  Play("click");
  if (!FromShop) {
    UIManager::GoToPage("MainPage");
    if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("MainPage", false);
    return;
  }
  // The lobby is only passed through on the way back to the shop: analytics keeps its last page.
  if (UIReceiveCardPage::hooks().backPressed) UIReceiveCardPage::hooks().backPressed();
  UIManager::GoToPage("MainPage");
  // Cleared so that the next opening, if it starts elsewhere, returns to the main page.
  FromShop = false;
  // Chosen before the popup is pushed, so the value is in place when the shop opens.
  UIShopScrollerPage::areaToBeShownAtStartup = "PiggyBank";
  if (UIManager* pages = UIManager::Instance()) pages->PushPopup("ShopScrollerPage");
}

// ---------------------------------------------------------------- data

void UIOpenPiggyPage::Fields(engine::FieldVisitor& v) {
  // Only scene references and the cut-scene speed are listed here; run state such as piggyOpen is
  // not, and OnShow resets it.
  UIReceiveCardPage::Fields(v);
  v.Field("footerButtons", footerButtons);
  v.Field("footerAnim", footerAnim);
  v.Field("backButton", backButton);
  v.Field("PiggyAnim", PiggyAnim);
  v.Field("PiggyObject", PiggyObject);
  v.Field("FxPiggy", FxPiggy);
  v.Field("StartTokenPos", StartTokenPos);
  v.Field("EquipTokensPositionsObj", EquipTokensPositionsObj);
  v.Field("currencyAnimationStartPosition", currencyAnimationStartPosition);
  v.Field("piggyScene", piggyScene);
  v.Field("piggyCamera", piggyCamera);
  v.Field("bagCutSceneSpeedWithLowRTT", bagCutSceneSpeedWithLowRTT);
}

const engine::MessageTable& UIOpenPiggyPage::Messages() const {
  // Built once, on the first call, on top of the base page's table. OnBackKey sends "OpenPiggy"
  // and "Signal_OnBackRelease" by name, so these strings and the ones there have to stay the same.
  static const engine::MessageTable table(
      UIReceiveCardPage::Messages(),
      {engine::Message("Signal_OnBackRelease", &UIOpenPiggyPage::Signal_OnBackRelease),
       engine::Message("CheckOpenWithTap", &UIOpenPiggyPage::CheckOpenWithTap),
       engine::Message("OpenPiggy", &UIOpenPiggyPage::OpenPiggy),
       engine::Message("OnBackKey", &UIOpenPiggyPage::OnBackKey)});
  return table;
}
