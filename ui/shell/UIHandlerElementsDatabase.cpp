/*
 * Answers element lookups from the live handler's database and turns to the fallback when there is
 * no handler, the database is not initialized or it lacks the name. The handler is looked up on
 * each call, so one that appears later is used from then on.
 */
#include "ui/shell/UIHandlerElementsDatabase.h"

#include <algorithm>

#include "core/database/DatabaseHandler.h"
#include "core/database/UIElementsDatabase.h"

namespace UIDynamic {

namespace {
std::shared_ptr<UIElementsDatabase> HandlerElements() {
  DatabaseHandler* handler = DatabaseHandler::Instance();
  return handler != nullptr ? handler->GetDatabaseOfType<UIElementsDatabase>() : nullptr;
}
}  // namespace

std::shared_ptr<engine::Template> UIHandlerElementsDatabase::Get(const std::string& name) const {
  if (std::shared_ptr<UIElementsDatabase> database = HandlerElements(); database && database->IsInitialized()) {
    if (std::shared_ptr<engine::Template> found = database->TryGet(name)) return found;
  }
  return fallback_ ? fallback_->Get(name) : nullptr;
}

std::vector<std::string> UIHandlerElementsDatabase::GetElementsToInizializeOnStart() const {
  std::vector<std::string> names;
  if (std::shared_ptr<UIElementsDatabase> database = HandlerElements(); database && database->IsInitialized()) {
    names = database->GetElementsToInizializeOnStart();
  }
  if (fallback_) {
    // The list comes back by value, so its strings can be moved out without touching the
    // fallback's own data.
    for (std::string& name : fallback_->GetElementsToInizializeOnStart()) {
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
  }
  return names;
}

}  // namespace UIDynamic
