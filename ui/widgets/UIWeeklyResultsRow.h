#pragma once
// A league's row in a weekly results list: title, best prize, rays for the
// top league, and the highlight (overlay, gold stroke and the player's or
// club's marker) that fades out of last week's league and into the new one.
// The lists' own rows say what the marker is and fill it.

#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "ui/widgets/WeeklyLeagueRow.h"

namespace engine {
class Animation;
class GameObject;
namespace ui {
class Graphic;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UIWeeklyResultsRow : public engine::MonoBehaviour {
 public:
  static constexpr const char* MAXIMUM_CASH_ID = "leagues_maximum_cash_prize";
  static constexpr const char* MAXIMUM_COINS_ID = "leagues_maximum_coins_prize";
  static constexpr const char* kFadeInClip = "LeagueWeeklyItemFadeIn";
  static constexpr const char* kFadeOutClip = "LeagueWeeklyItemFadeOut";
  static constexpr float kFadeOutHold = 1.0f;
  static constexpr float kFadeOutRest = 0.3f;
  static constexpr float kFadeIn = 1.5f;

  engine::Ref<engine::GameObject> leagueRays;
  engine::Ref<engine::ui::Text> leagueTitle;
  engine::Ref<engine::ui::Image> prizeImage;
  engine::Ref<engine::ui::Text> maximumPrizeText, prizeAmountText;
  engine::Ref<engine::ui::Image> bgOverlay;
  engine::Ref<engine::GameObject> strokeGold;
  engine::Ref<engine::ui::Image> strokeGoldImage;
  engine::Ref<engine::Animation> animClip;

  bool animationDone = false;
  bool hasPromoted = false;

  void BeginFadeOut(std::function<void()> action);
  void BeginFadeIn(std::function<void()> action);

  void Fields(engine::FieldVisitor& v) override;

 protected:
  // The marker's holder, shown with the highlight.
  virtual engine::GameObject* MarkerHolder() const = 0;
  // The marker drawn at full strength, for a row that was and is the player's.
  virtual void ShowMarkerOpaque() = 0;
  virtual void PlayPromotionSound() = 0;

  // Title, prize amount, rays, and where the player was last week and is
  // now (a recycled row keeps what its fades did).
  void ShowLeague(const WeeklyLeagueRow& row);
  // The best prize's caption and currency picture.
  void ShowPrize(bool cash);
  bool HighlightShown() const;
  void ShowHighlight(bool shown, float alpha);
  // Only the alpha moves: the colours stay as the editor set them.
  static void SetAlpha(engine::ui::Graphic* graphic, float alpha);

  // The marker's scale while shown.
  engine::Vector3 markerShownScale = engine::Vector3::one();

 private:
  static engine::Routine BGFadeOut(engine::Ref<UIWeeklyResultsRow> self, std::function<void()> action);
  static engine::Routine BGFadeIn(engine::Ref<UIWeeklyResultsRow> self, std::function<void()> action);
  bool isPreviousLeague_ = false;
  bool isNewLeague_ = false;
};
