/*
 * Checks how a bag opening series picks the next bag, counts what is left and chooses the
 * criterion it shows. The fixture loads a small configuration with three bags and top-down
 * priority, Own sets what the player holds, and OpenNext plays one round: ask, take one away,
 * report it opened. The series reads the player's quantities afresh, so Own may be called before
 * or after it is built.
 */
#include "config/records/OpenBagSetupData.h"

#include <gtest/gtest.h>

#include "persistence/PlayerData.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace {

using C = BagData::BagCategory;
using Flow = OpenBagSetupData::OpeningFlowCriteria;

// A category without an entry here has no bag that Own could look up, so tests may own common,
// premium and vip bags only.
constexpr const char* kBags = R"({
  "bagsList": [
    {"id": 3000, "tag": "bag_common", "itemsType": "common"},
    {"id": 3001, "tag": "bag_premium", "itemsType": "premium"},
    {"id": 3002, "tag": "bag_vip", "itemsType": "vip"}],
  "generalList": [{"allBagsPriorityOrderCriteria": "TopDown"}]
})";

class OpenBagSetupDataTest : public config_test::SheetsFixture {
 protected:
  // The base goes first, and the sheets are loaded before the two parse calls turn them into
  // records.
  void SetUp() override {
    SheetsFixture::SetUp();
    Load(kBags);
    manager->ParseBagsList();
    manager->ParseGeneralList();
    player = CreateWith<PlayerData>("player");
  }
  // Sets the owned quantity of the configured bag of that category.
  void Own(C category, int32_t quantity) {
    // UpdateBagsOwned takes a difference, not a total: with 3 owned, asking for 2 passes -1. A bag
    // without a record counts as 0.
    const int32_t id = manager->GetBagInfo(category)->id;
    const auto owned = player->GetBagsInfo(id);
    player->UpdateBagsOwned(id, quantity - (owned ? owned->quantity : 0));
  }
  // Opens the next bag as the server would: one fewer owned.
  std::optional<C> OpenNext(OpenBagSetupData& series) {
    const std::optional<C> next = series.GetNextBagToOpen();
    // With nothing left the player stays untouched, but OnBagOpened still runs, so extra rounds
    // also check that a finished series stays put.
    if (next) Own(*next, OpenBagSetupData::Owned(*next) - 1);
    series.OnBagOpened();
    return next;
  }

  PlayerData* player = nullptr;
};

TEST_F(OpenBagSetupDataTest, CategoriesMapOntoTheirCriterionAndEverythingElseOntoAllBags) {
  // The cast 42 stands for a value outside the listed categories and checks the fallback.
  const std::vector<std::pair<C, Flow>> table = {
      {C::common, Flow::AllCommon},        {C::premium, Flow::AllPremium},   {C::vip, Flow::AllVip},
      {C::legendary, Flow::AllBags},       {C::commonPromo, Flow::AllBags},  {C::premiumPromo, Flow::AllBags},
      {C::vipPromo, Flow::AllBags},        {C::timedCommon, Flow::AllBags},  {C::timedPremium, Flow::AllBags},
      {C::timedVip, Flow::AllBags},        {C::tutorial, Flow::AllBags},     {static_cast<C>(42), Flow::AllBags}};
  for (const auto& [category, flow] : table) {
    EXPECT_EQ(BagCategoryExtensions::ToCriteriaCategory(category), flow) << static_cast<int32_t>(category);
  }
}

TEST_F(OpenBagSetupDataTest, AllBagsTopDownOpensTheVipBagFirstThenTheStandardOnes) {
  Own(C::common, 2);
  Own(C::vip, 1);
  OpenBagSetupData series(Flow::AllBags, false, std::nullopt);
  EXPECT_EQ(series.openingBagPriorityCriteria, OpenBagSetupData::OpeningPriorityCriteria::TopDown);
  std::vector<std::pair<std::optional<C>, int32_t>> steps;
  for (int32_t i = 0; i < 4; ++i) {
    // Counted before the opening, so each pair holds the bag and the number including it: one vip
    // and two common give 3 at first.
    const int32_t count = series.GetNumberOfBagsToOpen();
    steps.emplace_back(OpenNext(series), count);
  }
  EXPECT_EQ(steps, (std::vector<std::pair<std::optional<C>, int32_t>>{
                       {C::vip, 3}, {C::common, 2}, {C::common, 1}, {std::nullopt, 0}}));
  EXPECT_EQ(series.openingIdx, 0);  // no forced list: opening changes nothing
}

