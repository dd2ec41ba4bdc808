/*
 * Holds the look of a season in two layers: a general set of images and colours, and the game's
 * own additions with lookups by id. The members are public and are filled from outside through the
 * virtual Fields, so an object is usable as soon as it exists and simply shows defaults for
 * whatever its asset leaves out.
 */
#pragma once
// A season's art: the data asset inside the season's package. The game's
// extension adds sprites and text keys by id and the track's colours.
//   {"type": "CorvellSeasonBundleData", "fields": {...}}
// Plain data, here beside the downloads that read it; the season pass above
// keeps and shows it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {
class FieldVisitor;
class Material;
class Sprite;
namespace ui {
class Graphic;
}
}  // namespace engine

namespace RYSeasonPass {

// The virtual destructor and virtual Fields let code that only knows this base destroy and fill a
// derived object correctly.
class SeasonBundleData {
 public:
  virtual ~SeasonBundleData() = default;

  std::shared_ptr<engine::Sprite> MenuImg;
  // Colours start with zero alpha, so one the asset leaves out is invisible, not black.
  engine::Color ProgressBarBgColor{0, 0, 0, 0}, ProgressBarValueTextColor{0, 0, 0, 0},
      ProgressBarValueTextOutlineColor{0, 0, 0, 0}, ProgressBarRankTextColor{0, 0, 0, 0};
  std::shared_ptr<engine::Sprite> MainBtnBgImage;
  std::shared_ptr<engine::Material> RankIconMaterial;
  engine::Color freeLabelColor{0, 0, 0, 0}, passLabelColor{0, 0, 0, 0}, MenuBarDescriptionTextOutlineColor{0, 0, 0, 0},
      MenuBarSectionBgColor{0, 0, 0, 0}, RowBgColor{0, 0, 0, 0}, RowBgGradientColor{0, 0, 0, 0},
      bgSeasonColor{0, 0, 0, 0}, FooterBgColor{0, 0, 0, 0}, PrizeRowRankGlowColor{0, 0, 0, 0},
      PrizeRowRankActiveColor{0, 0, 0, 0};

  virtual void Fields(engine::FieldVisitor& visitor);
};

}  // namespace RYSeasonPass

class CorvellSeasonBundleData : public RYSeasonPass::SeasonBundleData {
 public:
  // Must match the registered name and the asset's "type". The downloads pass it along when they
  // read an asset, and a mismatch means the asset is not recognised as season art.
  static constexpr const char* kTypeName = "CorvellSeasonBundleData";

  struct SpritesWithId {
    std::string id;
    std::shared_ptr<engine::Sprite> sprite;
    void Fields(engine::FieldVisitor& visitor);
  };
  struct LocalizationId {
    std::string id;
    std::string localizationId;
    void Fields(engine::FieldVisitor& visitor);
  };

  // Kept as lists, in the asset's order; nothing here rejects a repeated id, and the lookups take
  // the first.
  std::vector<SpritesWithId> otherSprites;
  std::vector<LocalizationId> localizationIds;
  std::shared_ptr<engine::Sprite> HorizontalBarSprite;
  // Defaults differ within this group: the vertical bar's three colours start transparent, the
  // others opaque white, which leaves a tinted image unchanged.
  engine::Color PrizeRowRankBallColor{1, 1, 1, 1}, PrizeRowTopColor{1, 1, 1, 1}, PrizeRowTopShadowColor{1, 1, 1, 1},
      PrizeRowVerticalBarExternalColor{0, 0, 0, 0}, PrizeRowVerticalBarExternalColor2{0, 0, 0, 0},
      PrizeRowVerticalBarInternalColor{0, 0, 0, 0}, ProgressBarProgressionColorUp{1, 1, 1, 1},
      ProgressBarProgressionColorDown{1, 1, 1, 1}, ProgressBarCompletedColorUp{1, 1, 1, 1},
      ProgressBarCompletedColorDown{1, 1, 1, 1};
  std::shared_ptr<engine::Sprite> PrizeSprite1, PrizeSprite2, PrizeSprite3, SkipRankSprite, PrizeSpritePack,
      VerticalLinePassRowSprite, VerticalLinePrizeRowSprite;

  std::optional<std::string> GetLocalizationById(const std::string& id) const;
  // Returns null for an id that is not listed, so callers have to check before using the sprite.
  std::shared_ptr<engine::Sprite> GetSpriteById(const std::string& id) const;

  void Fields(engine::FieldVisitor& visitor) override;
};
