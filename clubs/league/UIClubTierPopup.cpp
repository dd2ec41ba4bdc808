/*
 * Fills and switches the two tabs of the club league popup. OnInstantiate writes the values that
 * come from the configuration into the league rows once, while Show opens the info tab and marks
 * the league of the player's club each time. ShowTab is the single place where the tab changes: it
 * sets the panels, the button states and the app's minor state, and refreshes icons and thresholds
 * for the info tab. Leagues are addressed by index from 0, the same index used for the
 * configuration and the rows.
 */
#include "clubs/league/UIClubTierPopup.h"

#include "clubs/ClubInfo.h"
#include "clubs/ClubManager.h"
#include "clubs/league/UIClubLeagueIcon.h"
#include "clubs/pages/ClubPageTexts.h"
#include "config/ConfigurationManager.h"
#include "core/qrt/StringUtils.h"
#include "core/state/AppStateManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/shell/UIData.h"
#include "ui/widgets/ButtonStateSwapper.h"

namespace {

// Puts a number in place of the first '$' of a label's own text: "Top $ clubs" with 5 becomes "Top
// 5 clubs". The placeholder is used up by this, so a second call finds no '$' and changes nothing;
// labels without one are left alone.
void ReplaceDollar(engine::ui::Text* text, int32_t value) {
  if (text == nullptr) return;
  std::string s = text->text();
  const size_t at = s.find('$');
  if (at == std::string::npos) return;
  s.replace(at, 1, std::to_string(value));
  text->SetText(s);
}

}  // namespace

// Called with a visitor for one row; the names given here are the keys under which that row's
// references are found.
void UIClubTierPopup::LeagueElement::Fields(engine::FieldVisitor& v) {
  v.Field("prizeImage", prizeImage);
  v.Field("prizeText", prizeText);
  v.Field("promotionText", promotionText);
  v.Field("relegationText", relegationText);
  v.Field("currentLeagueGo", currentLeagueGo);
}

void UIClubTierPopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("btInfoTab", btInfoTab);
  v.Field("btRulesTab", btRulesTab);
  v.Field("infoTab", infoTab);
  v.Field("rulesTab", rulesTab);
  v.Field("leagues", leagues);
  v.Field("tier2DemoText", tier2DemoText);
  v.Field("tier1PromoText", tier1PromoText);
  v.Field("tier1DemoText", tier1DemoText);
  v.Field("tier0PromoText", tier0PromoText);
  v.Field("leagueIconDiv3", leagueIconDiv3);
  v.Field("leagueIconDiv2", leagueIconDiv2);
  v.Field("leagueIconDiv1", leagueIconDiv1);
}

const engine::MessageTable& UIClubTierPopup::Messages() const {
  static const engine::MessageTable table(UIDynamic::UIDynamicPopup::Messages(),
                                          {engine::Message("Signal_InfoTab", &UIClubTierPopup::Signal_InfoTab),
                                           engine::Message("Signal_RulesTab", &UIClubTierPopup::Signal_RulesTab)});
  return table;
}

std::shared_ptr<engine::Sprite> UIClubTierPopup::GetPrizeSprite(CostData::CurrencyType type) {
  const UIData* data = UIData::Get();
  if (data == nullptr) return nullptr;
  // Currencies other than hard and soft have no icon list here and end up with no sprite.
  const std::vector<std::shared_ptr<engine::Sprite>>* icons =
      type == CostData::CurrencyType::HardCurrency   ? &data->hardCurrencyIcons
      : type == CostData::CurrencyType::SoftCurrency ? &data->softCurrencyIcons
                                                     : nullptr;
  if (icons == nullptr) return nullptr;
  // Index 2 is read below, so the list needs at least three entries; a shorter one is logged and
  // not read past its end.
  if (icons->size() < 3) {
    engine::Debug::LogWarning("UIClubTierPopup: the interface data has fewer than three currency icons");
    return nullptr;
  }
  return (*icons)[2];
}

