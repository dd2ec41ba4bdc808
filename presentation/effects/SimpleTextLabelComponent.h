#pragma once
// A label that shows the player's text for a language key and follows
// language changes; promotion displays reload it as one of their parts.

#include <functional>
#include <string>

#include "core/Hook.h"
#include "core/quillon/IReloadableComponent.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

class LocalizationManager;

class SimpleTextLabelComponent : public engine::MonoBehaviour, public Quillon::PromoSystem::IReloadableComponent {
 public:
  struct Hooks {
    FK_HOOKS_OF("SimpleTextLabelComponent::Hooks", Quillon::Core::Area::kCore);
    // The game controller is up: only then does a label follow language changes.
    FK_HOOK(gameControllerPresent, bool());
  };
  static Hooks& hooks();

  std::string str;

  // Keeps the key without showing it.
  void SetText(const std::string& value) { str = value; }
  // Keeps the key and shows its text.
  void SetStringValues(const std::string& value);
  void LocalizeText();

  void ReloadComponent() override { LocalizeText(); }
  bool IsReady() const override { return true; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void Unsubscribe();

  engine::Ref<engine::ui::Text> label_;
  engine::Ref<LocalizationManager> subscribedTo_;
  engine::EventToken token_ = 0;
};
