/*
 * Runs the event page from its UIPage's enter and exit events: entering picks the shown event,
 * takes a hold on its art, subscribes to its state, fills the texts and builds the progress panel,
 * and leaving gives the hold and the subscriptions back. The art may arrive after the page has
 * opened, so painting is a separate step that can run later. While the page is shown, a state
 * update either animates the panel or, once the run is over, leaves for the main page. A play
 * press starts a match only when the event's stadiums are at hand.
 */
#include "events/panels/UISpecialEventProgressPage.h"
#include "events/panels/UISpecialEventProgressPanelVip.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "config/ConfigurationManager.h"
#include "config/records/SpecialEventDescription.h"
#include "controller/GameManager.h"
#include "core/state/AppStateManager.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/art/SpecialEventDataSO.h"
#include "events/panels/SpecialEventViewParts.h"
#include "events/panels/UISpecialEventProgressPanel.h"
#include "persistence/LocalizationManager.h"
#include "persistence/LocalizedText.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "presentation/stage/StagesDownloadManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"
#include "ui/widgets/CountdownShower.h"

ENGINE_REGISTER_TYPE(UISpecialEventProgressPage, UIScenePanel);

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char above 127 can be.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

void StandardBackground() {
  if (UIBackgroundController* background = UIBackgroundController::Instance()) background->SetStandardMaterial();
}

}  // namespace

void UISpecialEventProgressPage::Fields(engine::FieldVisitor& v) {
  UIScenePanel::Fields(v);
  v.Field("anim", anim);
  v.Field("eventName", eventName);
  v.Field("desc", desc);
  v.Field("endLabel", endLabel);
  v.Field("chooseLabel", chooseLabel);
  v.Field("endIfNLosses", endIfNLosses);
  v.Field("endTimer", endTimer);
  v.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  v.Field("progressPanelContainer", progressPanelContainer);
  v.Field("logoBgs", logoBgs);
  v.Field("logo", logo);
  v.Field("uiParticlePlaceHolder", uiParticlePlaceHolder);
  v.Field("loadingOverlayShootingRace", loadingOverlayShootingRace);
  v.Field("loadingOverlayFreeKicks", loadingOverlayFreeKicks);
}

const engine::MessageTable& UISpecialEventProgressPage::Messages() const {
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {engine::Message("Signal_OnBackRelease", &UISpecialEventProgressPage::Signal_OnBackRelease),
       engine::Message("Signal_OnInfoRelease", &UISpecialEventProgressPage::Signal_OnInfoRelease),
       engine::Message("Signal_OnPlayRelease", &UISpecialEventProgressPage::Signal_OnPlayRelease),
       engine::Message("OnPopupClosed", &UISpecialEventProgressPage::OnPopupClosed)});
  return table;
}

void UISpecialEventProgressPage::Awake() {
  page_ = GetComponent<UIPage>();
  if (UIPage* page = page_.get()) {
    // The lambdas hold a bare this, so the tokens are kept for OnDestroy, which has to unsubscribe
    // before the object goes.
    enterToken_ = page->onEnter.Subscribe([this](UIPage* entered) { Signal_OnShow(entered); });
    exitToken_ = page->onExit.Subscribe([this](UIPage* left) { Signal_OnHide(left); });
  }
}

// Repeats the releases of Signal_OnHide, because a page can be destroyed while it is still shown.
// After a normal hide the second Unsubscribe finds registered false and does nothing.
void UISpecialEventProgressPage::OnDestroy() {
  art_.Release();
  if (UIPage* page = page_.get()) {
    page->onEnter.Unsubscribe(enterToken_);
    page->onExit.Unsubscribe(exitToken_);
  }
  Unsubscribe();
  UnsubscribeVip();
}

void UISpecialEventProgressPage::RegisterEventUpdates() {
  // The flag stops a second subscription, which would overwrite the first token and leave its
  // callback with no way to be removed.
  if (registered || activeEvent == nullptr) return;
  updateToken_ = activeEvent->OnEventStateUpdated.Subscribe([this](ActiveEventState* s) { OnEventUpdate(s); });
  registered = true;
}

void UISpecialEventProgressPage::Unsubscribe() {
  // The token belongs to the event that was subscribed to, so this must run before activeEvent is
  // pointed at another one.
  if (registered && activeEvent != nullptr) activeEvent->OnEventStateUpdated.Unsubscribe(updateToken_);
  registered = false;
}

void UISpecialEventProgressPage::DestroyEffect() {
  if (engine::GameObject* effect = uiParticleEffect.get()) engine::Destroy(effect);
  uiParticleEffect.Reset();
}

