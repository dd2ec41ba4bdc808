/*
 * Runs the spin-and-win panel, which shows a free or a gold wheel, sends the request for a spin
 * and brings the wheel to rest on the prize that the server names. A press spends an owned spin,
 * else the free one, else starts a purchase; OnSpinResult then stops the wheel on a matching
 * sector, or OverrideHiddenSector writes the prize into a sector out of view. Update drives the
 * time-out, the flip between the wheels and the entry and exit animations. The flags freeSpin,
 * spinRequested and spinResponceReceived tie these steps together. OnShow puts all of it back to
 * rest and also serves as the restart after a failed spin.
 */
#include "rewards/panels/UIWheelPanel.h"

#include <algorithm>
#include <cmath>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "controller/GameManager.h"
#include "core/StringUtils.h"
#include "core/state/AppStateManager.h"
#include "economy/CurrencyBarManager.h"
#include "economy/InAppManager.h"
#include "engine/Application.h"
#include "core/TimeManager.h"
#include "engine/Assets.h"
#include "engine/Time.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/Template.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "rewards/panels/UIInfoWheelPanel.h"
#include "rewards/wheel/SpinWheelGlowController.h"
#include "rewards/wheel/UISpinAndWinWheel.h"
#include "rewards/wheel/UIWheelLights.h"
#include "rewards/wheel/UIWheelItem.h"
#include "services/PluginsUtils.h"
#include "ui/UIRoot.h"
#include "ui/shell/BackButtonManager.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/PopupAnimator.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/widgets/AnimationExtensions.h"

namespace {

using StateManagement::State;

// Parts come from the template and may be unset. This helper and the ones below skip a null part,
// so the panel keeps working with a reduced template.
void SetText(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

void Show(engine::GameObject* go, bool on) {
  if (go != nullptr) go->SetActive(on);
}

void Show(engine::Component* part, bool on) {
  if (part != nullptr) part->gameObject()->SetActive(on);
}

void Interactable(engine::ui::Button* button, bool on) {
  if (button != nullptr) button->SetInteractable(on);
}

// Null both when there is no child of that name and when the child carries no text; SetText
// accepts either.
engine::ui::Text* ChildText(engine::GameObject& parent, const char* name) {
  engine::Transform* child = parent.transform()->Find(name);
  return child != nullptr ? child->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
}

bool IsInteractable(const engine::ui::Button* button) { return button != nullptr && button->interactable(); }

void StopAndReset(engine::Animation* animation) {
  if (animation == nullptr) return;
  animation->Stop();
  AnimationExtensions::Reset(animation);
}

// A state's clip has run out, whether or not a frame saw its last time.
bool Finished(const engine::Animation& animation, const char* clip) {
  // A clip that does not exist counts as finished, so nothing waits for it for ever.
  const engine::AnimationState* state = animation.GetState(clip);
  return state == nullptr || !animation.IsPlaying(clip) || state->normalizedTime() >= 1.0f;
}

// With null the major state is entered without a minor one, as OnShow does before it knows which
// wheel it will show.
void Step(const char* minor) {
  if (auto* states = StateManagement::AppStateManager::Get()) {
    states->ChangeState(State::SpinAndWin,
                        minor != nullptr ? StateManagement::MinorState(minor) : StateManagement::MinorState());
  }
}

// Without a player the count is 0, which sends the spin button on to the free spin or the
// purchase.
int32_t OwnedSpins() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->dailySpinOwned : 0;
}

CurrencyBarManager* Bar() { return CurrencyBarManager::Instance(); }

}  // namespace

// One set of hooks for all panels, made on first use. Each hook may be empty, so callers test it
// before the call.
UIWheelPanel::Hooks& UIWheelPanel::hooks() {
  static Hooks h;
  return h;
}

namespace {

// Hashed once and kept, as WatchAnimations compares it on each frame of the entry. The full path
// with the layer is hashed here, while Play takes the short state name.
int32_t EnterStateId() {
  static const int32_t id = engine::StringToHash("Base Layer.PopupEnter");
  return id;
}

}  // namespace

void UIWheelPanel::Sound(const std::string& name) {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound(name, false);
}

// Follows isFreeSpin, which SetupWheelGfx sets, so it gives the lights of the wheel on display.
// Call it after SetupWheelGfx, or it still answers for the wheel shown before.
UIWheelLights* UIWheelPanel::Lights() const { return (isFreeSpin ? freeWheelLights : premiumWheelLights).get(); }

SpinWheelGlowController* UIWheelPanel::Glow() const {
  return (isFreeSpin ? GlowController_Free : GlowController_Gold).get();
}

void UIWheelPanel::Awake() {
  if (spinAndWinWheel) {
    spinAndWinWheel->wheelPanel = this;
    // The token is kept so that OnDestroy can end the subscription; the callback holds a bare this
    // and must not outlive the panel.
    itemChangedToken_ = spinAndWinWheel->onActualItemIdxChanged.Subscribe([this](int32_t idx) { OnActualItemChanged(idx); });
  }
}

void UIWheelPanel::OnDestroy() {
  // Gone while shown: the store must not call a panel that is no more.
  if (ZeviveDoVari* store = ZeviveDoVari::Instance()) store->RemoveListener(this);
  // A token of 0 means that Awake found no wheel and subscribed to nothing.
  if (spinAndWinWheel && itemChangedToken_ != 0) spinAndWinWheel->onActualItemIdxChanged.Unsubscribe(itemChangedToken_);
}

void UIWheelPanel::PageInitialize() {
  // Runs once per panel. A second pass would add another audio source, and would take the gold
  // label's default position from wherever SetButtonLabels had moved it.
  if (pageInitialized) return;
  pageInitialized = true;
  engine::AudioSource* source = gameObject()->AddComponent<engine::AudioSource>();
  source->SetClip(wheelAudioClip);
  source->SetVolume(1.0f);
  source->SetLoop(true);
  source->SetPlayOnAwake(false);
  wheelAudioSource = source;
  // Both halves of the flip play at one and a half times their speed. UpdatePanelRot waits for the
  // clips themselves, so the speed can change without touching it.
  if (engine::Animation* flip = panelAnim.get()) {
    for (const char* clip : {kRotFirstHalf, kRotSecondHalf})
      if (engine::AnimationState* state = flip->GetState(clip)) state->speed = 1.5f;
  }
  if (engine::ui::Text* up = tfSpinGoldUp.get()) {
    goldSpinBtnLabelDefaultPos = up->rectTransform()->anchoredPosition();
    // Keeps the distance between the normal and the disabled label. With the normal one at (0, 10)
    // and the disabled one at (0, 7) it is (0, -3), and SetGoldLabelPosition adds it to each new
    // position.
    if (engine::ui::Text* disabled = tfSpinGoldDisabledUp.get())
      goldSpinBtnLabelDownOffset = disabled->rectTransform()->anchoredPosition() - goldSpinBtnLabelDefaultPos;
  }
  // The collect effect is optional: an empty template name is passed over in silence, while a name
  // that does not load is logged.
  if (engine::GameObject* placeholder = collectFxPlaceholder.get(); placeholder != nullptr && !collectFxTemplate.empty()) {
    if (const std::shared_ptr<engine::Template> fx = engine::Template::Load(collectFxTemplate)) {
      if (engine::GameObject* made = engine::Instantiate(fx, placeholder)) {
        made->transform()->SetLocalPosition(engine::Vector3::zero());
        made->transform()->SetLocalRotation(engine::Quaternion::identity());
        collectFx = made;
      }
    } else {
      engine::Debug::LogError("[UIWheelPanel] no collect effect template '" + collectFxTemplate + "'");
    }
  }
}

