#pragma once
// An event's optional extra package: sprites and text keys by id for its pages.
//   {"type": "SpecialEventExtraDataSO", "fields": {...}}

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class FieldVisitor;
class Sprite;
}  // namespace engine

class SpecialEventExtraDataSO {
 public:
  static constexpr const char* kTypeName = "SpecialEventExtraDataSO";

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

  std::shared_ptr<engine::Sprite> cupSprite, logoMask, banner, ticket;
  std::vector<SpritesWithId> otherSprites;
  std::vector<LocalizationId> localizationIds;
  // Particle effects of the end page, by template.
  std::string endPageDownfallEffect, endPageCupEffect;

  // The first entry with this id; none when absent.
  std::shared_ptr<engine::Sprite> GetSpriteById(const std::string& id) const;
  std::optional<std::string> GetLocalizationById(const std::string& id) const;

  void Fields(engine::FieldVisitor& visitor);
};
