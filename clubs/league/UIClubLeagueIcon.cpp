/*
 * Turns a league index into a configured icon id, finds the entry with that id in iconSprites and
 * applies it to the badge's image, text, gradient and rect. The lookup comes before any change, so
 * a failed one leaves the whole badge untouched. Each of the four targets is optional and is
 * skipped when its reference is empty.
 */
#include "clubs/league/UIClubLeagueIcon.h"

#include "config/ConfigurationManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/widgets/Gradient.h"

void UIClubLeagueIcon::LeagueIcons::Fields(engine::FieldVisitor& v) {
  v.Field("id", id);
  v.Field("sprite", sprite);
  v.Field("gradientTop", gradientTop);
  v.Field("gradientBottom", gradientBottom);
  v.Field("left", left);
  v.Field("right", right);
  v.Field("top", top);
  v.Field("bottom", bottom);
}

void UIClubLeagueIcon::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("iconSprites", iconSprites);
  v.Field("leagueIcon", leagueIcon);
  v.Field("leagueText", leagueText);
  v.Field("textGradient", textGradient);
  v.Field("iconRect", iconRect);
}

// Scans in list order, so the first of two entries with the same id wins. The pointer leads into
// iconSprites and holds only until that vector changes.
const UIClubLeagueIcon::LeagueIcons* UIClubLeagueIcon::GetRelevantIconData(const std::string& id) const {
  for (const LeagueIcons& icon : iconSprites) {
    if (icon.id == id) return &icon;
  }
  return nullptr;
}

void UIClubLeagueIcon::Setup(int32_t leagueIndex) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const std::string id = config != nullptr ? config->GetClubLeagueIconID(leagueIndex) : std::string();
  const LeagueIcons* icon = GetRelevantIconData(id);
  if (icon == nullptr) {
    engine::Debug::LogWarning("UIClubLeagueIcon: no icon for league " + std::to_string(leagueIndex) + " (\"" + id + "\")");
    return;
  }
  if (engine::ui::Image* image = leagueIcon.get()) image->SetSprite(icon->sprite);
  if (engine::ui::Text* text = leagueText.get()) text->SetText(config->GetClubLeagueIconText(leagueIndex));
  if (Gradient* gradient = textGradient.get()) {
    gradient->StartColor = engine::Color32(icon->gradientTop);
    gradient->EndColor = engine::Color32(icon->gradientBottom);
    gradient->Refresh();
  }
  if (engine::ui::RectTransform* rect = iconRect.get()) {
    // The insets are positive inward, but the maximum offset is measured from the upper right
    // anchor, hence the minus signs: left 4, right 6, top 2, bottom 3 give (4, 3) and (-6, -2).
    rect->SetOffsetMin({icon->left, icon->bottom});
    rect->SetOffsetMax({-icon->right, -icon->top});
  }
}

ENGINE_REGISTER_TYPE(UIClubLeagueIcon, engine::Component);
