#pragma once
// Describes its object by its path in the scene hierarchy, for log lines.

#include <string>

#include "engine/Behaviour.h"

class DebugLogEnableDisable : public engine::MonoBehaviour {
 public:
  bool printAllHierarchy = true;

  void Fields(engine::FieldVisitor& v) override;
  // "A/B/C" for C below B below A; only "C" without the whole hierarchy.
  std::string GetData() const;
};
