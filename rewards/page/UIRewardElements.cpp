/*
 * Binds the reward texts and panels to their field names, keeps the object hidden from the moment
 * it wakes, and words and colours the career title by the result.
 */
#include "rewards/page/UIRewardElements.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"
#include "ui/shell/LocalizedText.h"

ENGINE_REGISTER_TYPE(UIRewardElements, engine::Component);

void UIRewardElements::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("tfSinglePlayerPoints", tfSinglePlayerPoints);
  v.Field("tfPointsMulti", tfPointsMulti);
  v.Field("tfMedalBronze", tfMedalBronze);
  v.Field("tfMedalSilver", tfMedalSilver);
  v.Field("tfMedalGold", tfMedalGold);
  v.Field("tfTitle", tfTitle);
  v.Field("tfTitleMultiplayer", tfTitleMultiplayer);
  v.Field("tfMedalsLabel", tfMedalsLabel);
  v.Field("tfPlayerPointsLabel", tfPlayerPointsLabel);
  v.Field("matchPointsMultiGo", matchPointsMultiGo);
  v.Field("matchPointsSingleGo", matchPointsSingleGo);
  v.Field("multiplayerGo", multiplayerGo);
  v.Field("singleplayerGo", singleplayerGo);
}

// Nothing in this class turns the object on again, so whoever opens the rewards has to do it.
void UIRewardElements::Awake() { gameObject()->SetActive(false); }

void UIRewardElements::SetTitleTexts(bool won) {
  // A layout without this title is accepted and left alone.
  if (!tfTitle) return;
  tfTitle->SetText(UIDynamic::LocalizedText(won ? "career_challenge_completed" : "challenge_failed"));
  // Colour is set along with the text for both results, so a loss shown after a win doesn't keep
  // the gold.
  tfTitle->SetColor(won ? engine::Color(engine::Color32(250, 200, 22, 255)) : engine::Color(engine::Color32(255, 0, 0, 255)));
}