// Also called by ResetAfterFailure on a panel that is already open, so each step must bear being
// repeated. Work meant to happen once is guarded by pageInitialized and isInitialized.
void UIWheelPanel::OnShow() {
  UIScenePanel::OnShow();
  std::string error;
  background_ = std::static_pointer_cast<engine::Sprite>(engine::kSpriteAsset.load(nlohmann::json(kBackgroundSprite), error));
  if (!background_) engine::Debug::LogError("[UIWheelPanel] no background sprite: " + error);
  SetBackground(background_);
  if (ZeviveDoVari* store = ZeviveDoVari::Instance()) store->AddListener(this);
  Step(nullptr);
  // Read after Step has entered the panel's own state, so the previous major state is the one the
  // panel was opened from. A value already held is kept: a restart after a failure would otherwise
  // lose the state that the back button returns to.
  if (!previousAppState) {
    if (auto* states = StateManagement::AppStateManager::Get()) previousAppState = states->GetPreviousMajorState(false);
  }
  PageInitialize();
  // Raised for as long as the panel shows; OnHide lowers it again.
  if (ServerConnection* connection = ServerConnection::Instance()) connection->keepReconnectionOnSpinAndWin = true;
  if (prizeFeedbackIcon) prizeFeedbackIcon->SetColor(engine::Color::white());
  using UIDynamic::LocalizedText;
  SetText(tfTitle.get(), LocalizedText("spin_title"));
  SetText(tfTitleGold.get(), LocalizedText("spin_title"));
  SetText(tfTitleGlow.get(), LocalizedText("spin_title"));
  SetText(tfTitleGoldGlow.get(), LocalizedText("spin_title"));
  SetText(tfCollect.get(), LocalizedText("menu_collect"));
  SetText(tfRibbonFree.get(), LocalizedText("spin_ribbon_free"));
  SetText(tfRibbonGold.get(), LocalizedText("spin_ribbon_gold"));
  SetText(tfOpenBtn.get(), LocalizedText("timed_bag_open"));
  const std::pair<engine::GameObject*, const char*> footers[] = {{bottomFeedbackFreeGo.get(), "spin_free_bottom_descr"},
                                                                 {bottomFeedbackGo.get(), "spin_bottom_descr"}};
  for (const auto& [bottom, key] : footers) {
    if (bottom == nullptr) continue;
    SetText(ChildText(*bottom, "tfText"), LocalizedText(key));
    SetText(ChildText(*bottom, "tfBagsDescr"), LocalizedText("spin_and_win_bags_open_immediately"));
  }
  ShowInnerGlows(false);
  startRemoveMsgSent = false;
  checkIfEnterFinished = true;
  engine::Animator* animator = anim.get();
  // Jumps to the end of the entry clip (normalized time 1) and tells the page at once. The opening
  // sound and the mini-game hook are left out, because this is the same visit going on after a
  // failure.
  if (NoEnterAnim) {
    if (animator != nullptr) animator->Play("PopupEnter", 0, 1.0f);
    SendToActivePage("OnWheelPanelAppeared");
    checkIfEnterFinished = false;
  } else {
    if (animator != nullptr) animator->Play("PopupStart", 0, 0.0f);
    Sound("menu_big_panel_open");
    if (hooks().enteredMiniGame) hooks().enteredMiniGame(kMiniGameName);
  }
  if (animator != nullptr) {
    animator->SetBool("entering", true);
  } else if (checkIfEnterFinished) {
    // Without its animator the panel is in place at once.
    SendToActivePage("OnWheelPanelAppeared");
    checkIfEnterFinished = false;
  }
  Interactable(btBack.get(), true);
  exiting = false;
  SetButtonLabels();
  if (CurrencyBarManager* bar = CurrencyBarManager::GetOrCreate()) {
    bar->ShowCurrencyBar(currencyBarPlaceholder ? currencyBarPlaceholder->transform() : nullptr, true);
    bar->SetButtonActiveForBoth(false);
    bar->SetUpdateInterfaceEnabled(true);
  }
  // The wheel is built on the first showing and reused; later showings go through Reset and new
  // contents.
  if (!isInitialized && spinAndWinWheel) {
    spinAndWinWheel->Initialize(totItems);
    isInitialized = true;
  }
  // Owned spins come before the free one. With a free spin available and 1 owned, this is false
  // and the gold wheel shows; with 0 owned, the free wheel does.
  freeSpin = GameManager::FreeSpinAvailable && OwnedSpins() < 1;
  haveToOverrideWheelItemResult = false;
  spinRequested = false;
  // Also lets the currency bar update again, which StartWheel had switched off, so a restart does
  // not leave the bar frozen.
  StopSpinRoutine();
  if (spinAndWinWheel) spinAndWinWheel->Reset();
  // Comes before the lights are started, because Lights() picks the wheel by the flag set in here.
  SetupWheelGfx(freeSpin);
  SetupWheelItemsConfiguration(freeSpin);
  if (UIWheelLights* lights = Lights()) lights->StartCircularEffect(0.08f);
  Step(freeSpin ? "FreeSpinWaiting" : "GoldSpinWaiting");
  StopAndReset(panelAnim.get());
  panelRotState = PanelRotState::Normal;
  rotSecondHalf_ = false;
  Show(prizeFeedbackGo.get(), false);
  StopAndReset(raysPulseAnim.get());
  StopAndReset(panelStrokePulseAnim.get());
  Show(spinBtnReleasedAnim.get(), false);
  Show(collectBtn.get(), true);
  Interactable(collectLayer.get(), true);
  // Needs freeSpin to be settled already, since that decides which spin button becomes usable. It
  // also ends a hold left over from a failed spin or purchase.
  UnfreezeButtons();
  if (CurrencyBarManager* bar = Bar()) bar->SetButtonActiveForBoth(false);
}

void UIWheelPanel::SetBackground(const std::shared_ptr<engine::Sprite>& sprite) {
  for (engine::ui::Image* image : {leftBG.get(), rightBG.get()})
    if (image != nullptr) image->SetSprite(sprite);
}

void UIWheelPanel::ShowInnerGlows(bool on) {
  Show(wheelArcInternalGlow.get(), on);
  Show(wheelArcInternalGlow2.get(), on);
}

// Pages may ignore these messages; a page without the handler is not an error.
void UIWheelPanel::SendToActivePage(const char* message) {
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr ? pages->ActivePage() : nullptr;
  if (page != nullptr) page->gameObject()->SendMessage(message, {}, engine::SendMessageOptions::DontRequireReceiver);
}

// Two sounds run during a spin: the panel's own looping source, whose pitch follows the wheel, and
// the music of the audio manager. Both have to be stopped.
void UIWheelPanel::StopWheelAudio() {
  if (engine::AudioSource* source = wheelAudioSource.get()) source->Stop();
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->StopSound(kWheelMusic);
}

void UIWheelPanel::OnHide() {
  UIScenePanel::OnHide();
  // The half-stadium picture is large; it is held only while the panel shows.
  SetBackground(nullptr);
  background_.reset();
  // Lasts for one showing; the next one plays its entry and reports the mini-game again.
  NoEnterAnim = false;
  if (ZeviveDoVari* store = ZeviveDoVari::Instance()) store->RemoveListener(this);
  StopWheelAudio();
  if (ServerConnection* connection = ServerConnection::Instance()) connection->keepReconnectionOnSpinAndWin = false;
  if (UIManager* pages = UIManager::Instance()) {
    // The badges on the pages may be out of date after a bag was won here, so they are told to
    // refresh.
    pages->gameObject()->BroadcastMessage("UpdateBagBadges", {}, engine::SendMessageOptions::DontRequireReceiver);
  }
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  // The info panel is opened from this one and must not stay behind without it.
  if (dynamic != nullptr && dynamic->IsElementActive<UIInfoWheelPanel>()) dynamic->Hide<UIInfoWheelPanel>(true);
}

