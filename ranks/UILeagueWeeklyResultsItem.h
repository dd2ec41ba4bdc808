#pragma once
// One league of the weekly league results: emblem, name, best prize, and the
// player's marker, which fades out of last week's league and into the new one.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ranks/LeagueListAdapter.h"

namespace engine {
class Animation;
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UILeagueWeeklyResultsItem : public engine::MonoBehaviour {
 public:
  static constexpr const char* MAXIMUM_CASH_ID = "leagues_maximum_cash_prize";
  static constexpr const char* MAXIMUM_COINS_ID = "leagues_maximum_coins_prize";
  static constexpr const char* kFadeInClip = "LeagueWeeklyItemFadeIn";
  static constexpr const char* kFadeOutClip = "LeagueWeeklyItemFadeOut";
  static constexpr float kFadeOutHold = 1.0f;
  static constexpr float kFadeOutRest = 0.3f;
  static constexpr float kFadeIn = 1.5f;

  engine::Ref<engine::ui::Image> leagueIcon;
  engine::Ref<engine::ui::Text> leagueIconText;
  engine::Ref<engine::GameObject> leagueRays;
  engine::Ref<engine::GameObject> avatarHolder;
  engine::Ref<engine::ui::Image> avatarIcon, avatarIconOutline;
  engine::Ref<engine::ui::Text> leagueTitle;
  engine::Ref<engine::ui::Image> prizeImage;
  engine::Ref<engine::ui::Text> maximumPrizeText, prizeAmountText;
  engine::Ref<engine::ui::Image> bgOverlay;
  engine::Ref<engine::GameObject> strokeGold;
  engine::Ref<engine::ui::Image> strokeGoldImage;
  engine::Ref<engine::Animation> animClip;

  std::string avatarUrl;
  bool animationDone = false;
  bool hasPromoted = false;

  void Setup(const LeagueData& data);
  void SetupProfileIcon();
  void BeginFadeOut(std::function<void()> action);
  void BeginFadeIn(std::function<void()> action);
  // Whether the marker shows on this row now.
  bool MarkerShown() const;

  void Fields(engine::FieldVisitor& v) override;

 private:
  void ShowMarker(bool shown, float alpha);
  static engine::Routine FadeOut(engine::Ref<UILeagueWeeklyResultsItem> self, std::function<void()> action);
  static engine::Routine FadeIn(engine::Ref<UILeagueWeeklyResultsItem> self, std::function<void()> action);
  LeagueData data_;
};