TEST_F(OpenBagSetupDataTest, AForcedListGoesFirstThenTheOwnedBagsByPriority) {
  Own(C::premium, 2);
  Own(C::common, 3);
  OpenBagSetupData series(Flow::AllBags, false, {C::premium, C::premium});
  // Replaces the TopDown that the constructor took from the configuration.
  series.openingBagPriorityCriteria = OpenBagSetupData::OpeningPriorityCriteria::BottomUp;
  // More owned bags than the list names: the button shows the criterion.
  EXPECT_EQ(series.GetVisibleOpeningFlowCriteria(), Flow::AllBags);
  EXPECT_EQ(series.GetNumberOfBagsToOpen(), 5);  // the owned count, not the list's
  std::vector<std::optional<C>> opened;
  std::vector<Flow> shown;
  // Six rounds for five bags, so that the last one finds nothing.
  for (int32_t i = 0; i < 6; ++i) {
    opened.push_back(OpenNext(series));
    shown.push_back(series.GetVisibleOpeningFlowCriteria());
  }
  EXPECT_EQ(opened, (std::vector<std::optional<C>>{C::premium, C::premium, C::common, C::common, C::common,
                                                    std::nullopt}));
  // Owned 4 and 3 exceed the list; from 2 on the list's one category shows.
  EXPECT_EQ(shown, (std::vector<Flow>{Flow::AllBags, Flow::AllBags, Flow::AllPremium, Flow::AllPremium,
                                      Flow::AllPremium, Flow::AllPremium}));
  // The two listed premiums moved the index; the three commons and the empty round did not.
  EXPECT_EQ(series.openingIdx, 2);
}

TEST_F(OpenBagSetupDataTest, AForcedOnlySeriesEndsWithItsListWhateverIsOwned) {
  Own(C::vip, 5);
  OpenBagSetupData series(Flow::AllBags, true, {C::common, C::premium});
  EXPECT_EQ(series.GetNumberOfBagsToOpen(), 2);
  EXPECT_EQ(series.GetVisibleOpeningFlowCriteria(), Flow::AllBags);  // two categories
  // The list is returned whether or not such a bag is owned.
  EXPECT_EQ(series.GetNextBagToOpen(), C::common);
  // Called without changing what is owned: the index alone moves a forced series on.
  series.OnBagOpened();
  EXPECT_EQ(series.GetNumberOfBagsToOpen(), 1);
  series.OnBagOpened();
  EXPECT_EQ(series.GetNextBagToOpen(), std::nullopt);
  EXPECT_EQ(series.GetNumberOfBagsToOpen(), 0);
  series.OnBagOpened();  // used up: nothing changes
  EXPECT_EQ(series.openingIdx, 2);
}

TEST_F(OpenBagSetupDataTest, OneCategorySeriesFollowTheOwnedCountOfThatCategory) {
  Own(C::premium, 1);
  OpenBagSetupData premium(Flow::AllPremium, false, std::nullopt);
  // The list is wrapped explicitly because a bare {} would give an empty optional, not a present
  // list without entries.
  OpenBagSetupData vip(Flow::AllVip, false, std::optional<std::vector<C>>(std::vector<C>{}));
  EXPECT_EQ(premium.GetNextBagToOpen(), C::premium);
  EXPECT_EQ(premium.GetNumberOfBagsToOpen(), 1);
  // The owned premium bag does not count for a vip series.
  EXPECT_EQ(vip.GetNextBagToOpen(), std::nullopt);
  EXPECT_EQ(vip.GetVisibleOpeningFlowCriteria(), Flow::AllVip);
  // Read afresh: a bag bought meanwhile counts.
  Own(C::vip, 2);
  EXPECT_EQ(vip.GetNumberOfBagsToOpen(), 2);
  // A forced list of a timed category shows the series' criterion.
  OpenBagSetupData timed(Flow::AllCommon, true, {C::timedCommon});
  // timedCommon itself maps onto AllBags, so AllCommon can only come from the series.
  EXPECT_EQ(timed.GetVisibleOpeningFlowCriteria(), Flow::AllCommon);
}

}  // namespace