void UIWheelPanel::Signal_OnInfoRelease() {
  if (!UIRoot::IsInputValid()) return;
  Sound("click");
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (auto* info = dynamic != nullptr ? dynamic->Show<UIInfoWheelPanel>() : nullptr) info->Setup(freeSpin);
}

// Takes the panel away without its exit animation. WatchAnimations would report the end of the
// mini-game after that animation, so it is reported here instead.
void UIWheelPanel::OnForcedRemove() {
  if (hooks().leftMiniGame) hooks().leftMiniGame(kMiniGameName);
  OnHide();
}

// Ends the hold and the purchase flag without giving the buttons back, since the panel is going
// away. A purchase that ends later finds buyingSpin_ false and changes nothing.
void UIWheelPanel::OnDisable() {
  buttonsWait_.Release();
  buyingSpin_ = false;
  StopSpinRoutine();
  if (UIManager::Instance() != nullptr && UIManager::Instance()->ActivePage() != nullptr) {
    // The page expects the start of the removal before its end. A normal exit has sent the start
    // already, so the flag keeps it from being sent twice.
    if (!startRemoveMsgSent) SendToActivePage("OnStartRemoveWheelPanel");
    startRemoveMsgSent = true;
    SendToActivePage("OnWheelPanelRemoved");
  }
}

void UIWheelPanel::UpdateInterface() {
  // During a request the badge already shows one spin less than the player's count. A refresh from
  // that count would make the spent spin come back for a moment.
  if (!spinRequested) UpdateSpinBadge(OwnedSpins());
}

namespace {

// The price of a paid spin shows only with the switch on and the store's product loaded.
bool GoldPriceShown() {
  const ReroraABTests* tests = ReroraABTests::Instance();
  const InAppsFlowWrapper::InAppManager* store = InAppsFlowWrapper::InAppManager::instance();
  if (tests == nullptr || store == nullptr || !store->IsProductAvailable(UIWheelPanel::kSpinProductId)) return false;
  try {
    return tests->ShowGoldSpinPrice();
  } catch (const std::exception& error) {
    // A broken switch costs the price label, not the panel.
    engine::Debug::LogError(std::string("[UIWheelPanel] gold price switch unreadable: ") + error.what());
    return false;
  }
}

}  // namespace

// Moves both labels together, so the text does not jump when the button changes between its normal
// and disabled look.
void UIWheelPanel::SetGoldLabelPosition(engine::Vector2 position) {
  if (engine::ui::Text* up = tfSpinGoldUp.get()) up->rectTransform()->SetAnchoredPosition(position);
  if (engine::ui::Text* disabled = tfSpinGoldDisabledUp.get())
    disabled->rectTransform()->SetAnchoredPosition(position + goldSpinBtnLabelDownOffset);
}

void UIWheelPanel::SetGoldWheelPriceText() {
  using UIDynamic::LocalizedText;
  const InAppsFlowWrapper::InAppManager* store = InAppsFlowWrapper::InAppManager::instance();
  SetText(tfSpinGoldUp.get(), LocalizedText("spin_button"));
  std::string text = LocalizedText("spin_button_price");
  // The translated text carries a '$' as the place for the price, and the first one is replaced by
  // the store's own string. "Only $!" with a price of "1.99" becomes "Only 1.99!". Without a '$'
  // the text stays as it is.
  const size_t at = text.find('$');
  if (at != std::string::npos && store != nullptr) text.replace(at, 1, store->GetPriceString(kSpinProductId));
  SetText(tfSpinGoldDown.get(), text);
  // An owned spin is spun, not bought: the badge then stands where the price would.
  Show(tfSpinGoldDown.get(), OwnedSpins() < 1);
  SetGoldLabelPosition(goldSpinBtnLabelDefaultPos);
}

void UIWheelPanel::SetButtonLabels() {
  using UIDynamic::LocalizedText;
  if (GoldPriceShown()) {
    SetGoldWheelPriceText();
  } else {
    SetText(tfSpinGoldUp.get(), LocalizedText("spin_button"));
    Show(tfSpinGoldDown.get(), false);
    // Without a price line the label moves down by kGoldLabelNoPriceDrop. It is worked out from
    // the default position and not the current one, so repeated calls do not add up.
    SetGoldLabelPosition(goldSpinBtnLabelDefaultPos - engine::Vector2{0, kGoldLabelNoPriceDrop});
  }
  // The disabled labels copy the finished texts, so this has to follow the two branches above.
  if (engine::ui::Text* disabled = tfSpinGoldDisabledUp.get(); disabled != nullptr && tfSpinGoldUp)
    disabled->SetText(tfSpinGoldUp->text());
  if (engine::ui::Text* disabled = tfSpinGoldDisabledDown.get(); disabled != nullptr && tfSpinGoldDown)
    disabled->SetText(tfSpinGoldDown->text());
  ShowDisabledGoldPrice();
  for (engine::ui::Text* up : {tfSpinFreeUp.get(), tfSpinFreeDisabledUp.get()}) SetText(up, LocalizedText("spin_button"));
  for (engine::ui::Text* down : {tfSpinFreeDown.get(), tfSpinFreeDisabledDown.get()})
    SetText(down, LocalizedText("spin_free_button"));
}

void UIWheelPanel::ShowDisabledGoldPrice() {
  // Reads the badge as it stands now; UpdateSpinBadge therefore switches the badge first and calls
  // this last.
  const bool badge = spinBadgeGo && spinBadgeGo->activeSelf();
  Show(tfSpinGoldDisabledDown.get(), GoldPriceShown() && !badge);
}

// Each part of the free wheel has a counterpart on the gold one, and they are switched oppositely.
// A new part needs both lines, or it stays visible on the wrong wheel after a flip. Callers pass
// freeSpin, so both flags agree afterwards.
void UIWheelPanel::SetupWheelGfx(bool isFree) {
  isFreeSpin = isFree;
  Show(freeWheelLights.get(), isFree);
  Show(premiumWheelLights.get(), !isFree);
  Show(GlowController_Free.get(), isFree);
  Show(GlowController_Gold.get(), !isFree);
  Show(WheelBase_Free.get(), isFree);
  Show(bottomFeedbackFreeGo.get(), isFree);
  Show(btSpinFree.get(), isFree);
  Show(tfTitle.get(), isFree);
  Show(WheelBase_Gold.get(), !isFree);
  Show(bottomFeedbackGo.get(), !isFree);
  Show(btSpin.get(), !isFree);
  Show(tfTitleGold.get(), !isFree);
  Show(WheelParticles_Free.get(), isFree);
  Show(WheelParticles_Gold.get(), !isFree);
  Show(goldAdditionalGlow.get(), !isFree);
  PaintLook(isFree);
  if (engine::ui::Image* pointer = arrow.get()) {
    // The pointer wears the colours of the wheel it points at.
    if (const UIData* data = UIData::Get())
      if (std::shared_ptr<engine::Sprite> look = data->GetSpriteByName(isFree ? kFreeArrowSprite : kGoldArrowSprite))
        pointer->SetSprite(look);
    if (auto* animation = pointer->GetComponent<engine::Animation>()) animation->Play();
  }
  // The count of owned spins belongs to the gold wheel, so the badge is left alone on the free
  // one.
  if (!freeSpin) UpdateSpinBadge(OwnedSpins());
  // The size the buttons ease towards, not a size set at once; UpdateSpinButtons moves them there
  // over some frames. StartWheel lowers it to 0.96 for the pressed look.
  spinBtnScale = {1, 1, 1};
  Show(collectBtn.get(), true);
  Interactable(collectLayer.get(), true);
}

