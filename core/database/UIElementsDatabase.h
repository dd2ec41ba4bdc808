#pragma once
// The templates of the dynamic interface elements, by element name.

#include <memory>
#include <string>
#include <vector>

#include "core/database/DictionaryDatabase.h"
#include "engine/Template.h"

class UIElementsDatabase : public DictionaryDatabase<engine::Template> {
 public:
  // The element names whose template root is flagged "initializeOnStart", in index order.
  std::vector<std::string> GetElementsToInizializeOnStart() const;
};
