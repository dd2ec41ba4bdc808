/*
 * Shows the localized text for a stored key on the Text component of the same object. While
 * enabled it can also listen to the localization manager, and each language change looks the same
 * key up again. Enabling, reloading, setting a value and a language change all end in
 * LocalizeText.
 */
#include "presentation/effects/SimpleTextLabelComponent.h"

#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "persistence/LocalizationManager.h"

ENGINE_REGISTER_TYPE(SimpleTextLabelComponent, engine::Component);

SimpleTextLabelComponent::Hooks& SimpleTextLabelComponent::hooks() {
  static Hooks hooks;
  // The static initializer runs once, so the reset callback is registered a single time however
  // often hooks() is called.
  static const bool reset = (engine::OnEngineReset([] { hooks = Hooks{}; }), true);
  (void)reset;
  return hooks;
}

void SimpleTextLabelComponent::Awake() { label_ = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>()); }

void SimpleTextLabelComponent::SetStringValues(const std::string& value) {
  str = value;
  LocalizeText();
}

void SimpleTextLabelComponent::LocalizeText() {
  const LocalizationManager* localization = LocalizationManager::Instance();
  // The key stays in str, so a later enable, reload or language change can still show it.
  if (localization == nullptr || !label_) return;
  label_->SetText(localization->GetLocaleString(str));
}

void SimpleTextLabelComponent::OnEnable() {
  if (hooks().gameControllerPresent && hooks().gameControllerPresent()) {
    if (LocalizationManager* localization = LocalizationManager::Instance()) {
      subscribedTo_ = engine::Ref<LocalizationManager>(localization);
      // The handler captures this, so the subscription must be ended before the label goes away;
      // OnDisable does that.
      token_ = localization->OnLanguageChanged.Subscribe(
          [this](LocalizationManager*, const LocalizationManager::OnLanguageChangedEventArgs&) { LocalizeText(); });
    }
  }
  LocalizeText();
}

void SimpleTextLabelComponent::OnDisable() { Unsubscribe(); }

void SimpleTextLabelComponent::Unsubscribe() {
  // The token belongs to the manager that issued it, so the remembered one is used and not the
  // current Instance(). With no subscription the reference is empty and nothing is called.
  if (LocalizationManager* localization = subscribedTo_.get()) localization->OnLanguageChanged.Unsubscribe(token_);
  subscribedTo_.Reset();
  token_ = 0;
}

void SimpleTextLabelComponent::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("str", str);
}
