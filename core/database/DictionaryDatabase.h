#pragma once
// Database<T>: the authored list of assets. DictionaryDatabase<T>: its index
// by lower-case name (invariant rules), built by Initialize; a later entry of
// the same name replaces an earlier one in its first place (the index keeps
// the order names were first added). A lookup or an addition before the index
// exists answers absent and is logged.

#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "core/OrderedMap.h"
#include "core/database/IDatabase.h"
#include "engine/Debug.h"
#include "engine/Template.h"

std::string DatabaseKey(const std::string& name);

// The name an entry is indexed by: an asset's own name; a template goes by the
// last part of its name ("ui/UIWaitingPanel" is "UIWaitingPanel").
template <class T>
std::string DatabaseItemName(const T& item) {
  return item.name();
}
std::string DatabaseItemName(const engine::Template& item);

// The authored list; templates are named by their template names.
template <class T>
void VisitResources(engine::FieldVisitor& visitor, std::vector<std::shared_ptr<T>>& resources) {
  visitor.Field("resources", resources);
}
void VisitResources(engine::FieldVisitor& visitor, std::vector<std::shared_ptr<engine::Template>>& resources);

template <class T>
class Database : public IDatabase {
 public:
  std::string typeFilter = "t:ScriptableObject";
  std::string pathFilter = "Assets/Data/Databases";
  std::vector<std::shared_ptr<T>> resources;

  void Fields(engine::FieldVisitor& visitor) override {
    visitor.Field("typeFilter", typeFilter);
    visitor.Field("pathFilter", pathFilter);
    VisitResources(visitor, resources);
  }
};

template <class T>
class DictionaryDatabase : public Database<T> {
 public:
  void Initialize() override {
    allocatedResources_.emplace();
    for (const std::shared_ptr<T>& item : this->resources) Add(item);
  }
  virtual bool IsInitialized() const { return allocatedResources_.has_value(); }
  virtual void Add(const std::shared_ptr<T>& item) {
    if (!item) return;
    if (!Ready("add")) return;
    (*allocatedResources_)[DatabaseKey(DatabaseItemName(*item))] = item;
  }
  virtual std::shared_ptr<T> Get(const std::string& name) const { return TryGet(name); }
  virtual std::shared_ptr<T> TryGet(const std::string& name) const {
    if (!Ready("look up " + name)) return nullptr;
    const std::shared_ptr<T>* found = allocatedResources_->Find(DatabaseKey(name));
    return found != nullptr ? *found : nullptr;
  }
  // In the index's order.
  std::vector<std::shared_ptr<T>> Indexed() const {
    std::vector<std::shared_ptr<T>> out;
    if (allocatedResources_) {
      for (const auto& [key, item] : *allocatedResources_) out.push_back(item);
    }
    return out;
  }

 private:
  bool Ready(const std::string& what) const {
    if (allocatedResources_) return true;
    engine::Debug::LogError("Database: cannot " + what + " before the index is built");
    return false;
  }

  std::optional<OrderedMap<std::string, std::shared_ptr<T>>> allocatedResources_;
};
