/*
 * Fills the bonus panel with the icon, perk, title and description of the three ball categories
 * each time it is shown, then lets the base class show it. One local function serves all three
 * columns, so they treat missing widgets and missing data alike.
 */
#include "customization/panels/UIBallsBonusPanel.h"

#include <optional>
#include <string>

#include "customization/BallsBonuses.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"

ENGINE_REGISTER_TYPE(UIBallsBonusPanel, UIDynamic::UIDynamicPanel);

void UIBallsBonusPanel::Show() {
  using Category = BallJsonData::BallCategory;
  if (tfTitle) tfTitle->SetText(LocalizationManager::Localized("balls_bonus_title"));
  const BallsBonuses* bonuses = BallsBonuses::Get();
  // The category decides the data and the pointers decide the target. Each pointer may be null, so
  // a template can leave out single widgets.
  auto fill = [bonuses](Category c, engine::ui::Image* iconImage, engine::ui::Text* value, engine::ui::Text* title,
                        engine::ui::Text* desc) {
    // Without BallsBonuses the icon keeps its sprite, while the texts below are emptied.
    if (iconImage != nullptr && bonuses != nullptr) iconImage->SetSprite(bonuses->GetBallCategoryBonusSprite(c));
    const auto texts = bonuses != nullptr ? bonuses->GetBallCategoryBonusTexts(c) : std::nullopt;
    // A category without texts gets empty strings, so nothing from an earlier showing stays.
    if (value != nullptr) value->SetText(texts ? texts->perk : std::string());
    if (desc != nullptr) desc->SetText(texts ? texts->description : std::string());
    if (title != nullptr) title->SetText(texts ? texts->title : std::string());
  };
  // The widgets called standard belong to the common category.
  fill(Category::common, standardIcon.get(), standardValue.get(), standardTitle.get(), standardDesc.get());
  fill(Category::premium, premiumIcon.get(), premiumValue.get(), premiumTitle.get(), premiumDesc.get());
  fill(Category::vip, vipIcon.get(), vipValue.get(), vipTitle.get(), vipDesc.get());
  UIDynamic::UIDynamicPanel::Show();
}

void UIBallsBonusPanel::Fields(engine::FieldVisitor& v) {
  // The base class visits its own fields first; without this call they would be left out.
  UIDynamic::UIDynamicPanel::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("standardIcon", standardIcon);
  v.Field("standardValue", standardValue);
  v.Field("standardTitle", standardTitle);
  v.Field("standardDesc", standardDesc);
  v.Field("premiumIcon", premiumIcon);
  v.Field("premiumValue", premiumValue);
  v.Field("premiumTitle", premiumTitle);
  v.Field("premiumDesc", premiumDesc);
  v.Field("vipIcon", vipIcon);
  v.Field("vipValue", vipValue);
  v.Field("vipTitle", vipTitle);
  v.Field("vipDesc", vipDesc);
}
