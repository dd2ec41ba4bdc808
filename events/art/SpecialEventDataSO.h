#pragma once
// An event's art: the one data asset of the event's package.
//   {"type": "SpecialEventDataSO", "fields": {...}}
// Templates are named by their path under data/templates (or in a loaded bundle).

#include <memory>
#include <string>
#include <vector>

#include "events/cups/Cup3D.h"

#include "engine/math/Color.h"

namespace engine {
class FieldVisitor;
class Sprite;
class Texture;
}  // namespace engine

class SpecialEventDataSO {
 public:
  static constexpr const char* kTypeName = "SpecialEventDataSO";

  // How the pattern fills its image; tiled unless authored otherwise.
  enum class PatternType { Simple, Sliced, Tiled, Filled };

  std::shared_ptr<engine::Sprite> Logo;
  std::shared_ptr<engine::Texture> LogoNormal;
  std::shared_ptr<engine::Sprite> Pattern;
  PatternType patternType = PatternType::Tiled;
  std::shared_ptr<engine::Sprite> Ticket;
  std::vector<engine::Color> badgeBgs;
  engine::Color titleColor{1, 1, 1, 1};
  engine::Color Text1Color{1, 1, 1, 1}, Text2Color{1, 1, 1, 1}, TextOutline{0, 0, 0, 1}, BadgeBgColor{1, 1, 1, 1},
      BadgeGradientColor{1, 1, 1, 1}, BadgePatternColor{1, 1, 1, 1}, BadgeOutlineColor{0, 0, 0, 1},
      TitleOutlineColor{0, 0, 0, 1}, PanelText1Color{1, 1, 1, 1}, PanelText2Color{1, 1, 1, 1},
      ProgressBgColor{1, 1, 1, 1}, ProgressPlaceholderColor{1, 1, 1, 1}, ProgressActiveColor{1, 1, 1, 1},
      LogoBgColor{1, 1, 1, 1};
  std::string cupSpriteLogoTransformTemplate;
  // Effects the event adds to its 3D cups: on the cup reward page, and in the presentation.
  std::vector<Cup3D::ExternalCupEffects> rewardParticleEffects;
  std::vector<Cup3D::ExternalCupEffects> presentationParticleEffects;
  std::string eventUIEffect;
  bool showCollectPopup = false;

  void Fields(engine::FieldVisitor& visitor);
};
