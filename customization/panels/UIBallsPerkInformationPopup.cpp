/*
 * Fills a popup that explains what owning balls of one category gives the player. Setup turns the
 * category into four localization keys and a sprite, writes the fixed texts, then puts live
 * figures into the two content templates. The figures come from two singletons, BallsManager for
 * the balls collected and BallsBonuses for the summed levels and the perk text, and each may be
 * absent. Nothing is refreshed later, so a change in the collection shows only after another
 * Setup.
 */
#include "customization/panels/UIBallsPerkInformationPopup.h"

#include <optional>
#include <string>

#include "core/TextPlaceholders.h"
#include "customization/BallsBonuses.h"
#include "customization/BallsManager.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"

ENGINE_REGISTER_TYPE(UIBallsPerkInformationPopup, UIDynamic::UIDynamicPopup);

namespace {

using Quillon::Core::ReplacedAll;

}  // namespace

void UIBallsPerkInformationPopup::Setup(BallJsonData::BallCategory ballType) {
  using Category = BallJsonData::BallCategory;
  const char* title = nullptr;
  const char* description = nullptr;
  const char* content = nullptr;
  const char* contentValue = nullptr;
  std::shared_ptr<engine::Sprite> picture;
  // The cases set all four keys together, so the single title check below stands for the other
  // three. For another category the keys stay null: title, description and icon keep what they
  // had, and the content texts are built from empty templates.
  switch (ballType) {
    case Category::common:
      title = TITLE_COINS, description = DESCRIPTION_COINS, content = CONTENT_COINS, contentValue = CONTENT_VALUE_COINS;
      picture = freeCoinsSprite;
      break;
    case Category::premium:
      title = TITLE_XP, description = DESCRIPTION_XP, content = CONTENT_XP, contentValue = CONTENT_VALUE_XP;
      picture = XPSprite;
      break;
    case Category::vip:
      title = TITLE_LEADERBOARDS, description = DESCRIPTION_LEADERBOARDS, content = CONTENT_LEADERBOARDS;
      contentValue = CONTENT_VALUE_LEADERBOARDS;
      picture = leaderboardsSprite;
      break;
    default:
      break;
  }
  std::string contentTemplate, valueTemplate;
  if (title != nullptr) {
    if (titleText) titleText->SetText(LocalizationManager::Localized(title));
    if (descriptionText) descriptionText->SetText(LocalizationManager::Localized(description));
    contentTemplate = LocalizationManager::Localized(content);
    valueTemplate = LocalizationManager::Localized(contentValue);
    if (icon) icon->SetSprite(picture);
  }
  BallsManager* balls = BallsManager::Get();
  const BallsBonuses* bonuses = BallsBonuses::Get();
  // A missing manager counts as zero, so the popup still gets its texts when it opens before the
  // managers exist.
  const size_t collected = balls != nullptr ? balls->GetCollectedBallsOfCategory(ballType).size() : 0;
  const int32_t levels = bonuses != nullptr ? bonuses->GetBallsTotalLevelByCategory(ballType) : 0;
  if (contentTextTop) {
    // With 4 balls collected, 9 levels in total and a template such as "$1 x $2", the text becomes
    // "4 x 9" with "=" on a line of its own. The inserted values are plain integers, so the second
    // replacement cannot hit anything the first one put in.
    contentTextTop->SetText(
        ReplacedAll(ReplacedAll(contentTemplate, "$1", std::to_string(collected)), "$2", std::to_string(levels)) + "\n=");
  }
  // No bonus manager and no texts for the category both end as an empty optional, and the perk is
  // then replaced by an empty string.
  const auto texts = bonuses != nullptr ? bonuses->GetBallCategoryBonusTexts(ballType) : std::nullopt;
  if (contentTextBottom) contentTextBottom->SetText(ReplacedAll(valueTemplate, "$", texts ? texts->perk : std::string()));
}

void UIBallsPerkInformationPopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("titleText", titleText);
  v.Field("descriptionText", descriptionText);
  v.Field("contentTextTop", contentTextTop);
  v.Field("contentTextBottom", contentTextBottom);
  v.Field("freeCoinsSprite", freeCoinsSprite);
  v.Field("XPSprite", XPSprite);
  v.Field("leaderboardsSprite", leaderboardsSprite);
  v.Field("icon", icon);
}
