/*
 * Builds the exit button from a template and attaches the press handler, giving null at whichever
 * step fails.
 */
#include "promotions/engine/ExitButton.h"

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Selectable.h"

namespace Quillon::PromoSystem {

engine::GameObject* MakeExitButton(const std::string& templateName, std::function<void()> onPress) {
  if (templateName.empty()) return nullptr;
  const auto original = engine::Template::Load(templateName);
  engine::GameObject* instance = original ? engine::Instantiate(original) : nullptr;
  if (instance == nullptr) return nullptr;
  auto* button = instance->GetComponentInChildren<engine::ui::Button>(true);
  // The copy already exists at this point, so it is destroyed before giving up; otherwise a
  // buttonless object would be left over.
  if (button == nullptr) {
    engine::Destroy(instance);
    return nullptr;
  }
  button->onClick.AddListener(std::move(onPress));
  return instance;
}

}  // namespace Quillon::PromoSystem
