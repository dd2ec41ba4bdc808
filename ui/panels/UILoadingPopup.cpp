/*
 * Switches a popup between a loading look and an error look by turning its title, description,
 * icon, error group and close button on and off. The popup watch calls back on a show and puts the
 * loading look up, which also clears an error left from earlier use. The close button and the back
 * button end in one handler, which leaves through an installed hook or, without one, changes the
 * page itself.
 */
#include "ui/panels/UILoadingPopup.h"

#include "core/TimeManager.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"

namespace {

// The hook is static and would outlive an engine reset together with whatever it captured, so it
// is emptied there. The comma expression only gives the registration a value to initialize a
// constant with.
const bool kHooksReset = (engine::OnEngineReset([] { UILoadingPopup::leaveGameQueue = {}; }), true);

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

}  // namespace

void UILoadingPopup::Awake() {
  // The first show was announced before this component woke.
  popupWatch_.Follow(gameObject(), [this](UIPopup* shown) { OnShow(shown); });
}

void UILoadingPopup::OnDestroy() {
  // The watch's callback holds a pointer to this component, so it is let go before the component
  // is.
  popupWatch_.Release();
}

void UILoadingPopup::OnShow(UIPopup* /*popup*/) {
  // A fixed text, not localized.
  if (tfLoadingTitle) tfLoadingTitle->SetText("LOADING...");
  SetLoadingTitleVisibility(true);
  if (tfLoadingDescription) tfLoadingDescription->gameObject()->SetActive(true);
  SetActive(errorGroup, false);
  SetActive(closeButton, true);
}

void UILoadingPopup::SetLoadingTitleVisibility(bool visible) {
  if (tfLoadingTitle) tfLoadingTitle->gameObject()->SetActive(visible);
  SetActive(loadingIcon, visible);
}

void UILoadingPopup::SetLoadingDescritpionText(const std::string& text) {
  if (tfLoadingDescription) tfLoadingDescription->SetText(text);
}

// Only the title may stay beside an error. The close button goes too, but the back button's
// handler does not depend on it.
void UILoadingPopup::SetErrorText(const std::string& text, engine::Color textColor, bool loadingVisible) {
  if (tfErrorText) {
    tfErrorText->SetColor(textColor);
    tfErrorText->SetText(text);
  }
  if (tfLoadingTitle) tfLoadingTitle->gameObject()->SetActive(loadingVisible);
  if (tfLoadingDescription) tfLoadingDescription->gameObject()->SetActive(false);
  SetActive(errorGroup, true);
  SetActive(loadingIcon, false);
  SetActive(closeButton, false);
}

void UILoadingPopup::Signal_BtCloseConnectionRelease() {
  SetActive(closeButton, false);
  // The hook pops the popup itself; popping here as well would take a second one off the stack.
  if (leaveGameQueue) {
    leaveGameQueue("MainPage", false);
  } else if (UIManager* pages = UIManager::Instance()) {
    pages->PopPopup();
    UIManager::GoToPage("MainPage");
  }
  // Asked for again because the page may have changed by now: the page that is active after the
  // move gets the message.
  if (UIManager* pages = UIManager::Instance()) {
    if (UIPage* page = pages->ActivePage()) {
      page->gameObject()->SendMessage("OnLoadingPopupClose", engine::SendMessageOptions::DontRequireReceiver);
    }
  }
}

void UILoadingPopup::Update() {
  if (!loadingIcon || !loadingIcon->activeInHierarchy()) return;
  // At 150 degrees a second, a frame of 0.02 s adds 3 degrees.
  zRotation_ += TimeManager::deltaTime() * 150.0f;
  loadingIcon->transform()->SetLocalEulerAngles({0.0f, 0.0f, -zRotation_});
}

void UILoadingPopup::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("tfLoadingTitle", tfLoadingTitle);
  visitor.Field("tfLoadingDescription", tfLoadingDescription);
  visitor.Field("tfErrorText", tfErrorText);
  visitor.Field("errorGroup", errorGroup);
  visitor.Field("loadingIcon", loadingIcon);
  visitor.Field("closeButton", closeButton);
}

const engine::MessageTable& UILoadingPopup::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_BtCloseConnectionRelease", &UILoadingPopup::Signal_BtCloseConnectionRelease),
       engine::Message("OnBackButtonAction", &UILoadingPopup::OnBackButtonAction)});
  return table;
}

ENGINE_REGISTER_TYPE(UILoadingPopup, engine::Component);
