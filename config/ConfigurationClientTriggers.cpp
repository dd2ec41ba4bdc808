// The client-trigger sheet, handed to the trigger manager at each A/B parse.
#include "config/ClientTriggersManager.h"
#include "config/ConfigurationManager.h"

void ConfigurationManager::ParseClientEventTriggers() {
  const ConfigList* rows = GetSheetData("clientTriggers");
  ClientTriggersManager* triggers = ClientTriggersManager::Get();
  // Without the sheet or the manager nothing is handed over, so SetData is not called at all.
  if (rows == nullptr || triggers == nullptr) return;
  std::vector<ClientTriggerDescription> descriptions;
  for (const ConfigValue& entry : *rows) {
    const ConfigRow* row = entry.AsObject();
    // A row has to say that it is active; without the column it is skipped.
    if (row == nullptr || !ExtractBoolFromDictionary("active", *row, false)) continue;
    ClientTriggerDescription description;
    description.id = ExtractIntFromDictionary("id", *row, -1);
    description.eventType = ExtractEnumFromDictionary("eventType", *row, ClientTriggerEventType::None);
    description.isSingle = ExtractBoolFromDictionary("isSingle", *row, false);
    description.rawParameters = ExtractStringFromDictionary("parameters", *row, "");
    // A missing id was read as -1 and is dropped here, while id 0 is kept.
    if (description.id >= 0) descriptions.push_back(std::move(description));
  }
  // Also reached with an empty list, for instance when no row is active.
  triggers->SetData(std::move(descriptions));
}