// Tints the shared pieces, which stay in place for both wheels, so a flip must paint them again.
// Parts that are not set are skipped.
void UIWheelPanel::PaintLook(bool isFree) {
  auto paint = [](engine::ui::Graphic* graphic, const engine::Color& color) {
    if (graphic != nullptr) graphic->SetColor(color);
  };
  // Tints the images on the direct children; deeper ones keep their colours.
  if (engine::GameObject* main = BgMain.get()) {
    engine::Transform* t = main->transform();
    for (int32_t i = 0; i < t->childCount(); ++i)
      paint(t->GetChild(i)->gameObject()->GetComponent<engine::ui::Image>(), isFree ? backGroundColorFree : backGroundColorGold);
  }
  paint(bg.get(), isFree ? bgColorFree : bgColor);
  paint(bgStroke.get(), isFree ? bgStrokeColorFree : bgStrokeColor);
  const engine::Color arc = isFree ? wheelArcColorFree : wheelArcColor;
  for (engine::ui::Image* image : {wheelArc.get(), wheelArc2.get()}) paint(image, arc);
  const engine::Color glow = isFree ? wheelArcGlowColorFree : wheelArcGlowColor;
  for (engine::ui::Image* image :
       {wheelArcGlow.get(), wheelArcGlow2.get(), wheelArcInternalGlow.get(), wheelArcInternalGlow2.get()})
    paint(image, glow);
  paint(buttonReleasedEffectGlow.get(), isFree ? engine::Color32(53, 214, 74, 255) : engine::Color32(255, 236, 81, 255));
  const std::pair<const std::vector<engine::Ref<engine::ui::Image>>*, engine::Color> lists[] = {
      {&raysImages, isFree ? bgRaysColorFree : bgRaysColor},
      {&arcLightImages, isFree ? arcLightsColorFree : arcLightsColor},
      {&feedbackPrizeRays, isFree ? feedbackPrizeRaysColorFree : feedbackPrizeRaysColor}};
  for (const auto& [list, color] : lists)
    for (const auto& image : *list) paint(image.get(), color);
}

// Badge and price exclude each other: a count of 2 shows "2" and hides the price, a count of 0
// hides the badge and shows the price if there is one to show.
void UIWheelPanel::UpdateSpinBadge(int32_t count) {
  Show(spinBadgeGo.get(), count > 0);
  if (count > 0) SetText(tfSpinBadge.get(), std::to_string(count));
  Show(tfSpinGoldDown.get(), count < 1 && GoldPriceShown());
  ShowDisabledGoldPrice();
}

// Decides how the spin is paid for. An owned or free spin sends its request and turns the wheel at
// once, while a bought one has to wait for the purchase.
void UIWheelPanel::Signal_OnSpinRelease() {
  if (!UIRoot::IsInputValid()) return;
  if (engine::ui::Image* pointer = arrow.get()) StopAndReset(pointer->GetComponent<engine::Animation>());
  Show(collectBtn.get(), true);
  Interactable(collectLayer.get(), true);
  Sound("menu_roulette_click");
  ServerConnection* connection = ServerConnection::Instance();
  // Checked before any flag is set or a spin is spent, so a press without a connection leaves the
  // panel ready for another try.
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable ||
      connection == nullptr || !connection->CanSendRequest()) {
    if (GameManager* controller = GameManager::Instance()) controller->OnNetworkNotReachable();
    return;
  }
  // Raised before the badge changes, so that UpdateInterface does not overwrite the lowered count.
  spinRequested = true;
  freeSpinAvailableAfterGoldSpinCredit = false;
  const int32_t owned = OwnedSpins();
  if (owned >= 1) {
    // True when this press uses the last owned spin and a free one is waiting: 1 owned gives true,
    // 2 owned give false because the gold wheel is still needed.
    freeSpinAvailableAfterGoldSpinCredit = owned == 1 && GameManager::FreeSpinAvailable;
    // Shows the spin as spent right away, without waiting for the player's count to change.
    UpdateSpinBadge(owned - 1);
    connection->SpinRequest();
    StartWheel();
  } else if (freeSpin) {
    connection->SpinRequest();
    StartWheel();
    if (hooks().freeSpinSpun) hooks().freeSpinSpun();
  } else if (InAppsFlowWrapper::InAppManager* store = InAppsFlowWrapper::InAppManager::instance()) {
    BuySpin(*store);
  } else {
    engine::Debug::LogError("[UIWheelPanel] no store to buy a spin from");
    spinRequested = false;
  }
  if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance()) analytics->OnSpinAndWinSpin();
}

void UIWheelPanel::BuySpin(InAppsFlowWrapper::InAppManager& store) {
  // The pay-out starts the wheel and asks for the spin once it is bought;
  // every other end of the purchase comes back here.
  FreezeButtons("wheel: buying a spin", kSpinPurchaseDeadlineSeconds);
  // Set before the purchase starts, because a refusal can call back from within PurchaseProduct.
  // The flag is then false again when the call returns, and the panel does not enter its
  // purchasing state.
  buyingSpin_ = true;
  // A purchase can outlast the panel. The reference is asked again inside the callback, which does
  // nothing if the panel is gone.
  const engine::Ref<UIWheelPanel> self(this);
  store.PurchaseProduct(kSpinProductId, "", [self](const InAppsFlowWrapper::Utils::InAppPurchase& purchase) {
    if (UIWheelPanel* wheel = self.get()) wheel->OnSpinPurchaseEnded(purchase);
  });
  // Unless it ended at once (refused).
  if (buyingSpin_) Step("Purchasing");
}

void UIWheelPanel::OnSpinPurchaseEnded(const InAppsFlowWrapper::Utils::InAppPurchase& purchase) {
  // A late answer finds the buttons given back by the time-out; a bought spin started the wheel.
  if (!buyingSpin_) return;
  engine::Debug::Log(std::string("[UIWheelPanel] the spin's purchase ended: ") +
                     InAppsFlowWrapper::Utils::ResultName(purchase.result) + (purchase.refused ? ", refused" : ""));
  buyingSpin_ = false;
  UnfreezeButtons();
  // Leaves the purchasing state for the waiting state of the wheel on display.
  Step(freeSpin ? "FreeSpinWaiting" : "GoldSpinWaiting");
}

