#pragma once
// One league of the club weekly results: badge, name and best prize, and the
// club's logo with the gold highlight, which fades out of the league the club
// played in and into the league it plays in now.

#include <cstdint>
#include <functional>
#include <string>

#include "config/records/CostData.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Animation;
class GameObject;
namespace ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace RYClubs {
class UIClubLogo;
}
class UIClubLeagueIcon;

struct ClubWeeklyLeagueData {
  bool isMaxLeague = false;
  std::string leagueName = "League 1";
  int32_t reward = 700;
  CostData::CurrencyType prizeType = CostData::CurrencyType::HardCurrency;
  bool isPreviousLeague = false;
  bool isNewLeague = false;
  bool hasPromoted = false;
  int32_t leagueIndex = 0;
};

class UIClubLeagueWeeklyResultsItem : public engine::MonoBehaviour {
 public:
  static constexpr const char* MAXIMUM_CASH_ID = "leagues_maximum_cash_prize";
  static constexpr const char* MAXIMUM_COINS_ID = "leagues_maximum_coins_prize";
  static constexpr const char* kFadeInClip = "LeagueWeeklyItemFadeIn";
  static constexpr const char* kFadeOutClip = "LeagueWeeklyItemFadeOut";
  static constexpr float kFadeOutHold = 1.0f;
  static constexpr float kFadeOutRest = 0.3f;
  static constexpr float kFadeIn = 1.5f;

  engine::Ref<UIClubLeagueIcon> leagueIcon;
  engine::Ref<engine::GameObject> leagueRays;
  engine::Ref<engine::ui::CanvasGroup> logoCanvasGroup;
  engine::Ref<engine::GameObject> logoHolder;
  engine::Ref<RYClubs::UIClubLogo> logo;
  engine::Ref<engine::ui::Text> leagueTitle;
  engine::Ref<engine::ui::Image> prizeImage;
  engine::Ref<engine::ui::Text> maximumPrizeText, prizeAmountText;
  engine::Ref<engine::ui::Image> bgOverlay;
  engine::Ref<engine::GameObject> strokeGold;
  engine::Ref<engine::ui::Image> strokeGoldImage;
  engine::Ref<engine::Animation> animClip;

  bool animationDone = false;
  bool hasPromoted = false;

  void Setup(const ClubWeeklyLeagueData& data);
  void SetupLogo();
  void BeginFadeOut(std::function<void()> action);
  void BeginFadeIn(std::function<void()> action);
  // Whether the logo and highlight show on this row now.
  bool Highlighted() const;
  const ClubWeeklyLeagueData& data() const { return data_; }

  void Fields(engine::FieldVisitor& v) override;

 private:
  void ShowHighlight(bool shown, float alpha);
  static engine::Routine BGFadeOut(engine::Ref<UIClubLeagueWeeklyResultsItem> self, std::function<void()> action);
  static engine::Routine BGFadeIn(engine::Ref<UIClubLeagueWeeklyResultsItem> self, std::function<void()> action);
  ClubWeeklyLeagueData data_;
};
