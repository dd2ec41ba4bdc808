// The create tab from its template against a scripted club server module:
// typed names and descriptions checked and filtered, the form's lines, the
// price check and the creation request with the chosen requirement.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clubs/ClubInfo.h"
#include "clubs/ClubTestSupport.h"
#include "clubs/pages/UIClubsCreateTab.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"
#include "ui/widgets/UICustomBalloon.h"

namespace clubs_create_tab_test {

using WinningType = WinningsRequirement::WinningType;

// Stands in for the server by recording each creation request in created without answering it. A
// test reads what was sent from there and plays the server's answer itself, through
// onErrorResponse.
class CreateServerModule : public club_test_support::ScriptedClubServerModule {
 public:
  using ScriptedClubServerModule::ScriptedClubServerModule;
  std::vector<RYClubs::ClubInfo> created;
  void RequestClubCreation(const RYClubs::ClubInfo& club) override { created.push_back(club); }
};

class CreateClubManager : public club_test_support::ScriptedClubManager {
 public:
  // Replaces the module of the scripted base with the recording one, and this is what makes the
  // cast in creator() valid.
  void CreateClubServerModule() override { clubServerModule = std::make_unique<CreateServerModule>(this); }
  // The static_cast is unchecked: it needs CreateClubServerModule to have run and to have built a
  // CreateServerModule.
  CreateServerModule& creator() { return static_cast<CreateServerModule&>(*clubServerModule); }
};

class ClubsCreateTabTest : public EngineFixture {
 protected:
  // Player data and club configuration are in place before the tab is instantiated and shown, so
  // it can find both. The player owns 1000 coins against a cost of 500, which lets a test reach
  // the text checks unless it lowers the coins.
  void SetUp() override {
    EngineFixture::SetUp();
    CreateObject("PlayerData")->AddComponent<PlayerData>();
    PlayerData::Instance()->userData.id = "me";
    PlayerData::Instance()->userData.country_code = "GB";
    PlayerData::Instance()->userData.softCurrency = 1000;
    manager = CreateObject("Clubs")->AddComponent<CreateClubManager>();
    auto config = std::make_shared<RYClubs::ClubConfigurationData>();
    // The typed names in the tests are measured against these limits: 3 letters is the shortest
    // valid name and 12 the longest.
    config->minimumClubNameLength = 3;
    config->maximumClubNameLength = 12;
    // A character class: one match is a single # or @ anywhere in the name.
    config->ClubNameValidationRegex = "[#@]";
    config->ClubCreationCost = 500;
    manager->FillClubConfigurationData(config);
    canvas_ = engine::ui::testsupport::MakeCanvas(1080, 1920);
    engine::GameObject* root = engine::Instantiate(engine::Template::Load("ui/UIClubsCreateTab"), canvas_.go);
    ASSERT_NE(root, nullptr);
    tab = root->GetComponent<UIClubsCreateTab>();
    ASSERT_NE(tab, nullptr);
    tab->OnShow();
    Step();
  }
  // An empty key asks for the opposite, that no balloon is up. A null balloon counts as down, so
  // it passes with an empty key and fails with any other.
  static bool Shows(const engine::Ref<UICustomBalloon>& balloon, const std::string& key) {
    const bool up = balloon && balloon->gameObject()->activeSelf() && balloon->IsBalloonInUse();
    return key.empty() ? !up : up && balloon->IsCurrentBalloonSame(key);
  }
  // The text is set without notifying, so the two signals raised here by hand stand for the
  // typing, first the edit and then the update.
  void TypeName(const std::string& text) {
    tab->nameInputField->SetTextWithoutNotify(text);
    tab->Signal_OnNameEdit();
    tab->Signal_OnUpdateClubNameInput();
  }
  void TypeDescription(const std::string& text) {
    tab->descriptionInputField->SetTextWithoutNotify(text);
    tab->Signal_OnDescriptionEdit();
    tab->Signal_OnUpdateClubDescriptionInput();
  }
  std::vector<RYClubs::ClubInfo>& created() { return manager->creator().created; }

