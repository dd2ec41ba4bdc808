/*
 * Fills one league row of the weekly results and supplies the logo holder, its alpha and the sound
 * for the base UIWeeklyResultsRow. Setup keeps a copy of the data, which data() returns, then
 * passes the parts on to the icon, the prize, the logo and the base row's ShowLeague. The logo set
 * up is the user's own club's, whichever league the row shows.
 */
#include "clubs/league/UIClubLeagueWeeklyResultsItem.h"

#include "clubs/ClubInfo.h"
#include "clubs/ClubManager.h"
#include "clubs/UIClubLogo.h"
#include "clubs/league/UIClubLeagueIcon.h"
#include "clubs/pages/ClubPageTexts.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Mask.h"

ENGINE_REGISTER_TYPE(UIClubLeagueWeeklyResultsItem, engine::MonoBehaviour);

void UIClubLeagueWeeklyResultsItem::Fields(engine::FieldVisitor& v) {
  UIWeeklyResultsRow::Fields(v);
  v.Field("leagueIcon", leagueIcon);
  v.Field("logoCanvasGroup", logoCanvasGroup);
  v.Field("logoHolder", logoHolder);
  v.Field("logo", logo);
}

void UIClubLeagueWeeklyResultsItem::Setup(const ClubWeeklyLeagueData& data) {
  data_ = data;
  if (leagueIcon) leagueIcon->Setup(data.leagueIndex);
  const bool cash = data.prizeType == CostData::CurrencyType::HardCurrency;
  // For a prize type other than the two currencies, ShowPrize isn't called at all.
  if (cash || data.prizeType == CostData::CurrencyType::SoftCurrency) ShowPrize(cash);
  SetupLogo();
  ShowLeague(data);
}

void UIClubLeagueWeeklyResultsItem::ShowMarkerOpaque() {
  if (logoCanvasGroup) logoCanvasGroup->SetAlpha(1.0f);
}

void UIClubLeagueWeeklyResultsItem::PlayPromotionSound() { clubs_pages::PlaySound("menu_cup_fireworks", 0.5f); }

void UIClubLeagueWeeklyResultsItem::SetupLogo() {
  const RYClubs::ClubManager* clubs = RYClubs::ClubManager::Get();
  // Without a manager, a club or a logo widget, the logo isn't set up here.
  if (clubs == nullptr || !clubs->UserIsInAClub() || !logo) return;
  if (std::shared_ptr<RYClubs::ClubLogoData> data = clubs->UserClub()->LogoData) logo->Setup(data, false);
}