// The common start for a spin, however it was paid for. The server's answer may come much later,
// so this also sets the marks for the time-out and for the later stop.
void UIWheelPanel::StartWheel() {
  // From here on the end of the purchase has nothing to undo: OnSpinPurchaseEnded returns at once
  // and leaves the buttons frozen for the spin.
  buyingSpin_ = false;
  Step("Spinning");
  if (prizeFeedbackIcon) prizeFeedbackIcon->SetColor(engine::Color::white());
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(kWheelMusic, 1.0f, true);
  if (engine::AudioSource* source = wheelAudioSource.get(); source != nullptr && source->clip()) source->Play();
  Show(spinBtnReleasedAnim.get(), true);
  if (engine::Animation* rays = raysPulseAnim.get()) rays->Play();
  if (engine::Animation* stroke = panelStrokePulseAnim.get()) stroke->Play();
  // The prize must not show on the bar before it is collected.
  if (CurrencyBarManager* bar = Bar()) bar->SetUpdateInterfaceEnabled(false);
  FreezeButtons("wheel: spinning", kSpinningDeadlineSeconds);
  // Set again because a bought spin can start after the hold ran out, and UnfreezeButtons had
  // cleared the flag then.
  spinRequested = true;
  spinBtnScale = {0.96f, 0.96f, 0.96f};
  if (spinAndWinWheel) {
    // Must be read before the wheel starts to turn; OverrideHiddenSector works out from it when a
    // prize may be swapped in.
    wheelRotOnStartSpin = spinAndWinWheel->WheelRotation();
    spinAndWinWheel->StartWheel();
  }
  // The start of the wait that Update compares with kSpinTimeoutSeconds.
  wheelStartTimer = PluginsUtils::GetNativeRealtimeSinceStartup();
  spinResponceReceived = false;
  if (UIWheelLights* lights = Lights()) lights->StartBlinkAllEffect(0.15f);
  if (SpinWheelGlowController* glow = Glow())
    glow->PerformPatternForSeconds(SpinWheelGlowController::ActivateTypes::AllToghether, 7.0f, 0.065f);
}

// Blocks the buttons for the time of a spin or a purchase. The deadline is the way out if no
// answer comes: it clears the purchase flag and gives the buttons back, provided the panel still
// exists.
void UIWheelPanel::FreezeButtons(const char* reason, double deadlineSeconds) {
  const engine::Ref<UIWheelPanel> self(this);
  buttonsWait_.Hold(reason, deadlineSeconds, [self] {
    if (UIWheelPanel* wheel = self.get()) {
      wheel->buyingSpin_ = false;
      wheel->UnfreezeButtons();
    }
  });
  Interactable(btSpin.get(), false);
  Interactable(btSpinFree.get(), false);
  if (CurrencyBarManager* bar = Bar()) bar->SetButtonActiveForBoth(false);
  Interactable(btBack.get(), false);
  Interactable(btInfo.get(), false);
  Show(btBack.get(), false);
  Show(btInfo.get(), false);
  Show(footer.get(), false);
}

// Ends the hold first, so its deadline does not fire for a wait that is over. Just the spin button
// of the current wheel becomes usable, so freeSpin must be right before this is called.
void UIWheelPanel::UnfreezeButtons() {
  buttonsWait_.Release();
  Interactable(btSpinFree.get(), freeSpin);
  Interactable(btSpin.get(), !freeSpin);
  Interactable(btBack.get(), true);
  Interactable(btInfo.get(), true);
  Show(btBack.get(), true);
  Show(btInfo.get(), true);
  // Hidden and shown again: the footer's entry plays anew, twice as fast.
  if (engine::GameObject* bottom = footer.get()) {
    if (auto* animation = bottom->GetComponent<engine::Animation>()) {
      if (engine::AnimationState* state = animation->GetState(animation->clip() ? animation->clip()->name : std::string()))
        state->speed = 2.0f;
    }
    bottom->SetActive(false);
    bottom->SetActive(true);
  }
  // Cleared with the buttons: a panel that accepts a press has no request under way. StartWheel
  // raises the flag after freezing them.
  spinRequested = false;
}

