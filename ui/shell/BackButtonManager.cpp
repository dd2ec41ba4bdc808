/*
 * Keeps the one back-key manager and, each frame, matches the game's inputs to the application's
 * focus before it looks at the key. QuitGame opens a native alert whose click comes back to
 * onExitPopupClicked, which quits on yes. The shared reference is set in Awake, dropped in
 * OnDestroy and cleared on an engine reset.
 */
#include "ui/shell/BackButtonManager.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"
#include "platform/NativeAlert.h"
#include "services/PluginsUtils.h"

namespace {

engine::Ref<BackButtonManager>& Shared() {
  static engine::Ref<BackButtonManager> shared;
  // The comma expression registers the reset handler once, when this static is first initialised.
  static const bool registered = (engine::OnEngineReset([] {
                                    shared.Reset();
                                    platform::NativeAlert::Reset();
                                  }),
                                  true);
  (void)registered;
  return shared;
}

}  // namespace

BackButtonManager* BackButtonManager::instance() { return Shared().get(); }

void BackButtonManager::Awake() {
  // One per application: the interface loaded again brings a copy that goes.
  if (BackButtonManager* existing = Shared().get(); existing != nullptr && existing != this) {
    engine::Destroy(gameObject());
    return;
  }
  Shared() = this;
  // Only a root object is marked to survive scene loads; a child lives as long as its parent.
  if (gameObject()->transform()->parent() == nullptr) engine::SceneManager::DontDestroyOnLoad(gameObject());
  hasFocus_ = PluginsUtils::AndroidHasFocus();
}

void BackButtonManager::OnDestroy() {
  // A copy that Awake turned away must not clear the reference to the manager that stays.
  if (Shared().get() == this) Shared().Reset();
}

void BackButtonManager::Update() {
  if (!ShouldSkipUpdate()) return;
  const bool focused = PluginsUtils::AndroidHasFocus();
  if (focused != hasFocus_) {
    hasFocus_ = focused;
    SetInputDisabled(!focused);
  }
  // Repeated every frame without focus, so inputs that something else switches on in the meantime
  // go off again.
  if (!hasFocus_) SetInputDisabled(true);
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !InputAreDisabled()) HandleBackKeyPressed();
}

void BackButtonManager::QuitGame() {
  platform::NativeAlert::Alert alert;
  alert.message = GetQuitConfirmText();
  alert.cancelButton = GetQuitNoText();
  alert.otherButtons = {GetQuitYesText()};
  engine::Ref<BackButtonManager> self(this);
  platform::NativeAlert::Show(std::move(alert), [self](const std::string& clicked) {
    if (BackButtonManager* manager = self.get()) manager->onExitPopupClicked(clicked);
  });
}

void BackButtonManager::onExitPopupClicked(const std::string& clickedButton) {
  // The click is told apart by the button's text, so the yes and no texts have to differ.
  if (clickedButton != GetQuitYesText()) return;
  OnQuitChosen();
  engine::Application::Quit();
}

ENGINE_REGISTER_TYPE(BackButtonManager, engine::Component);
