// A career rank's prize view, as its row sets it up from the rank's sheet row.

#include "career/prizes/UICareerScrollerPrizeRow.h"

#include <gtest/gtest.h>

#include "career/core/CareerRanksHandler.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITestSupport.h"
#include "seasonpass/UISeasonItemExclusiveText.h"
#include "seasonpass/UISeasonItemKinds.h"
#include "seasonpass/UISeasonItemPool.h"
#include "testing/EngineFixture.h"

namespace {

class CareerPrizeRowTest : public EngineFixture {};

// The exclusive tag belongs to the season's track: a career rank's item shows
// none, even when the career's sheet names one for the rank.
TEST_F(CareerPrizeRowTest, ACareerItemPrizeShowsNoExclusiveTagWhateverItsSheetSays) {
  engine::ui::testsupport::TestCanvas canvas = engine::ui::testsupport::MakeCanvas(1080, 1920);
  engine::GameObject* holder = engine::GameObject::Create("Pools");
  holder->transform()->SetParent(canvas.go->transform(), false);
  auto* pools = holder->AddComponent<UISeasonItemPool>();
  pools->equipTemplate = "ui/season/SeasonItemEquip";
  pools->Malloc(holder->transform());

  engine::GameObject* rowObject = engine::GameObject::Create("Row");
  rowObject->AddComponent<engine::ui::RectTransform>();
  rowObject->transform()->SetParent(canvas.go->transform(), false);
  engine::GameObject* place = engine::GameObject::Create("PrizeRect");
  auto* placeRect = place->AddComponent<engine::ui::RectTransform>();
  place->transform()->SetParent(rowObject->transform(), false);
  auto* row = rowObject->AddComponent<UICareerScrollerPrizeRow>();
  row->prizeRect = placeRect;

  CareerRanksHandler::CareerProgressionData rank;
  rank.rank = 3;
  rank.freePrizeId = 5000;  // a ball: an item prize
  rank.freePrizeAmount = 1;
  rank.freePrizeExclusiveTag = "battle_pass_exclusive";
  row->Setup(rank, pools);

  auto* view = dynamic_cast<UISeasonItemEquip*>(row->itemData.item.get());
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->exclusiveTextInstance.get(), nullptr);
  EXPECT_FALSE(view->exclusiveTextInstance->gameObject()->activeSelf());
  EXPECT_FALSE(view->exclusiveTextInstance->prevData.exclusiveText.has_value());
}

}  // namespace
