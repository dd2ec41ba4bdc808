#pragma once
// The reward elements shared by the reward page and its steps: the score
// and medal panels, the titles and the match-points rows. The object hides
// itself when it is made; the reward page shows it while it is open.

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

class UIRewardElements : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Text> tfSinglePlayerPoints;
  engine::Ref<engine::ui::Text> tfPointsMulti;
  engine::Ref<engine::ui::Text> tfMedalBronze;
  engine::Ref<engine::ui::Text> tfMedalSilver;
  engine::Ref<engine::ui::Text> tfMedalGold;
  engine::Ref<engine::ui::Text> tfTitle;
  engine::Ref<engine::ui::Text> tfTitleMultiplayer;
  engine::Ref<engine::ui::Text> tfMedalsLabel;
  engine::Ref<engine::ui::Text> tfPlayerPointsLabel;
  engine::Ref<engine::GameObject> matchPointsMultiGo;
  engine::Ref<engine::GameObject> matchPointsSingleGo;
  engine::Ref<engine::GameObject> multiplayerGo;
  engine::Ref<engine::GameObject> singleplayerGo;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

  // The career result title: gold "career_challenge_completed" or red "challenge_failed".
  void SetTitleTexts(bool won);
};
