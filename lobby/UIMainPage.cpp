#include "lobby/UIMainPage.h"

#include <map>
#include <string>

#include "config/ConfigurationManager.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/Time.h"
#include "lobby/UIStartupElement.h"

namespace {

constexpr float kIdleTickSeconds = 0.2f;

}  // namespace

void UIMainPage::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("startupElementsHolder", startupElementsHolder);
}

void UIMainPage::Start() {
  if (!initialisedStartupElements) InitialiseStartupElements();
}

void UIMainPage::Update() {
  if (exiting) return;
  idleTimer += engine::Time::deltaTime();
  if (idleTimer <= kIdleTickSeconds) return;
  idleTimer = 0.0f;
  OfferStartupElement();
}

void UIMainPage::InitialiseStartupElements() {
  // Without the sheet the page offers nothing for its lifetime.
  initialisedStartupElements = true;
  orderedStartupElements.clear();
  const ConfigurationManager* config = ConfigurationManager::Get();
  const ConfigList* rows = config != nullptr ? config->GetSheetData("startupFlowPriorities") : nullptr;
  if (rows == nullptr) return;

  // The first row to claim a priority keeps it, whatever later rows name.
  std::map<int32_t, std::string> byPriority;
  for (const ConfigValue& cell : *rows) {
    const ConfigRow* row = cell.AsObject();
    if (row == nullptr) continue;
    std::string name = config->ExtractStringFromDictionary("popupName", *row, "");
    if (name == ConfigurationArchive::NONE_TEXT) name.clear();
    const int32_t priority = config->ExtractIntFromDictionary("priority", *row, 0);
    byPriority.try_emplace(priority, std::move(name));
  }

  std::map<std::string, UIStartupElement*> byType;
  if (engine::GameObject* holder = startupElementsHolder.get()) {
    const engine::TypeRegistry& types = engine::TypeRegistry::Instance();
    for (UIStartupElement* element : holder->GetComponents<UIStartupElement>()) {
      byType.try_emplace(types.NameOf(std::type_index(typeid(*element))), element);
    }
  }
  for (const auto& [priority, name] : byPriority) {
    if (auto found = byType.find(name); found != byType.end()) orderedStartupElements.push_back(found->second);
  }
}

bool UIMainPage::OfferStartupElement() {
  for (UIStartupElement* element : orderedStartupElements) {
    if (element != nullptr && element->EvaluateShow()) {
      element->Show();
      return true;
    }
  }
  return false;
}

ENGINE_REGISTER_TYPE(UIMainPage, engine::Component);