// Opens the page in an order that matters: the old event's subscription goes first, then
// activeEvent is replaced, and then come the art, texts and panel that read it. The steps up to
// the entrance animation run even when there is no event to show.
void UISpecialEventProgressPage::Signal_OnShow(UIPage* /*page*/) {
  OnShow();
  if (UIManager* pages = UIManager::Instance()) {
    UIPopup* front = pages->FrontPopup();
    if (front != nullptr && front->gameObject()->name() == "SpecialEventEnterPopup") pages->PopPopup();
  }
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true)) {
    states->ChangeState(StateManagement::State::SpecialEventProgressPage, std::string());
  }
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const std::shared_ptr<ActiveEventState> active = event_view::ShownEvent();
  // Pointers are compared, not ids: the same event object keeps its stadium list and painted look,
  // while a new object starts over even if its id is the same.
  if (active != activeEvent) {
    Unsubscribe();
    so.reset();
    setupedUi = false;
    possibleStages_.clear();
  }
  SubscribeVip();
  if (engine::Animator* a = anim.get()) {
    if (AnimateEntrance) {
      a->Play("Starting", 0, 0.0f);
      if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySoundDelayed("menu_big_panel_close", 0.2f);
    } else {
      a->Play("Idle", 0, 0.0f);
    }
  }
  activeEvent = active;
  if (activeEvent == nullptr || activeEvent->thisEvent == nullptr) return;  // the next frame leaves for the main page
  // A null result means that the page opens unpainted; OnArtArrived then finishes the work when
  // the data comes.
  so = art_.Hold(activeEvent->thisEventId,
                 [this](std::shared_ptr<SpecialEventDataSO> data) { OnArtArrived(std::move(data)); });
  if (UIBackgroundController* background = UIBackgroundController::Instance(); background && background->logoCanvasGroup) {
    background->logoCanvasGroup->gameObject()->SetActive(false);
  }
  RegisterEventUpdates();
  ShowEventEffect();
  const SpecialEventDescription& description = *activeEvent->thisEvent;
  if (eventName) eventName->SetLocalizationId(description.nameId.value_or(""), true, true);
  if (desc) desc->SetLocalizationId("special_event_defeat_opponents_new", true, true);
  if (chooseLabel) chooseLabel->SetLocalizationId("special_event_choose_next_match", true, true);
  if (endIfNLosses) {
    endIfNLosses->SetLocalizationId("special_event_end_losses_new", "$", std::to_string(description.numberOfLifes),
                                    false);
  }
  RefreshEndLine();
  SetupPanel();
  if (!setupedUi) SetupUi();
  // The cup information opens by itself once per user, whether or not it could.
  if (UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get()) {
    // Goes through the button's own handler, so the input checks there apply and can refuse the
    // automatic opening.
    if (prefs->GetSpecialEventAutoOpenPopup()) Signal_OnInfoRelease();
    prefs->SetSpecialEventAutoOpenPopup();
  }
  if (CurrencyBarManager* bars = CurrencyBarManager::Instance()) {
    bars->ShowCurrencyBar(currencyBarPlaceholder ? currencyBarPlaceholder->transform() : nullptr, false)
        ->SetButtonActiveForBoth(false)
        ->SetUpdateInterfaceEnabled(true);
    if (UICurrencyBar* bar = bars->currencyBar.get()) bar->UpdateCurrencyBar();
  }
  // A match flow that cleared the flag gets the idle pose for one showing, and the next showing
  // plays the entrance again. A showing without an event returns earlier and leaves the flag as it
  // was.
  AnimateEntrance = true;
  // Must stay after the loss-limit text is set, because a pass holder's line replaces it in the
  // same label.
  if (events->SpecialEventCanBeVip(activeEvent->thisEventId) && events->HasVipPass(activeEvent->thisEventId)) {
    if (UIBackgroundController* background = UIBackgroundController::Instance()) background->SetVipTournamentMaterial();
    if (endIfNLosses) endIfNLosses->SetLocalizationId("you_are_vip", true, true);
  }
}

void UISpecialEventProgressPage::ShowEventEffect() {
  event_view::Show(event_view::MakeEventEffect(uiParticleEffect, so.get(), uiParticlePlaceHolder.get()), true);
}

// Completes an opening that had no art yet. The panel is not touched here, since it has its own
// hold and callback for the same art.
void UISpecialEventProgressPage::OnArtArrived(std::shared_ptr<SpecialEventDataSO> data) {
  so = std::move(data);
  ShowEventEffect();
  SetupUi();
}

