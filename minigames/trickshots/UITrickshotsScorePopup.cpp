/*
 * Fills the end-of-run popup and, after a premium run with extra points, counts those points into
 * the total. Show writes the plain session score, then schedules the count through a routine. The
 * routine starts it by setting animatePoints, and Update moves the numbers frame by frame until
 * the interpolation reaches 1. Both labels are worked out from sessionScore and premiumScore,
 * which stay unchanged during the count.
 */
#include "minigames/trickshots/UITrickshotsScorePopup.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "minigames/trickshots/TrickshotsManager.h"
#include "persistence/LocalizationManager.h"

ENGINE_REGISTER_TYPE(UITrickshotsScorePopup, UIDynamic::UIDynamicPopup);

namespace {

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

void UITrickshotsScorePopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("totalText", totalText);
  v.Field("extraText", extraText);
  v.Field("extraParent", extraParent);
  v.Field("extraLine", extraLine);
}

void UITrickshotsScorePopup::Show() {
  const TrickshotsManager* tricks = TrickshotsManager::Instance();
  const bool extra = tricks != nullptr && tricks->ExtraScorePremium() >= 1 && tricks->IsPremiumChallenge();
  SetShown(extraParent, extra);
  SetShown(extraLine, false);
  // Stops a count left over from an earlier showing before the scores below are replaced.
  animatePoints = false;
  sessionScore = tricks != nullptr ? tricks->SessionScore() : 0;
  SetText(totalText, std::to_string(sessionScore));
  UIDynamic::UIDynamicPopup::Show();
  if (!extra) return;
  premiumScore = tricks->ExtraScorePremium();
  LocalizationManager* texts = LocalizationManager::Instance();
  localizedExtraScore = texts != nullptr ? texts->GetLocaleString("trickshot_score_popup_extra") : "trickshot_score_popup_extra";
  // Puts the points in place of the first $ sign, so 50 points read +50 there. A text without the
  // sign is shown as it is.
  if (const size_t at = localizedExtraScore.find('$'); at != std::string::npos)
    localizedExtraScore.replace(at, 1, "+" + std::to_string(premiumScore));
  SetText(extraText, localizedExtraScore);
  StartRoutine(StartPointsAnimationLater());
}

engine::Routine UITrickshotsScorePopup::StartPointsAnimationLater() {
  // Leaves the full sentence readable for a moment, since the first counting frame replaces it
  // with the bare number.
  co_await engine::WaitForSeconds{0.4f};
  StartPointsAnimation();
}

void UITrickshotsScorePopup::StartPointsAnimation() {
  SetShown(extraLine, true);
  lerpInterpolation = 0;
  animatePoints = true;
}

void UITrickshotsScorePopup::Update() {
  UIDynamic::UIDynamicPopup::Update();
  if (!animatePoints) return;
  // A zero wait counts the points in at once.
  lerpInterpolation += animationDuration > 0 ? engine::Time::deltaTime() / animationDuration : 1.0f;
  // The last frame usually overshoots 1, and the cap makes the count end on the exact sum.
  const float t = std::min(lerpInterpolation, 1.0f);
  // With a session score of 200 and 50 extra points, t = 0.5 shows 225 here and +25 in the other
  // label. Fractions are dropped.
  const auto total = static_cast<int32_t>(engine::Mathf::Lerp(static_cast<float>(sessionScore),
                                                              static_cast<float>(sessionScore + premiumScore), t));
  const auto left = static_cast<int32_t>(engine::Mathf::Lerp(static_cast<float>(premiumScore), 0.0f, t));
  SetText(totalText, std::to_string(total));
  SetText(extraText, "+" + std::to_string(left));
  if (lerpInterpolation >= 1) {
    SetShown(extraLine, false);
    animatePoints = false;
  }
}