// Accepts a result if the wheel turns, has no answer yet and the answer belongs to a request that
// was not given up. Anything else goes to the bar alone, so an old answer cannot stop a newer
// spin.
void UIWheelPanel::OnSpinResult(const std::string& type, int32_t amount, bool isFree, bool isBag,
                                const std::optional<TimedBagReward>& reward) {
  ServerConnection* connection = ServerConnection::Instance();
  // givenUpAt is the count of requests sent when a spin was dropped. With a mark of 12, the answer
  // to request 12 is stale, while the answer to request 13 belongs to the new spin.
  const bool givenUp = givenUpAt && connection != nullptr && !connection->HandlingAnswerSentAfter(*givenUpAt);
  const bool waiting = !givenUp && spinAndWinWheel && spinAndWinWheel->IsRotating() && !spinResponceReceived;
  if (!waiting) {
    // The spin was given up (time-out or reset): the prize is applied, only the bar has to show it,
    // and while a later spin turns or shows its prize, with that prize's collect.
    engine::Debug::LogWarning("[UIWheelPanel] a spin result for no running spin; shown on the currency bar only");
    const bool nextSpinUnderWay = (spinAndWinWheel && spinAndWinWheel->IsRotating()) || IsSpinRoutineRunning();
    if (CurrencyBarManager* bar = Bar(); bar != nullptr && !nextSpinUnderWay) bar->SetUpdateInterfaceEnabled(true);
    if (UIManager* pages = UIManager::Instance())
      pages->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
    return;
  }
  wantedSpinPrize = Prize{};
  wantedSpinPrize.type = type;
  // StopWheel compares the types letter by letter, so the server's text is brought to lower case
  // first. The unsigned char matters: tolower is undefined for negative values, which a plain char
  // can hold.
  std::transform(wantedSpinPrize.type.begin(), wantedSpinPrize.type.end(), wantedSpinPrize.type.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  wantedSpinPrize.amount = amount;
  // Two inputs describe a bag: the reward fills the prize's own bag data, while isBag sets
  // bagFound, which decides what the back key does with the prize.
  if (reward) {
    wantedSpinPrize.spinAndWinBagReward = *reward;
    wantedSpinPrize.isBag = true;
  }
  bagFound = isBag;
  // Needs wantedSpinPrize complete, as it searches the wheel for it. Marking the answer as
  // received ends the time-out check in Update.
  StopWheel(isFree);
  spinResponceReceived = true;
}

void UIWheelPanel::StopWheel(bool isFree) {
  if (prizeFeedbackIcon) prizeFeedbackIcon->SetColor(engine::Color::white());
  // The first sector with the same type and amount wins. If sectors 1 and 4 both hold 100 coins,
  // the wheel stops on 1. The value -1 stands for no match.
  int32_t stop = -1;
  for (size_t i = 0; i < spinPrizesOnWheel.size(); ++i) {
    if (spinPrizesOnWheel[i].type == wantedSpinPrize.type && spinPrizesOnWheel[i].amount == wantedSpinPrize.amount) {
      stop = static_cast<int32_t>(i);
      break;
    }
  }
  if (stop >= 0) {
    if (spinAndWinWheel) spinAndWinWheel->StopOnItemType(stop);
  } else {
    // The prize is not on the wheel, so the wheel keeps turning and OverrideHiddenSector, called
    // from Update, puts it there.
    haveToOverrideWheelItemResult = true;
    const ConfigurationManager* config = ConfigurationManager::Instance();
    if (config != nullptr) {
      const auto& rows = isFree ? config->GetSpinPrizesFree() : config->GetSpinPrizes();
      const int32_t maxCat = isFree ? config->SpinPrizeFreeMaxCat() : config->SpinPrizeMaxCat();
      for (const Prize& row : rows) {
        if (row.type == wantedSpinPrize.type && row.amount == wantedSpinPrize.amount) {
          // A prize counts as important when its row has the highest category of its list. The
          // sectors already on the wheel are not consulted for this, as the prize is not among
          // them.
          wantedSpinPrize.importantPrize = row.cat == maxCat;
          break;
        }
      }
    }
  }
}

void UIWheelPanel::OnSpinResultFail() {
  // A failure reported with no request and no turning wheel concerns nothing on show, so it does
  // not restart the panel.
  if (!spinRequested && !(spinAndWinWheel && spinAndWinWheel->IsRotating())) return;
  ResetAfterFailure();
}

// Restarts the open panel in place. The page is told that the panel left, and OnShow then tells it
// that the panel appeared, so the page sees a complete pair.
void UIWheelPanel::ResetAfterFailure() {
  // Every request sent so far is written off; OnSpinResult uses this mark to recognise a late
  // answer to one of them.
  if (ServerConnection* connection = ServerConnection::Instance()) givenUpAt = connection->SentSoFar();
  // Must be set before OnShow, which then skips the entry animation.
  NoEnterAnim = true;
  if (!startRemoveMsgSent) SendToActivePage("OnStartRemoveWheelPanel");
  startRemoveMsgSent = true;
  SendToActivePage("OnWheelPanelRemoved");
  OnShow();
  // OnShow does not silence the spin's sounds, so they are stopped here.
  StopWheelAudio();
}

// Picks the sector that takes a prize missing from the wheel. The search starts kHiddenSectors
// past the current one: if that were 3, then with 8 sectors and the current one at 6 it would
// start at (6 + 3) % 8 = 1.
int32_t UIWheelPanel::HiddenSectorFor(const std::string& type, const std::vector<Prize>& onWheel, int32_t current) {
  const int32_t n = static_cast<int32_t>(onWheel.size());
  if (n == 0) return 0;
  const int32_t h0 = (current + kHiddenSectors) % n;
  // Bags and cash are grouped by the start of their type, so "bag_vip" belongs to "bag". Other
  // types have no family and take the first hidden sector.
  const char* family = type.rfind("bag", 0) == 0 ? "bag" : type.rfind("cash", 0) == 0 ? "cash" : nullptr;
  if (family == nullptr) return h0;
  auto same = [&](int32_t s) { return onWheel[static_cast<size_t>(s)].type.rfind(family, 0) == 0; };
  for (int32_t i = 0; i < n; ++i) {
    // Goes once round the wheel for a place where neither neighbour is of the same family. If the
    // search starts at 1 and sector 2 holds a bag, a new bag skips 1; sector 2 itself is taken if
    // 1 and 3 hold none, and its old bag is replaced.
    const int32_t s = (current + kHiddenSectors + i) % n;
    // Adding n before taking the remainder keeps the left neighbour of sector 0 valid: with 8
    // sectors, (0 + 8 - 1) % 8 is 7.
    if (!same((s + n - 1) % n) && !same((s + 1) % n)) return s;
  }
  // Every place would have a neighbour of the same family, so the first hidden sector is used
  // after all.
  return h0;
}

void UIWheelPanel::OverrideHiddenSector() {
  // Waits until StopWheel has found no sector for the prize. Update calls this each frame, and the
  // flag stays up until the swap is done.
  if (!haveToOverrideWheelItemResult || !spinAndWinWheel) return;
  const float a = std::fmod(wheelRotOnStartSpin + 270.0f - 36.0f, 360.0f);
  const float b = std::fmod(wheelRotOnStartSpin + 90.0f + 36.0f, 360.0f);
  const float lo = std::min(a, b), hi = std::max(a, b);
  const float angle = spinAndWinWheel->WheelRotation();
  if (!(angle > lo && angle < hi)) return;
  const int32_t sector = HiddenSectorFor(wantedSpinPrize.type, spinPrizesOnWheel, spinAndWinWheel->CurrentIdx());
  if (sector >= 0 && sector < static_cast<int32_t>(spinPrizesOnWheel.size()))
    spinPrizesOnWheel[static_cast<size_t>(sector)] = wantedSpinPrize;
  // The drawn item and the entry in spinPrizesOnWheel change together, so both name the same
  // prize. The new prize is in place before the wheel is told to stop on it.
  spinAndWinWheel->SetupWheelItem(sector, wantedSpinPrize);
  spinAndWinWheel->StopOnItemType(sector);
  haveToOverrideWheelItemResult = false;
}

// Moves kHiddenSectors items in a row out of the way, starting kHiddenSectors past the given one.
// All items go back to their place first, so those hidden by an earlier call return.
void UIWheelPanel::CullWheelItems(int32_t start) {
  if (!spinAndWinWheel) return;
  const auto& items = spinAndWinWheel->GetWheelItems();
  const int32_t n = static_cast<int32_t>(items.size());
  for (const auto& item : items)
    if (item) item->transform()->SetLocalPosition({0, 0, 0});
  if (n == 0) return;
  for (int32_t k = 0; k < kHiddenSectors; ++k) {
    // The remainder is taken twice because it is negative for a negative start. If kHiddenSectors
    // were 3, a start of -5 with 8 items would give -2, and adding 8 makes that 6.
    const auto& item = items[static_cast<size_t>(((start + kHiddenSectors + k) % n + n) % n)];
    if (item) item->transform()->SetLocalPosition({0, -kHiddenOffset, 0});
  }
}

void UIWheelPanel::OnFreeSpinAvailable() {
  // The flip swaps the prizes and resets the wheel, so it must not begin during a spin, a request
  // or the exit.
  if (IsSpinRoutineRunning() || (spinAndWinWheel && spinAndWinWheel->IsRotating()) || spinRequested || exiting) return;
  StartPanelRot(true);
}

// Begins the flip and notes which wheel it leads to. freeSpin keeps its old value until the
// halfway point, because the old wheel is still in view.
void UIWheelPanel::StartPanelRot(bool toFree) {
  panelRotState = PanelRotState::Rotating;
  panelRotToFreeSpin = toFree;
  rotFrames_ = 0;
  rotSecondHalf_ = false;
  if (engine::Animation* flip = panelAnim.get()) flip->Play(kRotFirstHalf);
  Sound("menu_big_panel_close");
}

// Halfway through the flip, edge-on, the other wheel takes the first one's place.
void UIWheelPanel::FinishPanelRot() {
  if (spinAndWinWheel) spinAndWinWheel->Reset();
  // Comes first, as the steps below depend on it: the prizes, the look and the choice of the
  // usable spin button.
  freeSpin = panelRotToFreeSpin;
  SetupWheelItemsConfiguration(freeSpin);
  SetupWheelGfx(freeSpin);
  UnfreezeButtons();
}

void UIWheelPanel::UpdatePanelRot() {
  if (panelRotState != PanelRotState::Rotating) return;
  engine::Animation* flip = panelAnim.get();
  if (flip == nullptr || flip->GetState(kRotFirstHalf) == nullptr || flip->GetState(kRotSecondHalf) == nullptr) {
    // Without both clips there is no edge-on moment to wait for. The wheel is swapped on the
    // second update after the start, and the flip is then over.
    if (++rotFrames_ < 2) return;
    FinishPanelRot();
    panelRotState = PanelRotState::Normal;
    return;
  }
  if (!rotSecondHalf_) {
    if (!Finished(*flip, kRotFirstHalf)) return;
    // The second half starts in the same frame as the swap, so the old wheel does not turn back
    // into view.
    flip->Play(kRotSecondHalf);
    rotSecondHalf_ = true;
    FinishPanelRot();
    return;
  }
  if (!Finished(*flip, kRotSecondHalf)) return;
  rotSecondHalf_ = false;
  panelRotState = PanelRotState::Normal;
}

void UIWheelPanel::UpdateSpinButtons() {
  Show(ShineBtnEffect_Free.get(), IsInteractable(btSpinFree.get()));
  Show(ShineBtnEffect_Gold.get(), IsInteractable(btSpin.get()));
  engine::ui::Button* gold = btSpin.get();
  if (gold == nullptr) return;
  // The share of the remaining way covered in this frame. At 60 frames a second it is about 0.33,
  // so a press towards 0.96 first goes from 1 to about 0.987. From 0.05 seconds a frame the clamp
  // holds it at 1, so a slow frame does not overshoot.
  const float t = std::clamp(20.0f * engine::Time::deltaTime(), 0.0f, 1.0f);
  engine::Transform* goldTransform = gold->transform();
  const engine::Vector3 scale = goldTransform->localScale();
  const engine::Vector3 eased = scale + (spinBtnScale - scale) * t;
  goldTransform->SetLocalScale(eased);
  // Takes the gold button's size and not its own, so the two match when a flip swaps them.
  if (engine::ui::Button* free = btSpinFree.get()) free->transform()->SetLocalScale(eased);
}

void UIWheelPanel::Update() {
  UpdateSpinButtons();
  // Gives up on a spin whose answer is overdue. The rest of the frame is skipped, since the reset
  // has just put the wheel and its flags back to rest.
  if (spinAndWinWheel && spinAndWinWheel->IsRotating() && !spinResponceReceived &&
      PluginsUtils::GetNativeRealtimeSinceStartup() - wheelStartTimer > kSpinTimeoutSeconds) {
    engine::Debug::LogWarning("[UIWheelPanel] no spin result in time; the wheel goes back to rest");
    ResetAfterFailure();
    if (GameManager* controller = GameManager::Instance()) controller->OnNetworkNotReachable();
    return;
  }
  // The pitch follows the wheel: at half its top speed the clip plays at 0.5. The check on the top
  // speed prevents a division by zero.
  if (engine::AudioSource* source = wheelAudioSource.get();
      source != nullptr && spinAndWinWheel && spinAndWinWheel->IsRotating() && spinAndWinWheel->RotMaxVel() > 0)
    source->SetPitch(spinAndWinWheel->RotVel() / spinAndWinWheel->RotMaxVel());
  OverrideHiddenSector();
  WatchAnimations();
  // A flip stands still once the exit has begun, so the wheel is not swapped while the panel
  // leaves.
  if (!exiting) UpdatePanelRot();
  UpdatePrizeEffect(prizeFx, prizeFxTimer);
  UpdatePrizeEffect(prizeStarsFx.get(), prizeStarFxTimer);
}

// Siblings with a higher index are drawn on top, so a panel or popup with a greater index than
// this one lies over the wheel.
bool UIWheelPanel::IsCovered() const {
  const int32_t index = transform()->GetSiblingIndex();
  return index < UIRoot::SiblingIndexPanel() || index < UIRoot::SiblingIndexPopup();
}

// The timer holds the time at which the effect began, and 0 or less means that none is due. With a
// duration of 3 and a start at 12, the effect ends after 15 and the timer goes to -1.
void UIWheelPanel::UpdatePrizeEffect(engine::ParticleSystem* fx, float& timer) {
  if (fx == nullptr || timer <= 0.0f) return;
  if (TimeManager::time() - timer > fx->duration()) {
    if (fx->isPlaying()) fx->Stop();
    timer = -1.0f;
  } else if (IsCovered()) {
    // Cleared as well as stopped, so that particles already in the air do not show through what
    // lies on top. The timer runs on, and the effect plays again if the wheel is uncovered in
    // time.
    fx->Stop();
    fx->Clear();
  } else if (!fx->isPlaying()) {
    fx->Play();
  }
}

// Turns the end of an animation into its consequence. The entry is reported to the page once, as
// the flag goes down with it; the end of the exit reports the mini-game as left and removes the
// panel.
void UIWheelPanel::WatchAnimations() {
  engine::Animator* animator = anim.get();
  if (checkIfEnterFinished && !exiting && UIDynamic::PopupEnterEnded(animator, EnterStateId())) {
    SendToActivePage("OnWheelPanelAppeared");
    checkIfEnterFinished = false;
  }
  if (!exiting || !UIDynamic::PopupExitEnded(animator)) return;
  if (hooks().leftMiniGame) hooks().leftMiniGame(kMiniGameName);
  // Kept as the last step, because the panel is being taken away and nothing here should be
  // touched afterwards.
  UIRoot::RemoveWheelPanel();
}

void UIWheelPanel::OnBackButtonAction() {
  const bool backShown = btBack && btBack->gameObject()->activeInHierarchy();
  const bool prizeShown = prizeFeedbackGo && prizeFeedbackGo->activeInHierarchy();
  // The back key does not interrupt a turning wheel. In that case, and when there is neither a
  // back button nor a prize to act on, it goes to the game's quit handling.
  if ((spinAndWinWheel && spinAndWinWheel->IsRotating()) || (!backShown && !prizeShown)) {
    if (BackButtonManager* back = BackButtonManager::instance()) back->QuitGame();
    return;
  }
  // Does what the visible button would do: go back, collect the prize, or open the bag if the
  // prize is one.
  if (backShown) {
    Signal_OnBackRelease();
  } else if (!bagFound) {
    Signal_OnCollectPrizeRelease();
  } else {
    Signal_OnOpenBagReleaseRelease();
  }
}

void UIWheelPanel::Signal_OnBackRelease() {
  if (!UIRoot::IsInputValid()) return;
  if (CurrencyBarManager* bar = Bar()) bar->SetButtonActiveForBoth(true);
  // Leaving counts as dismissed when the free spin was still on offer; leaving the gold wheel is
  // not reported.
  if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance(); analytics != nullptr && freeSpin)
    analytics->OnSpinAndWinDismissed();
  if (freeSpin && hooks().freeSpinTurnedDown) hooks().freeSpinTurnedDown();
  Interactable(btBack.get(), false);
  Sound("click");
  StopWheelAudio();
  if (previousAppState) {
    if (auto* states = StateManagement::AppStateManager::Get())
      states->ChangeState(previousAppState->MajorState(), previousAppState->MinorState());
    // Emptied so that the next showing records the state it is opened from.
    previousAppState.reset();
  }
  ClosePopupInternal();
}

