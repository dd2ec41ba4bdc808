// The club records and configuration: league shares, palette colours, the
// logo's bundles, club equality, search defaults and the requirement table.

#include <gtest/gtest.h>

#include "clubs/ClubConfigurationData.h"
#include "clubs/ClubRequirementsHandler.h"
#include "clubs/ClubTestSupport.h"
#include "core/gameevents/GameEventTriggerData.h"
#include "testing/EngineFixture.h"

namespace club_records_test {

using namespace RYClubs;
using club_test_support::MakeClub;
using club_test_support::ScriptedClubManager;

TEST(ClubConfiguration, LeaguePrizeSharesFollowTheBuiltInTableWeightedOrNot) {
  ClubConfigurationData config;
  // Rank 0 has a share of 150 out of 1000. Weighting divides it by the sum of the shares of the
  // ten members' ranks, so 150 / 0.74 = 202.7 becomes 203.
  EXPECT_EQ(config.GetPrize(0, 1000, 10), 203);  // 150 / 0.74
  config.WeightedClubLeaguePrize = false;
  EXPECT_EQ(config.GetPrize(0, 1000, 10), 150);
  // No members gives no prize, so an empty club cannot lead to a division by zero.
  EXPECT_EQ(config.GetPrize(0, 1000, 0), 0);
  EXPECT_EQ(config.percentageByRank.size(), 22u);
}

TEST(ClubConfiguration, APrizePastTheShareTableIsNoneAndLogged) {
  LogCapture log;
  ClubConfigurationData config;
  // Two shares cover ranks 0 and 1, which puts both 2 and -1 outside the table. With five members
  // the divisor is 0.5 + 0.5 = 1, hence 500.
  config.percentageByRank = {0.5f, 0.5f};
  EXPECT_EQ(config.GetPrize(2, 1000, 2), 0);
  EXPECT_EQ(config.GetPrize(-1, 1000, 2), 0);
  // More members than shares: the shares there are make the divisor.
  EXPECT_EQ(config.GetPrize(0, 1000, 5), 500);
  // The bound is a minimum over the three calls together, so additional error lines do not fail
  // the test.
  EXPECT_GE(log.Count(engine::LogLevel::Error), 3u);
}

TEST(ClubConfiguration, ColoursComeFromThePaletteAndABadOneIsMagenta) {
  ClubConfigurationData config;
  config.SetLogoEntry({1, ClubLogoAssetType::Color_Icon, "", "#FF0000", 1});
  config.SetLogoEntry({2, ClubLogoAssetType::Color_Icon, "", "not a colour", 1});
  config.SetLogoEntry({3, ClubLogoAssetType::Color_Icon, "", "", 1});
  EXPECT_EQ(config.GetColorById(1, ClubLogoAssetType::Color_Icon), engine::Color(1, 0, 0, 1));
  // Id 4 was never set, so the fallback covers an unknown id as well as an entry whose colour
  // cannot be parsed.
  for (int32_t id : {2, 3, 4}) EXPECT_EQ(config.GetColorById(id, ClubLogoAssetType::Color_Icon), engine::Color::magenta());
  // An entry is found by id and type together: id 1 exists as Color_Icon, not as Color_Frame.
  EXPECT_EQ(config.GetColorById(1, ClubLogoAssetType::Color_Frame), engine::Color::magenta());
  const auto [colors, ids] = config.GetAllAvailableColors(ClubLogoAssetType::Color_Icon);
  // The entries that fall back to magenta are not offered for choice; only the id with a usable
  // colour is.
  EXPECT_EQ(ids, std::vector<int32_t>{1});
}

TEST(ClubConfiguration, ALogoNamesEachOfItsPackagesOnceInPatternIconFrameOrder) {
  ClubConfigurationData config;
  // The three entries share id 1 and are told apart by type. Icon and frame name the same package,
  // which must appear once in the result.
  config.SetLogoEntry({1, ClubLogoAssetType::Pattern, "patterns", "", 2});
  config.SetLogoEntry({1, ClubLogoAssetType::Icon, "shapes", "", 1});
  config.SetLogoEntry({1, ClubLogoAssetType::Frame, "shapes", "", 1});
  const ClubLogoData logo(1, {1, 2}, 1, {2}, 1, {2});
  EXPECT_EQ(config.GetBundleNameFromLogoData(logo), (std::vector<std::string>{"patterns", "shapes"}));
  // A later row with the same key replaces the earlier one in place.
  config.SetLogoEntry({1, ClubLogoAssetType::Pattern, "", "", 2});
  EXPECT_EQ(config.GetBundleNameFromLogoData(logo), std::vector<std::string>{"shapes"});
  // After the replacement the pattern adds no package, yet its id is still listed as available.
  EXPECT_EQ(config.GetAllAvailableAssetOfType(ClubLogoAssetType::Pattern), std::vector<int32_t>{1});
}

TEST(ClubInfoRecord, ClubsDifferingOnlyInIdMembersOrStandingsAreEqual) {
  // MakeClub gives both clubs the same logo values, type and requirement, so what differs is the
  // id, the member list and, once set below, the winnings.
  auto a = MakeClub("a", "Lions", {{"me", MemberRole::Captain}});
  auto b = MakeClub("b", "Lions");
  b->TotalWinnings = 99;
  EXPECT_TRUE(*a == *b);
  b->Description = "other";
  EXPECT_FALSE(*a == *b);
  // An empty requirement list reads as requirement 0 instead of reading past it.
  auto c = MakeClub("c", "Lions");
  c->RequirementIds.clear();
  EXPECT_TRUE(*a == *c);
  c->RequirementIds = {1000};
  EXPECT_FALSE(*a == *c);
  // The requirement goes back to 0 so that the logo is the only difference left: its first number
  // is 2 where MakeClub uses 1.
  c->RequirementIds = {0};
  c->LogoData = std::make_shared<CorvellClubsLogoData>(2, std::vector<int32_t>{1, 2}, 1, std::vector<int32_t>{2}, 1,
                                                       std::vector<int32_t>{2});
  EXPECT_FALSE(*a == *c);
}

TEST(ClubInfoRecord, RolesTypesAndMemberLimits) {
  auto club = MakeClub("a", "Lions", {{"cap", MemberRole::Captain}, {"vice", MemberRole::ViceCaptain}});
  EXPECT_EQ(club->GetUserRole("cap"), MemberRole::Captain);
  // A user who is not on the member list gets Member too, so the role alone does not prove
  // membership.
  EXPECT_EQ(club->GetUserRole("stranger"), MemberRole::Member);
  EXPECT_EQ(club->GetStringIDFromClubType(), "clubs_type_open");
  EXPECT_EQ(club->GetStringIDFromClubType(ClubInviteType::InviteOnly), "clubs_type_inviteonly");
  // The cast forces a value that has no text id, and the answer is an empty optional instead of a
  // wrong text.
  EXPECT_EQ(club->GetStringIDFromClubType(static_cast<ClubInviteType>(7)), std::nullopt);
}

class ClubRecordsWithManager : public EngineFixture {};

TEST_F(ClubRecordsWithManager, MemberLimitAndSearchDefaultsReadTheManagersConfiguration) {
  auto club = MakeClub("a", "Lions", {{"cap", MemberRole::Captain}});
  // No manager: a maximum of 0, which every club reaches.
  EXPECT_TRUE(club->MaxMembersReached());
  EXPECT_EQ(ClubSearchData(20).inviteTypes, std::vector<ClubInviteType>{ClubInviteType::Open});

  // Neither the club nor the search is handed the manager; once the component exists they read the
  // configuration through it.
  auto* manager = CreateObject("Clubs")->AddComponent<ScriptedClubManager>();
  auto config = std::make_shared<ClubConfigurationData>();
  // One member against a limit of 2 leaves a place free, so the club that counted as full above no
  // longer does.
  config->ClubMaxMemberCount = 2;
  config->clubSearchDefaultTypeIsOpen = false;
  manager->FillClubConfigurationData(config);
  EXPECT_FALSE(club->MaxMembersReached());
  EXPECT_TRUE(club->CanInviteNewMembers());
  const ClubSearchData search(20);
  EXPECT_EQ(search.inviteTypes, (std::vector<ClubInviteType>{ClubInviteType::Open, ClubInviteType::InviteOnly}));
  EXPECT_EQ(search.count, 20u);
  // This is the largest 32-bit unsigned value, so the default range has no lower ceiling.
  EXPECT_EQ(search.requirementsTo, 4294967295u);
  // The manager shares this configuration object, so the changed flag reaches the next
  // ClubSearchData without filling it in again.
  config->clubSearchDefaultTypeIsOpen = true;
  EXPECT_EQ(ClubSearchData(20).inviteTypes, std::vector<ClubInviteType>{ClubInviteType::Open});
}

// A requirement table as the sheet gives it: "coins" against each demanded value.
class WinningsRequirements : public ClubRequirementsHandler {
 public:
  void ParseRequirements() override {
    for (int32_t value : {0, 1000, 5000}) {
      ClubRequirementConfigData data;
      // The size before the insert is the next id, so 0, 1000 and 5000 get ids 0, 1 and 2. Parsing
      // the same table twice would add ids 3 to 5 instead of replacing the first three.
      data.id = static_cast<int32_t>(clubRequirementConfigData.size());
      data.tag = value == 0 ? "none" : "coins";
      data.requirementValue = value;
      data.guiDisplayValue = std::to_string(value);
      // The variable name must match the one CreateEventTriggerData supplies. For 1000 the text is
      // CHECK(VAR(coins) >= 1000).
      data.actionDataCheck = "CHECK(VAR(coins) >= " + std::to_string(value) + ")";
      SetRequirement(data);
    }
  }
  std::unique_ptr<RYGameEvents::GameEventTriggerData> CreateEventTriggerData() override {
    return std::make_unique<RYGameEvents::GameEventTriggerData>("coins", coins);
  }
  // Read each time trigger data is created, so a test can change it between checks without parsing
  // again.
  int32_t coins = 0;
};

TEST(ClubRequirements, ConditionsAreTestedAgainstThePlayer) {
  WinningsRequirements table;
  table.ParseRequirements();
  // 1200 lies between the 1000 of id 1 and the 5000 of id 2, so the first check passes and the
  // second fails.
  table.coins = 1200;
  EXPECT_TRUE(table.IsRequirementValid(std::vector<int32_t>{1}));
  EXPECT_FALSE(table.IsRequirementValid(std::vector<int32_t>{2}));
  // No requirement is met by anybody; an unknown first id by nobody, whatever follows.
  table.coins = 0;
  EXPECT_TRUE(table.IsRequirementValid(std::vector<int32_t>{}));
  EXPECT_FALSE(table.IsRequirementValid(std::vector<int32_t>{9, 0}));
  // Missing player data fails even requirement 0, because null is tested before the ids are looked
  // at.
  EXPECT_FALSE(table.IsRequirementValid(nullptr, {0}));
  EXPECT_EQ(table.GetAllRequirementTags(), (std::vector<std::string>{"none", "coins"}));
  EXPECT_EQ(table.GetDisplayValuesByTag("coins"), (std::vector<std::string>{"1000", "5000"}));
}

TEST(ClubRequirements, IdsAndValuesConvertWithoutReadingPastTheTable) {
  LogCapture log;
  WinningsRequirements table;
  table.ParseRequirements();
  EXPECT_EQ(table.GetIDFromValue(5000), 2);
  // No entry has 77, and the fallback 0 is also a real id, so a caller cannot tell the two apart
  // by the result.
  EXPECT_EQ(table.GetIDFromValue(77), 0);
  EXPECT_EQ(table.GetValueFromID(1), 1000);
  EXPECT_EQ(table.GetValueFromID(3), std::nullopt);
  // Ids with a gap: the walk skips the missing id instead of reading it.
  table.clubRequirementConfigData.erase(table.clubRequirementConfigData.begin() + 1);
  // Ids 0 and 2 remain and the size is 2, so the walk tries 0 and 1 and ends before 2. The value
  // 5000 is not found and gives 0.
  EXPECT_EQ(table.GetIDFromValue(5000), 0);
  EXPECT_EQ(table.GetIDFromValue(0), 0);
  // One error comes from GetValueFromID(3) and one warning from the missing id 1. Looking up 0
  // returns at the first id, before the gap.
  EXPECT_GE(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 2u);
}

}  // namespace club_records_test
