#pragma once
// The authored list of databases: the data-asset paths of each, loaded and
// indexed by Initialize in list order.

#include <memory>
#include <string>
#include <vector>

#include "core/database/IDatabase.h"

class DictionaryDatabaseHandler : public IDatabase {
 public:
  std::vector<std::string> resources;

  // Loads what is not loaded yet and builds every index; a path that names no
  // database is logged and skipped.
  void Initialize() override;
  void Fields(engine::FieldVisitor& visitor) override { visitor.Field("resources", resources); }

  // The first database of the list that is a T; null when none is.
  template <class T>
  std::shared_ptr<T> GetDatabaseOfType() const {
    for (const std::shared_ptr<IDatabase>& database : loaded_) {
      if (auto typed = std::dynamic_pointer_cast<T>(database)) return typed;
    }
    return nullptr;
  }

 private:
  std::vector<std::shared_ptr<IDatabase>> loaded_;
};