void UIWheelPanel::ClosePopupInternal() {
  // A second call during the exit must not repeat the sound or the message to the page.
  if (exiting) return;
  Sound("menu_big_panel_close");
  exiting = true;
  // Starts the exit animation. The panel stays until WatchAnimations sees its end, which depends
  // on exiting being set above.
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", false);
  // Tells OnDisable that the page has already heard of the start of the removal.
  startRemoveMsgSent = true;
  SendToActivePage("OnStartRemoveWheelPanel");
  StopWheelAudio();
}

void UIWheelPanel::StopSpinRoutine() {
  if (engine::IsRoutineRunning(spinRoutine)) StopRoutine(spinRoutine);
  spinRoutine = {};
  // Done even if no routine was running, because StartWheel switches the bar's updates off before
  // there is a prize to show.
  if (CurrencyBarManager* bar = Bar()) bar->SetUpdateInterfaceEnabled(true);
}

// Pairs each part with the name under which the template stores it. A member can be renamed
// freely, but a changed string no longer matches the stored data, and the part stays unset.
void UIWheelPanel::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("spinAndWinWheel", spinAndWinWheel);
  visitor.Field("freeWheelLights", freeWheelLights);
  visitor.Field("premiumWheelLights", premiumWheelLights);
  visitor.Field("GlowController_Free", GlowController_Free);
  visitor.Field("GlowController_Gold", GlowController_Gold);
  visitor.Field("btSpin", btSpin);
  visitor.Field("btSpinFree", btSpinFree);
  visitor.Field("btBack", btBack);
  visitor.Field("btInfo", btInfo);
  visitor.Field("OpenBtn", OpenBtn);
  visitor.Field("collectLayer", collectLayer);
  visitor.Field("collectBtn", collectBtn);
  visitor.Field("prizeFeedbackGo", prizeFeedbackGo);
  visitor.Field("spinBadgeGo", spinBadgeGo);
  visitor.Field("footer", footer);
  visitor.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  visitor.Field("WheelBase_Free", WheelBase_Free);
  visitor.Field("WheelBase_Gold", WheelBase_Gold);
  visitor.Field("bottomFeedbackFreeGo", bottomFeedbackFreeGo);
  visitor.Field("bottomFeedbackGo", bottomFeedbackGo);
  visitor.Field("prizeFeedbackIcon", prizeFeedbackIcon);
  visitor.Field("tfTitle", tfTitle);
  visitor.Field("tfTitleGold", tfTitleGold);
  visitor.Field("tfCollect", tfCollect);
  visitor.Field("tfOpenBtn", tfOpenBtn);
  visitor.Field("tfPrizeFeedbackTitle", tfPrizeFeedbackTitle);
  visitor.Field("tfPrizeFeedbackDescr", tfPrizeFeedbackDescr);
  visitor.Field("tfPrizeFeedbackValue", tfPrizeFeedbackValue);
  visitor.Field("tfSpinBadge", tfSpinBadge);
  visitor.Field("tfSpinGoldUp", tfSpinGoldUp);
  visitor.Field("tfSpinGoldDown", tfSpinGoldDown);
  visitor.Field("tfSpinFreeUp", tfSpinFreeUp);
  visitor.Field("tfSpinFreeDown", tfSpinFreeDown);
  visitor.Field("anim", anim);
  visitor.Field("panelAnim", panelAnim);
  visitor.Field("raysPulseAnim", raysPulseAnim);
  visitor.Field("panelStrokePulseAnim", panelStrokePulseAnim);
  visitor.Field("spinBtnReleasedAnim", spinBtnReleasedAnim);
  visitor.Field("ShineBtnEffect_Free", ShineBtnEffect_Free);
  visitor.Field("ShineBtnEffect_Gold", ShineBtnEffect_Gold);
  visitor.Field("arrow", arrow);
  visitor.Field("leftBG", leftBG);
  visitor.Field("rightBG", rightBG);
  visitor.Field("wheelArcInternalGlow", wheelArcInternalGlow);
  visitor.Field("wheelArcInternalGlow2", wheelArcInternalGlow2);
  visitor.Field("prizeGoldFx", prizeGoldFx);
  visitor.Field("prizeCoinsFx", prizeCoinsFx);
  visitor.Field("prizeBagFx", prizeBagFx);
  visitor.Field("prizeStarsFx", prizeStarsFx);
  visitor.Field("tfSpinGoldDisabledUp", tfSpinGoldDisabledUp);
  visitor.Field("tfSpinGoldDisabledDown", tfSpinGoldDisabledDown);
  visitor.Field("tfSpinFreeDisabledUp", tfSpinFreeDisabledUp);
  visitor.Field("tfSpinFreeDisabledDown", tfSpinFreeDisabledDown);
  visitor.Field("tfTitleGlow", tfTitleGlow);
  visitor.Field("tfTitleGoldGlow", tfTitleGoldGlow);
  visitor.Field("tfRibbonFree", tfRibbonFree);
  visitor.Field("tfRibbonGold", tfRibbonGold);
  visitor.Field("WheelParticles_Free", WheelParticles_Free);
  visitor.Field("WheelParticles_Gold", WheelParticles_Gold);
  visitor.Field("goldAdditionalGlow", goldAdditionalGlow);
  visitor.Field("BgMain", BgMain);
  visitor.Field("bg", bg);
  visitor.Field("bgStroke", bgStroke);
  visitor.Field("wheelArc", wheelArc);
  visitor.Field("wheelArc2", wheelArc2);
  visitor.Field("wheelArcGlow", wheelArcGlow);
  visitor.Field("wheelArcGlow2", wheelArcGlow2);
  visitor.Field("buttonReleasedEffectGlow", buttonReleasedEffectGlow);
  visitor.Field("raysImages", raysImages);
  visitor.Field("arcLightImages", arcLightImages);
  visitor.Field("feedbackPrizeRays", feedbackPrizeRays);
  // The colours come in pairs for the free and the gold look; PaintLook picks one of each pair, so
  // a new colour needs both.
  visitor.Field("backGroundColorFree", backGroundColorFree);
  visitor.Field("backGroundColorGold", backGroundColorGold);
  visitor.Field("bgColorFree", bgColorFree);
  visitor.Field("bgColor", bgColor);
  visitor.Field("bgStrokeColorFree", bgStrokeColorFree);
  visitor.Field("bgStrokeColor", bgStrokeColor);
  visitor.Field("wheelArcColorFree", wheelArcColorFree);
  visitor.Field("wheelArcColor", wheelArcColor);
  visitor.Field("wheelArcGlowColorFree", wheelArcGlowColorFree);
  visitor.Field("wheelArcGlowColor", wheelArcGlowColor);
  visitor.Field("bgRaysColorFree", bgRaysColorFree);
  visitor.Field("bgRaysColor", bgRaysColor);
  visitor.Field("arcLightsColorFree", arcLightsColorFree);
  visitor.Field("arcLightsColor", arcLightsColor);
  visitor.Field("feedbackPrizeRaysColorFree", feedbackPrizeRaysColorFree);
  visitor.Field("feedbackPrizeRaysColor", feedbackPrizeRaysColor);
  visitor.Field("wheelAudioClip", wheelAudioClip);
  visitor.Field("collectFxTemplate", collectFxTemplate);
  visitor.Field("collectFxPlaceholder", collectFxPlaceholder);
}

