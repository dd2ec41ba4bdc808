/*
 * Declares a popup with one public entry, Setup, which a caller runs with a ball category to fill
 * the text and image references. The references and sprites are handed to the engine through
 * Fields and may be unset.
 */
#pragma once
// Explains one ball category's perk with the player's own numbers.

#include <memory>

#include "config/records/BallJsonData.h"
#include "engine/Ref.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UIBallsPerkInformationPopup : public UIDynamic::UIDynamicPopup {
 public:
  // Localization keys in groups of four: Setup uses the coins group for common balls, the XP group
  // for premium and the leaderboards group for vip. A new category needs a group here, a sprite
  // and a case in that switch.
  static constexpr const char* TITLE_COINS = "ball_collections_free_coins_title";
  static constexpr const char* DESCRIPTION_COINS = "ball_collections_free_coins_description";
  static constexpr const char* CONTENT_COINS = "ball_collections_free_coins_content";
  static constexpr const char* CONTENT_VALUE_COINS = "ball_collections_free_coins_content_value";
  static constexpr const char* TITLE_XP = "ball_collections_xp_title";
  static constexpr const char* DESCRIPTION_XP = "ball_collections_xp_description";
  static constexpr const char* CONTENT_XP = "ball_collections_xp_content";
  static constexpr const char* CONTENT_VALUE_XP = "ball_collections_xp_content_value";
  static constexpr const char* TITLE_LEADERBOARDS = "ball_collections_leaderboards_title";
  static constexpr const char* DESCRIPTION_LEADERBOARDS = "ball_collections_leaderboards_description";
  static constexpr const char* CONTENT_LEADERBOARDS = "ball_collections_leaderboards_content";
  static constexpr const char* CONTENT_VALUE_LEADERBOARDS = "ball_collections_leaderboards_content_value";

  engine::Ref<engine::ui::Text> titleText, descriptionText, contentTextTop, contentTextBottom;
  // One picture per category, of which Setup puts the matching one into icon.
  std::shared_ptr<engine::Sprite> freeCoinsSprite, XPSprite, leaderboardsSprite;
  engine::Ref<engine::ui::Image> icon;

  void Setup(BallJsonData::BallCategory ballType);
  void Fields(engine::FieldVisitor& v) override;
};
