#pragma once
// The floating points of target hits in the stadium, turned to the camera:
// one pop-up per hit in the matches, several at once in the mini-games
// (gained and lost points), kept apart on the screen and hidden after their
// life. Copies of the mini-game templates are made on demand and reused.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match_ui/ingame/ScorePlusItem.h"

namespace engine {
class Camera;
}
namespace Rerora::Targets {
struct TargetHit;
}

class ScorePlusContainer : public engine::MonoBehaviour {
 public:
  // Screen width of one pop-up, pixels.
  static constexpr float kItemWidth = 80;

  // ---- scene data ----
  engine::Ref<ScorePlusItem> SuperchargedOrange, SuperchargedBlue, NormalOrange, NormalBlue, NormalWhite,
      NormalMinigame, NormalMinigameRed;

  // ---- state ----
  bool orange = false, white = false, gold = false, thunder = false, moving = false;
  engine::Ref<engine::Camera> refCamera;
  std::vector<engine::Ref<ScorePlusItem>> duplicatedScoreItems, duplicatedRedScoreItems;

  ScorePlusContainer();
  ~ScorePlusContainer() override;

  // The container of the match scene: made from its template on first use.
  static ScorePlusContainer* Find();
  // The one FindObjectOfType<ScorePlusContainer>(true) finds, or null. Every
  // turn asks: while it is the only one alive, the last answer is kept instead
  // of scanning every object again.
  static ScorePlusContainer* FindExisting();

  void ShowPlayerPointsNotice(int32_t points, int32_t extraScore, const Rerora::Targets::TargetHit& hit,
                              const std::string& overrideStrokeColor, bool setHigherRenderQueue);
  void ShowMultiplePlayerPointsNotice(int32_t points, int32_t extraScore, const Rerora::Targets::TargetHit& hit,
                                      float life);
  void HidePlayerPointsNotice();
  void ClearInstantiated();
  void CheckPosition(ScorePlusItem& scoreItem, const std::vector<engine::Ref<ScorePlusItem>>& listToCompare);

  void LateUpdate() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine DisableDelayed(float delay, engine::Ref<ScorePlusItem> scoreItem);
  engine::Vector3 PlaceNear(engine::Vector3 hitPoint);
  void MoveTo(ScorePlusItem& item, engine::Vector3 screen);
};
