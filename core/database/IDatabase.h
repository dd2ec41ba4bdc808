#pragma once
// A database of shared assets found by name, authored as a data asset
// (data/resources/databases/); each builds its name index at start-up.

#include "engine/FieldVisitor.h"

class IDatabase {
 public:
  virtual ~IDatabase() = default;
  virtual void Initialize() {}
  virtual void Fields(engine::FieldVisitor& /*visitor*/) {}
};