// The panel: kept and set up again while its template stays the same.
void UISpecialEventProgressPage::SetupPanel() {
  const auto original = engine::Template::Load(UISpecialEventProgressPanel::TemplateForActiveEvent());
  const std::string name = original != nullptr ? original->data().value("name", std::string()) : std::string();
  // SetName below gives each made panel its template's name, and this test relies on that to see
  // whether the panel in place came from the current template. When no template loads, the name is
  // empty and an existing panel is removed.
  if (UISpecialEventProgressPanel* panel = specialEventProgressPanel.get(); panel && panel->gameObject()->name() != name) {
    engine::Destroy(panel->gameObject());
    specialEventProgressPanel.Reset();
  }
  if (!specialEventProgressPanel && progressPanelContainer && original != nullptr) {
    if (engine::GameObject* made = engine::Instantiate(original, progressPanelContainer->gameObject())) {
      made->SetName(name);
      specialEventProgressPanel = made->GetComponent<UISpecialEventProgressPanel>();
    }
  }
  if (UISpecialEventProgressPanel* panel = specialEventProgressPanel.get()) {
    panel->ClearUIItems();
    if (auto* rect = panel->gameObject()->GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    // The first argument selects the event's current progress instead of the previous one, so
    // stages already won show as won at once.
    panel->Setup(false, true);
  }
}

void UISpecialEventProgressPage::SetupUi() {
  // Without the art the page keeps the template's look until the art arrives.
  if (so == nullptr) return;
  for (const auto& image : logoBgs) {
    if (image) image->SetColor(so->LogoBgColor);
  }
  event_view::PaintArt(*so, logo.get(), {eventName.get(), chooseLabel.get(), desc.get(), endLabel.get()},
                       {eventName.get(), chooseLabel.get()}, endTimer.get());
  // Lets a reopening for the same event skip the painting. OnArtArrived calls SetupUi without
  // looking at this flag and so paints again.
  setupedUi = true;
}

void UISpecialEventProgressPage::RefreshEndLine() {
  if (activeEvent != nullptr) event_view::ShowEndLine(*activeEvent, endLabel.get(), endTimer.get());
}

// Leaves only when an event is still active but this page's run is over: not playing, no progress,
// or no lives left. With one life left the panel animates to the new state; with zero the page
// goes back. When no event is active at all, Update does the leaving.
void UISpecialEventProgressPage::OnEventUpdate(ActiveEventState* /*state*/) {
  RefreshEndLine();
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const bool visible = events != nullptr && events->GetActiveEvent(false) != nullptr;
  const bool alive = activeEvent != nullptr && activeEvent->isPlaying && activeEvent->currentProgress &&
                     activeEvent->currentProgress->lifesRemaining != 0;
  if (!visible || alive) {
    if (UISpecialEventProgressPanel* panel = specialEventProgressPanel.get()) {
      if (activeEvent != nullptr && activeEvent->currentProgress) {
        panel->AnimateProgressToState(*activeEvent->currentProgress, 0.0f);
      }
    }
    return;
  }
  Signal_OnBackRelease();
}

void UISpecialEventProgressPage::Update() {
  if (!gameObject()->activeInHierarchy()) return;
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  // Asked again each frame until it works, because Signal_OnBackRelease refuses while input is
  // blocked or another page is in front.
  if (events == nullptr || events->GetActiveEvent(false) == nullptr) Signal_OnBackRelease();
  // The flag starts true and a failed stadium check clears it, so stadiums are looked up here only
  // after such a failure. Both overlays are taken off because the page does not record which
  // button was pressed.
  if (!isStageBundleReady && IsStageBundleDownloaded(false)) {
    ShowLoadingSpinner(false, true);
    ShowLoadingSpinner(false, false);
  }
}

// Keeps activeEvent, the stadium list and the panel, so that the next showing can compare the
// events and use the rest again.
void UISpecialEventProgressPage::Signal_OnHide() {
  art_.Release();
  OnHide();
  UnsubscribeVip();
  Unsubscribe();
  DestroyEffect();
  StandardBackground();
}

void UISpecialEventProgressPage::Signal_OnInfoRelease() {
  // A successful IsInputValid takes the frame's input, so a second handler in the same frame is
  // refused.
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  event_view::Sound("click");
  if (UIManager* pages = UIManager::Instance(); pages != nullptr && pages->GetPopup(kCupInfoPopup) != nullptr) {
    pages->PushPopup(kCupInfoPopup);
  }
}

void UISpecialEventProgressPage::OnPopupClosed() { event_view::Show(uiParticleEffect.get(), true); }

// Brings an open page to the state that Signal_OnShow gives a pass holder, but with animations
// instead of a plain switch.
void UISpecialEventProgressPage::OnVipPassBought() {
  if (UIManager* pages = UIManager::Instance(); pages != nullptr && pages->GetPopup(kCupInfoPopup) != nullptr) {
    pages->RemovePopupFromStack(kCupInfoPopup);
  }
  if (UIBackgroundController* background = UIBackgroundController::Instance()) {
    background->TriggerVipTournamentAnimation();
  }
  if (endIfNLosses) endIfNLosses->SetLocalizationId("you_are_vip", true, true);
  // The cast gives null for a missing panel and for a panel of another kind, and both then skip
  // the animation.
  if (auto* vip = dynamic_cast<UISpecialEventProgressPanelVip*>(specialEventProgressPanel.get())) vip->TriggerVipAnimation();
}

void UISpecialEventProgressPage::Signal_OnPlayRelease(bool shootingRace) {
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid()) return;
  // The check is forced because the flag starts out true, before any stadium has been looked up.
  if (!IsStageBundleDownloaded(true)) {
    // The frame check takes the overlay off once the stadiums are there.
    ShowLoadingSpinner(true, shootingRace);
    return;
  }
  event_view::Sound("click");
  if (GameManager* game = GameManager::Instance()) game->StartSpecialEventGame(shootingRace);
  DestroyEffect();
}

