#pragma once
// The club league's badge: the sprite, text, text colours and inset of the
// configured icon id of a league.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
class Gradient;

class UIClubLeagueIcon : public engine::MonoBehaviour {
 public:
  struct LeagueIcons {
    std::string id;
    std::shared_ptr<engine::Sprite> sprite;
    engine::Color gradientTop{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color gradientBottom{1.0f, 1.0f, 1.0f, 1.0f};
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    void Fields(engine::FieldVisitor& v);
  };

  std::vector<LeagueIcons> iconSprites;
  engine::Ref<engine::ui::Image> leagueIcon;
  engine::Ref<engine::ui::Text> leagueText;
  engine::Ref<Gradient> textGradient;
  engine::Ref<engine::ui::RectTransform> iconRect;

  // A league whose icon id has no entry keeps the badge as it was (logged).
  void Setup(int32_t leagueIndex);
  const LeagueIcons* GetRelevantIconData(const std::string& id) const;

  void Fields(engine::FieldVisitor& v) override;
};
