#pragma once
// The ball catalogue and the player's ball states. So far it keeps the
// catalogue the configuration hands over and answers by card id; owning and
// upgrading balls come with the balls area.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/Manager.h"
#include "customization/BallJsonData.h"
#include "engine/FieldVisitor.h"
#include "engine/math/Color.h"

namespace engine {
class Sprite;
}  // namespace engine

// The player's state of one ball.
class BallObj {
 public:
  std::shared_ptr<BallJsonData> BallData;
  int32_t level = 0;
  // Cards of the ball, and the count before the last update.
  int32_t Quantity = 0;
  int32_t PrevQuantity = 0;
  bool IsOwned() const { return level > 0; }
};

class BallsManager : public Manager<BallsManager> {
 public:
  using Catalogue = std::map<int32_t, std::shared_ptr<BallJsonData>>;

  // How the interface dresses a ball of one category (interface data).
  struct UIBallCategoryData {
    BallJsonData::BallCategory category = BallJsonData::BallCategory::common;
    engine::Color outlineColor, barsColor, gradientColor, skillBarColor, skillBarOutlineColor, skillBarItemColor,
        skillBarItemActiveColor, skillBarItemUpgradeColor, backgroundColor, expOutlineColor, nameColor;
    std::shared_ptr<engine::Sprite> backgroundIcon, addedBgSprite, disabledIcon;
    bool showExtraBackground = false;
    bool showSkillOutline = false;

    void Fields(engine::FieldVisitor& visitor) {
      visitor.Field("category", category);
      visitor.Field("outlineColor", outlineColor);
      visitor.Field("barsColor", barsColor);
      visitor.Field("gradientColor", gradientColor);
      visitor.Field("skillBarColor", skillBarColor);
      visitor.Field("skillBarOutlineColor", skillBarOutlineColor);
      visitor.Field("skillBarItemColor", skillBarItemColor);
      visitor.Field("skillBarItemActiveColor", skillBarItemActiveColor);
      visitor.Field("skillBarItemUpgradeColor", skillBarItemUpgradeColor);
      visitor.Field("backgroundColor", backgroundColor);
      visitor.Field("expOutlineColor", expOutlineColor);
      visitor.Field("nameColor", nameColor);
      visitor.Field("backgroundIcon", backgroundIcon);
      visitor.Field("addedBgSprite", addedBgSprite);
      visitor.Field("disabledIcon", disabledIcon);
      visitor.Field("showExtraBackground", showExtraBackground);
      visitor.Field("showSkillOutline", showSkillOutline);
    }
  };

  // The balls whose models stand in for a ball of each category without its own.
  static constexpr int32_t kFallbackCommonBallID = 5000;
  static constexpr int32_t kFallbackPremiumBallID = 5006;
  static constexpr int32_t kFallbackVipBallID = 5011;
  static constexpr int32_t kFallbackLegendBallID = 5011;

  // Takes the catalogue (balls not owned yet) and asks for the ball perks.
  void initialize(const Catalogue& ballsJsonsDictionary);
  bool IsBallQuantityId(int32_t ballQuantityId) const;
  // Null when no ball has that card id.
  BallObj* GetBallByQuantityId(int32_t ballQuantityId);
  // Null when the catalogue has no such ball.
  BallObj* GetBall(int32_t ballId);
  // Cards and level of a ball; false (nothing changed) for a ball not in the catalogue.
  bool UpdateBallQuantity(int32_t ballId, int32_t level, int32_t quantity);
  // Cards of the ball with that card id; a ball without a level gets level 1
  // once cards arrive. False (nothing changed) for an unknown card id.
  bool UpdateBallQuantityByQuantityId(int32_t ballQuantityId, int32_t quantity);
  std::vector<int32_t> GetBallIds() const;
  // The configured ball; an unknown id gives ball 5000 (null when that is missing too).
  const BallJsonData* GetBallJsonData(int32_t ballId) const;
  const std::map<int32_t, BallObj>& balls() const { return balls_; }

 private:
  std::map<int32_t, BallObj> balls_;  // by ball id
};