// Also reached from Update and OnEventUpdate, so the input checks hold for automatic leaving as
// well as for a tap.
void UISpecialEventProgressPage::Signal_OnBackRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  // Each event kind has its own progress page; only the one in front leaves.
  const std::string own = page_ ? page_->gameObject()->name() : std::string("SpecialEventProgressPage");
  if (UIManager::ActivePageName() != own) return;
  DestroyEffect();
  event_view::Sound("click");
  UIManager::GoToPage("MainPage");
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("MainPage", false);
  StandardBackground();
}

// A single missing stadium is enough for false, while an event without rows counts as ready. With
// Stage_02 built in and Stage_99 neither cached nor built in, the first passes, the second ends
// the loop, and the cleared flag makes Update keep looking.
bool UISpecialEventProgressPage::IsStageBundleDownloaded(bool forceCheck) {
  if (!forceCheck && isStageBundleReady) return true;
  const EventCustomVisualHandler* visuals = EventCustomVisualHandler::Get();
  const StagesDownloadManager* stages = StagesDownloadManager::Get();
  const std::vector<std::string>& built = ScenesInBuild();
  for (const std::string& name : PossibleStages()) {
    // ScenesInBuild lowers its names too; without the same case on both sides a built-in scene
    // would not be found. With no visuals handler the scene's own name serves as the bundle name.
    const std::string bundle = Lower(visuals != nullptr ? visuals->GetSceneBundleName(name) : name);
    const bool cached = stages != nullptr && stages->IsBundleInCache(bundle);
    if (!cached && std::find(built.begin(), built.end(), bundle) == built.end()) {
      isStageBundleReady = false;
      return false;
    }
  }
  isStageBundleReady = true;
  return true;
}

void UISpecialEventProgressPage::ShowLoadingSpinner(bool value, bool isShootingRace) {
  event_view::Show((isShootingRace ? loadingOverlayShootingRace : loadingOverlayFreeKicks).get(), value);
}

const std::vector<std::string>& UISpecialEventProgressPage::PossibleStages() {
  // An empty list is not remembered, so an event without rows is looked up at each call. A filled
  // one stays until Signal_OnShow sees another event object.
  if (!possibleStages_.empty()) return possibleStages_;
  const ConfigurationManager* config = ConfigurationManager::Get();
  if (config == nullptr || activeEvent == nullptr) return possibleStages_;
  if (const auto rows = config->GetStadiumScenesChance(activeEvent->thisEventId)) {
    // The chance is ignored: a scene listed with chance 0 still has to be present before play can
    // start.
    for (const auto& [scene, chance] : *rows) possibleStages_.push_back(scene);
  }
  return possibleStages_;
}

const std::vector<std::string>& UISpecialEventProgressPage::ScenesInBuild() {
  if (!scenesInBuild_.empty()) return scenesInBuild_;
  const int32_t count = engine::SceneManager::sceneCountInBuildSettings();
  for (int32_t i = 0; i < count; ++i) {
    // The stem drops folders and extension, so "Scenes/Stage_02.unity" would be stored as
    // "stage_02".
    scenesInBuild_.push_back(Lower(std::filesystem::path(engine::SceneManager::SceneNameByBuildIndex(i)).stem().string()));
  }
  return scenesInBuild_;
}
