#pragma once
// One record of a list with rows of several kinds (the club chat). Lists
// hand it to their rows as it is; a row kind reads its own record type.

#include <typeindex>
#include <typeinfo>

class IListItemData {
 public:
  virtual ~IListItemData() = default;
  // The record's run-time type; lists pick the row kind by it.
  std::type_index CachedType() const { return typeid(*this); }
  bool HasPendingSizeChanges = false;
};
