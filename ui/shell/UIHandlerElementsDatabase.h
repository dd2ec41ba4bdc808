#pragma once
// The dynamic elements' templates from the scene's element database
// (DatabaseHandler) first; names it does not list come from the fallback,
// the packaged templates.

#include <memory>
#include <string>
#include <vector>

#include "ui/shell/UIDynamicManager.h"

namespace UIDynamic {

class UIHandlerElementsDatabase : public IUIElementsDatabase {
 public:
  explicit UIHandlerElementsDatabase(std::shared_ptr<IUIElementsDatabase> fallback) : fallback_(std::move(fallback)) {}
  std::shared_ptr<engine::Template> Get(const std::string& name) const override;
  // The database's flagged elements, then the fallback's, each once.
  std::vector<std::string> GetElementsToInizializeOnStart() const override;

 private:
  std::shared_ptr<IUIElementsDatabase> fallback_;
};

}  // namespace UIDynamic
