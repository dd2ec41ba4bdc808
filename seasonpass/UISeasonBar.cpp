/*
 * Draws season progress on a pair of sliders with a rank and a points text, in the colours of the
 * season's bundle. Init stores the bundle and calls SetBarValue, which reads the season manager,
 * writes texts and fill, and ends in SetBarGFX for the colours. Without a season manager
 * SetBarValue changes nothing; without a bundle the values still appear but the colours stay as
 * they were.
 */
#include "seasonpass/UISeasonBar.h"

#include <string>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/SeasonBundleData.h"
#include "seasonpass/SeasonManager.h"
#include "ui/shell/LocalizedText.h"

ENGINE_REGISTER_TYPE(UISeasonBar, engine::MonoBehaviour);

void UISeasonBar::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("boosted", boosted);
  v.Field("upBar", upBar);
  v.Field("downBar", downBar);
  v.Field("barBG", barBG);
  v.Field("barFGup", barFGup);
  v.Field("barFGdown", barFGdown);
  v.Field("barRightImg", barRightImg);
  v.Field("barTextPercentage", barTextPercentage);
  v.Field("barTextRank", barTextRank);
}

// The bundle is stored first because SetBarValue ends in SetBarGFX, which returns early without
// one.
void UISeasonBar::Init(std::shared_ptr<CorvellSeasonBundleData> bundleData) {
  bundle = std::move(bundleData);
  SetBarValue();
}

float UISeasonBar::Fill() const { return upBar ? upBar->value() : 0.0f; }

void UISeasonBar::SetBarValue() {
  const RYSeasonPass::SeasonManager* season = RYSeasonPass::SeasonManager::Get();
  if (season == nullptr) return;
  const RYSeasonPass::SeasonManager::ProgressionData& progress = season->ActualProgressionData;
  // A completed season keeps this full fill; otherwise the share of the current step replaces it:
  // 30 of 120 points reads "30/120" and fills 0.25.
  float fill = 1.0f;
  if (season->SeasonCompleted()) {
    // Once completed, one less than the stored rank is shown: 31 reads as 30.
    if (barTextRank) barTextRank->SetText(std::to_string(progress.rank - 1));
    if (barTextPercentage) barTextPercentage->SetText(UIDynamic::LocalizedText("battle_pass_progress_completed"));
  } else {
    if (barTextRank) barTextRank->SetText(std::to_string(progress.rank));
    if (barTextPercentage)
      barTextPercentage->SetText(std::to_string(progress.progressionStep) + "/" + std::to_string(progress.progressionStepCap));
    // A cap of 0 cannot come from ascending points; shown empty rather than divided by.
    fill = progress.progressionStepCap > 0
               ? static_cast<float>(progress.progressionStep) / static_cast<float>(progress.progressionStepCap)
               : 0.0f;
  }
  // Set without notifying, so listeners to the sliders' changes are not called.
  if (upBar) upBar->SetValueWithoutNotify(fill);
  if (downBar) downBar->SetValueWithoutNotify(fill);
  SetBarGFX();
}

void UISeasonBar::SetBarGFX() {
  if (!bundle) return;
  const RYSeasonPass::SeasonManager* season = RYSeasonPass::SeasonManager::Get();
  const bool completed = season != nullptr && season->SeasonCompleted();
  if (barBG) barBG->SetColor(bundle->ProgressBarBgColor);
  // Background, rank text and icon material lie outside this check and follow the bundle on both
  // kinds of bar.
  if (!boosted) {
    if (barFGup) barFGup->SetColor(completed ? bundle->ProgressBarCompletedColorUp : bundle->ProgressBarProgressionColorUp);
    if (barFGdown)
      barFGdown->SetColor(completed ? bundle->ProgressBarCompletedColorDown : bundle->ProgressBarProgressionColorDown);
    if (barTextPercentage) {
      barTextPercentage->SetColor(bundle->ProgressBarValueTextColor);
      if (auto* outline = barTextPercentage->gameObject()->GetComponent<engine::ui::Outline>())
        outline->effectColor = bundle->ProgressBarValueTextOutlineColor;
    }
  }
  if (barTextRank) barTextRank->SetColor(bundle->ProgressBarRankTextColor);
  if (barRightImg && bundle->RankIconMaterial) barRightImg->SetMaterial(bundle->RankIconMaterial);
}
