#include "events/panels/UISpecialEventProgressPage.h"

#include <string>

#include "config/records/SpecialEventDescription.h"
#include "controller/GameManager.h"
#include "core/state/AppStateManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/panels/UISpecialEventProgressPanel.h"
#include "persistence/LocalizedText.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/widgets/CountdownShower.h"

ENGINE_REGISTER_TYPE(UISpecialEventProgressPage, UIScenePanel);

namespace {

void ShowObject(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

void UISpecialEventProgressPage::Fields(engine::FieldVisitor& v) {
  UIScenePanel::Fields(v);
  v.Field("eventName", eventName);
  v.Field("desc", desc);
  v.Field("endLabel", endLabel);
  v.Field("chooseLabel", chooseLabel);
  v.Field("endIfNLosses", endIfNLosses);
  v.Field("endTimer", endTimer);
  v.Field("progressPanelContainer", progressPanelContainer);
}

const engine::MessageTable& UISpecialEventProgressPage::Messages() const {
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {engine::Message("Signal_OnBackRelease", &UISpecialEventProgressPage::Signal_OnBackRelease)});
  return table;
}

void UISpecialEventProgressPage::Awake() {
  page_ = GetComponent<UIPage>();
  if (UIPage* page = page_.get()) {
    enterToken_ = page->onEnter.Subscribe([this](UIPage* entered) { Signal_OnShow(entered); });
    exitToken_ = page->onExit.Subscribe([this](UIPage* left) { Signal_OnHide(left); });
  }
}

void UISpecialEventProgressPage::OnDestroy() {
  if (UIPage* page = page_.get()) {
    page->onEnter.Unsubscribe(enterToken_);
    page->onExit.Unsubscribe(exitToken_);
  }
  Unsubscribe();
}

void UISpecialEventProgressPage::Unsubscribe() {
  if (registered && activeEvent != nullptr) activeEvent->OnEventStateUpdated.Unsubscribe(updateToken_);
  registered = false;
}

void UISpecialEventProgressPage::Signal_OnShow(UIPage* /*page*/) {
  OnShow();
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true)) {
    states->ChangeState(StateManagement::State::SpecialEventProgressPage, std::string());
  }
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const std::shared_ptr<ActiveEventState> active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  if (active != activeEvent) {
    Unsubscribe();
    so.reset();
  }
  activeEvent = active;
  if (activeEvent == nullptr || activeEvent->thisEvent == nullptr) {
    UIRoot::SetInputsEnabled(true);
    return;  // the next frame leaves for the main page
  }
  if (const auto art = events->GetEventRamData(activeEvent->thisEventId, nullptr)) so = art->data;
  if (!registered) {
    updateToken_ = activeEvent->OnEventStateUpdated.Subscribe([this](ActiveEventState* s) { OnEventUpdate(s); });
    registered = true;
  }
  const SpecialEventDescription& description = *activeEvent->thisEvent;
  if (eventName) eventName->SetLocalizationId(description.nameId.value_or(""), true, true);
  if (desc) desc->SetLocalizationId("special_event_defeat_opponents_new", true, true);
  if (chooseLabel) chooseLabel->SetLocalizationId("special_event_choose_next_match", true, true);
  if (endIfNLosses) {
    endIfNLosses->SetLocalizationId("special_event_end_losses_new", "$", std::to_string(description.numberOfLifes),
                                    false);
  }
  RefreshEndLine();
  // The panel: kept and set up again while its template stays the same.
  if (!specialEventProgressPanel && progressPanelContainer) {
    if (const auto original = engine::Template::Load(UISpecialEventProgressPanel::kTemplateName)) {
      if (engine::GameObject* made = engine::Instantiate(original, progressPanelContainer->gameObject())) {
        specialEventProgressPanel = made->GetComponent<UISpecialEventProgressPanel>();
      }
    }
  }
  if (UISpecialEventProgressPanel* panel = specialEventProgressPanel.get()) {
    panel->ClearUIItems();
    if (auto* rect = panel->gameObject()->GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    panel->Setup(false, true);
  }
  AnimateEntrance = true;
  UIRoot::SetInputsEnabled(true);
}

void UISpecialEventProgressPage::RefreshEndLine() {
  if (activeEvent == nullptr) return;
  if (activeEvent->IsInLastChanceState()) {
    if (endLabel) endLabel->SetLocalizationId("pom_lastchance", true, true);
    if (endTimer) ShowObject(endTimer->gameObject(), false);
    return;
  }
  if (endLabel) endLabel->SetLocalizationId("special_event_ends_in", true, true);
  if (endTimer) {
    endTimer->SetRemainigTime(activeEvent->secsToUIEnd, "");
    ShowObject(endTimer->gameObject(), true);
  }
}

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
  if (events == nullptr || events->GetActiveEvent(false) == nullptr) Signal_OnBackRelease();
}

void UISpecialEventProgressPage::Signal_OnHide() {
  OnHide();
  Unsubscribe();
}

void UISpecialEventProgressPage::Signal_OnBackRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  if (UIManager::ActivePageName() != "SpecialEventProgressPage") return;
  UIManager::GoToPage("MainPage");
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("MainPage", false);
}