// Fills the league rows once, when the popup is created. This suits ReplaceDollar, which needs the
// placeholder still in the text.
void UIClubTierPopup::OnInstantiate() {
  UIDynamic::UIDynamicPopup::OnInstantiate();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (config == nullptr) return;
  // The position in the list is the league index, so the rows have to be arranged in the order of
  // the configured leagues.
  for (size_t i = 0; i < leagues.size(); ++i) {
    const auto league = static_cast<int32_t>(i);
    LeagueElement& element = leagues[i];
    // The 1 asks for the prize of first place, the best one of the league.
    const int32_t amount = config->GetClubLeaguePrizeAmount(league, 1);
    if (engine::ui::Image* image = element.prizeImage.get())
      image->SetSprite(GetPrizeSprite(config->GetClubLeaguePrizeType(league, 1)));
    if (engine::ui::Text* text = element.prizeText.get()) text->SetText(QRT::Core::StringUtils::FormatGroupSeparator(amount));
    // A league without active promotion keeps its label text as it is; relegation below follows
    // the same rule.
    if (config->GetClubLeaguePromotionActive(league))
      ReplaceDollar(element.promotionText.get(), config->GetClubLeaguePromotionThreshold(league));
    if (config->GetClubLeagueRelegationnActive(league))
      ReplaceDollar(element.relegationText.get(), config->GetClubLeagueDemotionThreshold(league));
  }
}

void UIClubTierPopup::Show() {
  UIDynamic::UIDynamicPopup::Show();
  // The popup reopens on the info tab, whichever tab was open when it was last closed.
  ShowTab(ClubTierTab::Info);
  SetCurrentLeague();
}

// Shows one panel and hides the other from a single bool, so the two panels and the two buttons
// cannot disagree.
void UIClubTierPopup::ShowTab(ClubTierTab tab) {
  currentTab = tab;
  const bool info = tab == ClubTierTab::Info;
  if (infoTab) infoTab->SetActive(info);
  if (rulesTab) rulesTab->SetActive(!info);
  if (ButtonStateSwapper* b = btInfoTab.get()) b->SetSelected(info);
  if (ButtonStateSwapper* b = btRulesTab.get()) b->SetSelected(!info);
  if (auto* states = StateManagement::AppStateManager::Get())
    states->ChangeMinorState(std::string(info ? "Info Tab" : "Rules Tab"));
  // The rules tab has no values to fill in, so it skips this refresh.
  if (info) {
    SetupLeagueIcons();
    SetupPromotionAndDemotionValues();
  }
}

// Switches on the marker of the league the player's club is in and switches off the others.
void UIClubTierPopup::SetCurrentLeague() {
  const RYClubs::ClubManager* clubs = RYClubs::ClubManager::Get();
  // Membership is tested before UserClub is dereferenced. Without a club the value is -1, which
  // equals no row index, so no marker stays lit.
  const int64_t current = clubs != nullptr && clubs->UserIsInAClub() ? clubs->UserClub()->CurrentLeague : -1;
  for (size_t i = 0; i < leagues.size(); ++i) {
    if (leagues[i].currentLeagueGo) leagues[i].currentLeagueGo->SetActive(static_cast<int64_t>(i) == current);
  }
}

// Division numbers run against the league index: division 3 is league 0 and division 1 is league
// 2.
void UIClubTierPopup::SetupLeagueIcons() {
  if (UIClubLeagueIcon* icon = leagueIconDiv3.get()) icon->Setup(0);
  if (UIClubLeagueIcon* icon = leagueIconDiv2.get()) icon->Setup(1);
  if (UIClubLeagueIcon* icon = leagueIconDiv1.get()) icon->Setup(2);
}

// The lowest league, 0, gets just a promotion line and the highest, 2, just a relegation line,
// while league 1 gets both. These labels are built from localized text with the number passed in,
// so unlike the '$' labels they can be rewritten each time the tab opens.
void UIClubTierPopup::SetupPromotionAndDemotionValues() {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (config == nullptr) return;
  const auto set = [](const engine::Ref<engine::ui::Text>& label, const char* key, int32_t value) {
    if (label) label->SetText(clubs_pages::Text(key, std::to_string(value)));
  };
  set(tier2DemoText, TIER_DEMO_ID, config->GetClubLeagueDemotionThreshold(2));
  set(tier1PromoText, TIER_PROMO_ID, config->GetClubLeaguePromotionThreshold(1));
  set(tier1DemoText, TIER_DEMO_ID, config->GetClubLeagueDemotionThreshold(1));
  set(tier0PromoText, TIER_PROMO_ID, config->GetClubLeaguePromotionThreshold(0));
}

void UIClubTierPopup::Signal_InfoTab() {
  // Taps that arrive while input is not accepted are dropped before the click sound.
  if (!clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  ShowTab(ClubTierTab::Info);
}

void UIClubTierPopup::Signal_RulesTab() {
  if (!clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  ShowTab(ClubTierTab::Rules);
}

ENGINE_REGISTER_TYPE(UIClubTierPopup, UIDynamic::UIDynamicPopup);
