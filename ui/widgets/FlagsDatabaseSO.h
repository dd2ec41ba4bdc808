#pragma once
// The colours of each nation's flag emblem, looked up by country code.
// A data asset: {"type": "FlagsDatabaseSO", "fields": {"nations": [...], "fallback": {...}}}.

#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {
class FieldVisitor;
}

class FlagsDatabaseSO {
 public:
  struct FlagDataColors {
    engine::Color left = engine::Color::white();
    engine::Color center = engine::Color::white();
    engine::Color right = engine::Color::white();
    void Fields(engine::FieldVisitor& v);
  };
  struct FlagData {
    std::string id;  // one or more country codes separated by ", "
    FlagDataColors colors;
    void Fields(engine::FieldVisitor& v);
  };

  virtual ~FlagsDatabaseSO() = default;

  std::vector<FlagData> nations;
  FlagDataColors fallback;

  void Fields(engine::FieldVisitor& v);
};