// Lets buttons and the shell reach these methods by name. A handler missing from the table is not
// found by its message, even though the method exists. The table is built once and shared by all
// panels.
const engine::MessageTable& UIWheelPanel::Messages() const {
  static const engine::MessageTable table(
      {engine::Message("Signal_OnSpinRelease", &UIWheelPanel::Signal_OnSpinRelease),
       engine::Message("Signal_OnBackRelease", &UIWheelPanel::Signal_OnBackRelease),
       engine::Message("Signal_OnInfoRelease", &UIWheelPanel::Signal_OnInfoRelease),
       engine::Message("Signal_OnCollectPrizeRelease", &UIWheelPanel::Signal_OnCollectPrizeRelease),
       engine::Message("Signal_OnOpenBagReleaseRelease", &UIWheelPanel::Signal_OnOpenBagReleaseRelease),
       engine::Message("Signal_OnFacebookShareRelease", &UIWheelPanel::Signal_OnFacebookShareRelease),
       engine::Message("OnBackButtonAction", &UIWheelPanel::OnBackButtonAction),
       engine::Message("OnForcedRemove", &UIWheelPanel::OnForcedRemove),
       engine::Message("UpdateInterface", &UIWheelPanel::UpdateInterface),
       engine::Message("OnFreeSpinAvailable", &UIWheelPanel::OnFreeSpinAvailable)});
  return table;
}

ENGINE_REGISTER_TYPE(UIWheelPanel, UIScenePanel);
