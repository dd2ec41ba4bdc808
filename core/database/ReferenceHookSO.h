#pragma once
// A data asset that only names a template, so that packaging keeps it.

#include <string>

#include "engine/FieldVisitor.h"

class ReferenceHookSO {
 public:
  virtual ~ReferenceHookSO() = default;
  std::string reference;  // a template name
  void Fields(engine::FieldVisitor& visitor) { visitor.Field("reference", reference); }
};