  CreateClubManager* manager = nullptr;
  UIClubsCreateTab* tab = nullptr;
  engine::ui::testsupport::TestCanvas canvas_;
};

TEST_F(ClubsCreateTabTest, TypedNamesAreCheckedAgainstTheLengthLimits) {
  struct Case {
    const char* typed;
    const char* balloon;
  };
  // The first two names sit exactly on the limits, 3 and 12 letters, and raise no balloon; "Ab" is
  // one letter short.
  for (const Case& c : {Case{"Abc", ""}, Case{"Abcdefghijkl", ""}, Case{"Ab", "clubs_name_too_short"}}) {
    SCOPED_TRACE(c.typed);
    TypeName(c.typed);
    EXPECT_TRUE(Shows(tab->nameBalloon, c.balloon));
    // Takes the balloon down so that the next case does not see this one's.
    tab->nameBalloon->SetBalloonState(false);
  }
  // One character more is cut by the field, whose limit is the configured maximum.
  TypeName("Abcdefghijklm");
  // Thirteen letters were typed and the first twelve remain, so the stored name is valid and no
  // balloon is expected.
  EXPECT_EQ(tab->clubName, "Abcdefghijkl");
  EXPECT_TRUE(Shows(tab->nameBalloon, ""));
}

TEST_F(ClubsCreateTabTest, ABlankAloneIsDroppedAndPatternCharactersNeverStay) {
  TypeName(" ");
  EXPECT_EQ(tab->nameInputField->text(), "");
  // Both pattern characters go, the one inside the name and the one at its end, from the field as
  // well as from the stored name.
  TypeName("Top#Corner@");
  EXPECT_EQ(tab->nameInputField->text(), "TopCorner");
  EXPECT_EQ(tab->clubName, "TopCorner");
}

// The coins cover the price here, so the text checks are reached, and the empty name must not keep
// the description from being checked too.
TEST_F(ClubsCreateTabTest, CreatingWithBothFieldsEmptyShowsBothBalloonsAndSendsNothing) {
  tab->Signal_OnCreateClubRelease();
  EXPECT_TRUE(Shows(tab->nameBalloon, "clubs_name_empty"));
  EXPECT_TRUE(Shows(tab->descriptionBalloon, "clubs_description_empty"));
  EXPECT_TRUE(created().empty());
}

TEST_F(ClubsCreateTabTest, TooFewCoinsShowTheMoneyBalloonBeforeAnyCheck) {
  // One coin below the cost of 500. Both texts are empty as well, so the missing name balloon
  // shows that the price is checked first.
  PlayerData::Instance()->userData.softCurrency = 499;
  tab->Signal_OnCreateClubRelease();
  EXPECT_TRUE(Shows(tab->createBalloon, "clubs_balloon_no_money"));
  EXPECT_TRUE(Shows(tab->nameBalloon, ""));
  EXPECT_TRUE(created().empty());
}

TEST_F(ClubsCreateTabTest, TheRequirementLineAbbreviatesFromHalfAMillion) {
  struct Case {
    WinningsRequirement requirement;
    const char* shown;
  };
  for (const Case& c : {Case{{4, WinningType::DefinedValue, 500'000}, "500K"},
                        Case{{3, WinningType::DefinedValue, 499'999}, "499,999"},
                        Case{{0, WinningType::AnyValue, 0}, "clubs_requirement_any"}}) {
    tab->SetClubRequirement(c.requirement);
    // Looks for the amount inside the line, since the line may hold more text around it.
    EXPECT_NE(tab->requirementsText->text().find(c.shown), std::string::npos) << tab->requirementsText->text();
  }
}

TEST_F(ClubsCreateTabTest, ACreationSendsTheFormWithTheChosenAmountAndACensoredNameShowsItsBalloon) {
  TypeName("Top Corner");
  TypeDescription("We score");
  tab->SetClubType(RYClubs::ClubInviteType::InviteOnly);
  // The picker's row 3 demands 10,000 coins: the amount goes, not the row.
  tab->SetClubRequirement({3, WinningType::DefinedValue, 10'000});
  tab->Signal_OnCreateClubRelease();
  ASSERT_EQ(created().size(), 1u);
  // Refers into the recording vector, which may reallocate on a further creation, so it is read
  // before the second request.
  const RYClubs::ClubInfo& club = created()[0];
  EXPECT_EQ(club.Name, "Top Corner");
  EXPECT_EQ(club.Description, "We score");
  // No location is picked in this test; the value equals the player's country code from SetUp.
  EXPECT_EQ(club.CountryCode, "GB");
  EXPECT_EQ(club.ClubType, RYClubs::ClubInviteType::InviteOnly);
  EXPECT_EQ(club.RequirementIds, std::vector<int32_t>{10'000});
  ASSERT_TRUE(club.LogoData);

  // Failure code 2 must bring up the profanity balloon on the name field.
  manager->ServerModule()->onErrorResponse(2);
  EXPECT_TRUE(Shows(tab->nameBalloon, "clubs_name_contains_profanity"));
  // Answered: a later failure of another request is not this tab's.
  tab->nameBalloon->SetBalloonState(false);
  manager->ServerModule()->onErrorResponse(2);
  EXPECT_TRUE(Shows(tab->nameBalloon, ""));

  // The reset form asks any player: 0 goes.
  Step();
  // Showing the tab again has to clear the earlier choice: without the reset the second request
  // would carry 10,000 again.
  tab->OnShow();
  TypeName("Second");
  TypeDescription("Again");
  tab->Signal_OnCreateClubRelease();
  ASSERT_EQ(created().size(), 2u);
  EXPECT_EQ(created()[1].RequirementIds, std::vector<int32_t>{0});
}

}  // namespace clubs_create_tab_test
