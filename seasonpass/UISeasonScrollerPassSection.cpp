/*
 * Applies the season's colours, labels and line sprite to the column header, and resets the state
 * of the prize preview. Setup reads the art from the season manager at each call, so it has to run
 * again after the season's art changes. The two components share no state.
 */
#include "seasonpass/UISeasonScrollerPassSection.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/SeasonBundleData.h"
#include "seasonpass/SeasonManager.h"
#include "ui/shell/LocalizedText.h"

ENGINE_REGISTER_TYPE(UISeasonScrollerPassSection, engine::MonoBehaviour);
ENGINE_REGISTER_TYPE(UISeasonScrollerNextInterestingPrize, engine::MonoBehaviour);

void UISeasonScrollerPassSection::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("bg", bg);
  v.Field("bgGradient", bgGradient);
  v.Field("tfFree", tfFree);
  v.Field("tfPass", tfPass);
  v.Field("verticalBarExternal", verticalBarExternal);
  v.Field("verticalBarExternal2", verticalBarExternal2);
  v.Field("verticalBarInternal", verticalBarInternal);
  v.Field("verticalLinePass", verticalLinePass);
  v.Field("horizontalDivider", horizontalDivider);
}

void UISeasonScrollerPassSection::Setup() {
  RYSeasonPass::SeasonManager* season = RYSeasonPass::SeasonManager::Get();
  // A bundle of another type casts to null and is treated like missing art.
  std::shared_ptr<CorvellSeasonBundleData> art =
      season != nullptr ? std::dynamic_pointer_cast<CorvellSeasonBundleData>(season->GetBundleData()) : nullptr;
  // Without art the labels are not written either, so the header keeps whatever texts and colours
  // it had.
  if (!art) return;
  if (tfFree) {
    tfFree->SetColor(art->freeLabelColor);
    tfFree->SetText(UIDynamic::LocalizedText("battle_pass_free"));
  }
  if (tfPass) {
    tfPass->SetColor(art->passLabelColor);
    tfPass->SetText(UIDynamic::LocalizedText("battle_pass_name"));
  }
  if (verticalBarExternal) verticalBarExternal->SetColor(art->PrizeRowVerticalBarExternalColor);
  if (verticalBarExternal2) verticalBarExternal2->SetColor(art->PrizeRowVerticalBarExternalColor2);
  if (verticalBarInternal) verticalBarInternal->SetColor(art->PrizeRowVerticalBarInternalColor);
  if (bg) bg->SetColor(art->RowBgColor);
  if (bgGradient) bgGradient->SetColor(art->RowBgGradientColor);
  if (horizontalDivider) horizontalDivider->SetColor(art->PrizeRowTopShadowColor);
  if (verticalLinePass) {
    verticalLinePass->SetSprite(art->VerticalLinePassRowSprite);
    // A season without this sprite hides the line. The flag is set both ways, so a later Setup
    // with a sprite brings the line back.
    verticalLinePass->gameObject()->SetActive(art->VerticalLinePassRowSprite != nullptr);
  }
}

void UISeasonScrollerNextInterestingPrize::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("root", root);
}

void UISeasonScrollerNextInterestingPrize::Init() {
  isVisible = false;
  if (root) root->SetActive(false);
  // Rank 0 is a real row of the track, so -1 is used to stand for no rank.
  currentPrizeRank = -1;
  nextPrizeRankToShow = -1;
}
