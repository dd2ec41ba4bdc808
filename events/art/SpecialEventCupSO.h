#pragma once
// One cup type's art inside a cup-type package: its 3D cups by cup value,
// its 2D cup and where the collect animation's tokens start.
//   {"type": "SpecialEventCupSO", "fields": {...}}

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class FieldVisitor;
}

class SpecialEventCupSO {
 public:
  static constexpr const char* kTypeName = "SpecialEventCupSO";

  // A 3D cup's template and the cup value it stands for.
  struct CupTemplate {
    int32_t cupType = 0;
    std::string cupTemplate;
    void Fields(engine::FieldVisitor& visitor);
  };

  std::string CupType;
  std::vector<CupTemplate> CupTemplates;
  std::string CupUITemplate;  // a template carrying a CupSprite
  engine::Vector3 tokensStartPos{0, 0, 0};
  engine::Vector3 tokensStartDirection{0, 0, 0};

  // The first template of this cup value; none otherwise.
  std::optional<std::string> GetCupTemplateByCupType(int32_t cupValue) const;
  std::string ToString() const { return CupType + ": " + std::to_string(CupTemplates.size()); }

  void Fields(engine::FieldVisitor& visitor);
};
