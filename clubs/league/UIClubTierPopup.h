#pragma once
// The club leagues at a glance: each league's top prize and its promotion
// and relegation thresholds (info tab), and the league rules (rules tab).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/records/CostData.h"
#include "engine/Ref.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class ButtonStateSwapper;
class UIClubLeagueIcon;

class UIClubTierPopup : public UIDynamic::UIDynamicPopup {
 public:
  enum class ClubTierTab : int32_t { Info = 0, Rules = 1 };
  static constexpr const char* TIER_PROMO_ID = "club_league_promoted";
  static constexpr const char* TIER_DEMO_ID = "club_league_relegated";

  struct LeagueElement {
    engine::Ref<engine::ui::Image> prizeImage;
    engine::Ref<engine::ui::Text> prizeText, promotionText, relegationText;
    engine::Ref<engine::GameObject> currentLeagueGo;
    void Fields(engine::FieldVisitor& v);
  };

  engine::Ref<ButtonStateSwapper> btInfoTab, btRulesTab;
  engine::Ref<engine::GameObject> infoTab, rulesTab;
  std::vector<LeagueElement> leagues;
  engine::Ref<engine::ui::Text> tier2DemoText, tier1PromoText, tier1DemoText, tier0PromoText;
  engine::Ref<UIClubLeagueIcon> leagueIconDiv3, leagueIconDiv2, leagueIconDiv1;
  ClubTierTab currentTab = ClubTierTab::Info;

  // The third icon of the currency's list; none when the list is shorter (logged).
  static std::shared_ptr<engine::Sprite> GetPrizeSprite(CostData::CurrencyType type);

  void OnInstantiate() override;
  void Show() override;
  void ShowTab(ClubTierTab tab);
  void SetCurrentLeague();
  void SetupLeagueIcons();
  void SetupPromotionAndDemotionValues();
  void Signal_InfoTab();
  void Signal_RulesTab();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
