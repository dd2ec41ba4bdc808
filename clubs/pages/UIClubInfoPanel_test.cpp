// The club information panel from its template against a scripted club
// manager: which buttons a club and a player get, the member lines filled a
// few a frame, the captain's edits (one request each, answered by the edit
// it was sent for), validation balloons and a club asked for by id.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clubs/ClubInfo.h"
#include "clubs/ClubTestSupport.h"
#include "clubs/pages/ClubInfoMemberLine.h"
#include "clubs/pages/ClubMemberTexts.h"
#include "clubs/pages/ClubPagesHooks.h"
#include "clubs/pages/UIClubInfoPanel.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"
#include "ui/widgets/UICustomBalloon.h"

namespace club_info_panel_test {

using club_test_support::MakeClub;
using EditingState = UIClubInfoPanel::EditingState;
using Role = RYClubs::MemberRole;
using Type = RYClubs::ClubInviteType;

// Notes the edited record itself.
class EditServerModule : public club_test_support::ScriptedClubServerModule {
 public:
  using ScriptedClubServerModule::ScriptedClubServerModule;
  std::vector<RYClubs::ClubInfo> edits;
  // Keeps a full copy of the record, so a test can check the values sent, and still adds a line
  // such as "edit club-1" to the shared log of requests.
  void RequestClubEdit(const RYClubs::ClubInfo& club) override {
    edits.push_back(club);
    sent.push_back("edit " + club.Id);
  }
};

class EditClubManager : public club_test_support::ScriptedClubManager {
 public:
  // editor() below casts without a check, so the module made here has to be an EditServerModule.
  void CreateClubServerModule() override { clubServerModule = std::make_unique<EditServerModule>(this); }
  EditServerModule& editor() { return static_cast<EditServerModule&>(*clubServerModule); }
  void SetUserClub(std::shared_ptr<RYClubs::ClubInfo> club) { userClub = std::move(club); }
  // std::move is only a cast, so club still holds the record when club->Id is read; the pointer is
  // given up by the assignment itself.
  void Cache(std::shared_ptr<RYClubs::ClubInfo> club) { clubInfoByClubId[club->Id] = std::move(club); }
};

class ClubInfoPanelTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateObject("PlayerData")->AddComponent<PlayerData>();
    // Tests that put the player into a club list him under this same id, "me"; the role he has
    // there is found by it.
    PlayerData::Instance()->userData.id = "me";
    manager = CreateObject("Clubs")->AddComponent<EditClubManager>();
    auto config = std::make_shared<RYClubs::ClubConfigurationData>();
    config->ClubMaxMemberCount = 20;
    // With these limits "Ab" is too short at 2 characters and "Abc" just long enough. The
    // expression below names what is forbidden: a single # or @ anywhere makes a name invalid.
    config->minimumClubNameLength = 3;
    config->maximumClubNameLength = 12;
    config->ClubNameValidationRegex = "[#@]";
    manager->FillClubConfigurationData(config);
    manager->ClubFeatureStatus = RYClubs::StatusType::Unlocked;
    canvas_ = engine::ui::testsupport::MakeCanvas(1080, 1920);
    engine::GameObject* root = engine::Instantiate(engine::Template::Load("UIClubInfoPanel"), canvas_.go);
    ASSERT_NE(root, nullptr);
    root->SetActive(true);
    panel = root->GetComponent<UIClubInfoPanel>();
    ASSERT_NE(panel, nullptr);
    Step();
    panel->Show();
  }
  void TearDown() override {
    // The hook lives in a shared object that outlasts the test, and one test stores a lambda there
    // that refers to its own local counters. Left in place, it could be called after those are
    // gone.
    ClubPagesHooks::Get().refreshFooterClubLogo = nullptr;
    EngineFixture::TearDown();
  }

  // The player's own club with him in `role`, shown as his club.
  std::shared_ptr<RYClubs::ClubInfo> ShowOwnClub(Role role) {
    // The returned record is the one the panel holds, so a test can read an applied edit straight
    // from it.
    auto club = MakeClub("club-1", "Mine", {{"me", role}, {"u-2", Role::Member}});
    manager->SetUserClub(club);
    panel->SetupInformation(club, true, false, nullptr, "undefined");
    StepFrames(4);
    return club;
  }
  std::vector<std::string>& sent() { return manager->server().sent; }
  // An empty key: the balloon shows nothing.
  static bool Shows(const engine::Ref<UICustomBalloon>& balloon, const std::string& key) {
    // A balloon counts as up only if it exists, its object is active and it is in use. A null
    // reference therefore reads as down, and the check of its key below is not reached.
    const bool up = balloon && balloon->gameObject()->activeSelf() && balloon->IsBalloonInUse();
    return key.empty() ? !up : up && balloon->IsCurrentBalloonSame(key);
  }
  // Gives player ids in display order. Inactive lines are skipped, because a shorter list leaves
  // spare ones behind in the vector.
  std::vector<std::string> LineNames() const {
    std::vector<std::string> names;
    for (const auto& line : panel->instantiatedMemberLines)
      if (line && line->gameObject()->activeSelf()) names.push_back(line->playerId);
    return names;
  }

  EditClubManager* manager = nullptr;
  UIClubInfoPanel* panel = nullptr;
  engine::ui::testsupport::TestCanvas canvas_;
};

TEST_F(ClubInfoPanelTest, OnlyTheCaptainOfTheShownClubGetsTheEditButtons) {
  struct Case {
    const char* what;
    Role role;
    bool showOwn;
    bool edits;
  };
  // The same panel goes through all four cases, captain first, so the later ones also show that
  // buttons switched on earlier are switched off again.
  for (const Case& c : {Case{"captain of his club", Role::Captain, true, true},
                        Case{"vice-captain of his club", Role::ViceCaptain, true, false},
                        Case{"member of his club", Role::Member, true, false},
                        Case{"captain looking at another club", Role::Captain, false, false}}) {
    SCOPED_TRACE(c.what);
    auto mine = MakeClub("club-1", "Mine", {{"me", c.role}});
    manager->SetUserClub(mine);
    // The player is captain in this record too, yet must get no edit buttons: the role listed in
    // the shown club is not enough when it isn't shown as his own.
    auto shown = c.showOwn ? mine : MakeClub("club-2", "Other", {{"me", Role::Captain}});
    panel->SetupInformation(shown, c.showOwn, false, nullptr, "undefined");
    StepFrames(3);
    EXPECT_EQ(panel->canEditClubInfo, c.edits);
    for (const auto& button : panel->editButtonObjects) EXPECT_EQ(button->activeSelf(), c.edits);
  }
}

TEST_F(ClubInfoPanelTest, TheButtonBlockFollowsTypeFeatureAndMembership) {
  struct Case {
    const char* what;
    Type type;
    bool inAClub;
    bool unlocked;
    bool join, request;
  };
  for (const Case& c : {Case{"open", Type::Open, false, true, true, false},
                        Case{"by application", Type::InviteOnly, false, true, false, true},
                        Case{"closed", Type::Closed, false, true, false, false},
                        Case{"feature locked", Type::Open, false, false, false, false},
                        Case{"player already in a club", Type::Open, true, true, false, false}}) {
    SCOPED_TRACE(c.what);
    // Passing null takes away a club set earlier, so each case starts from the membership it
    // names.
    manager->SetUserClub(c.inAClub ? MakeClub("club-9", "Mine", {{"me", Role::Member}}) : nullptr);
    manager->ClubFeatureStatus = c.unlocked ? RYClubs::StatusType::Unlocked : RYClubs::StatusType::Locked;
    panel->SetupInformation(MakeClub("club-2", "Other", {{"u-2", Role::Captain}}, c.type), false, false, nullptr, "");
    StepFrames(3);
    EXPECT_EQ(panel->buttonsHolderJoin->activeSelf(), c.join);
    EXPECT_EQ(panel->buttonsHolderRequestJoin->activeSelf(), c.request);
    // The block for the player's own club stays hidden in every case here, since none of them
    // shows the club as his.
    EXPECT_FALSE(panel->buttonsHolder->activeSelf());
  }
  ShowOwnClub(Role::Member);
  EXPECT_TRUE(panel->buttonsHolder->activeSelf());
  EXPECT_FALSE(panel->buttonsHolderJoin->activeSelf());
}

TEST_F(ClubInfoPanelTest, MembersAreListedByCoinsOneThenThreeAFrameAndLinesAreReusedOnRefill) {
  auto club = MakeClub("club-2", "Seven", {});
  // Sorted, these give m1 and m3 with 70, m6 with 60, m4 with 50, m2 with 30, m5 with 20 and m0
  // with 10, the order expected below.
  const uint64_t coins[] = {10, 70, 30, 70, 50, 20, 60};
  for (int i = 0; i < 7; ++i) {
    RYClubs::MemberDatas m;
    m.memberId = "m" + std::to_string(i);
    m.displayName = m.memberId;
    m.totalCoins = coins[i];
    club->MembersList.push_back(m);
  }
  panel->SetupInformation(club, false, false, nullptr, "");
  // Read before any frame has passed: the first line is already set up by the call itself. Three
  // more follow in each of the next two frames, and the last frame finds nothing left to do.
  std::vector<int32_t> progress{panel->MemberLinesSetUp()};
  for (int frame = 0; frame < 3; ++frame) {
    Step();
    progress.push_back(panel->MemberLinesSetUp());
  }
  EXPECT_EQ(progress, (std::vector<int32_t>{1, 4, 7, 7}));
  // Equal totals (m1, m3) keep the record's order.
  EXPECT_EQ(LineNames(), (std::vector<std::string>{"m1", "m3", "m6", "m4", "m2", "m5", "m0"}));
  // Kept to tell reuse from replacement: this object must go inactive when the list shrinks and
  // come back in the same place when it grows.
  engine::GameObject* fourth = panel->instantiatedMemberLines[3]->gameObject();
  // Badges are indexed from 0 and positions written from 1, so the fourth line shows badge 3 and
  // the text "4".
  EXPECT_TRUE(panel->instantiatedMemberLines[3]->badges[3]->activeSelf());
  EXPECT_EQ(panel->instantiatedMemberLines[3]->positionText->text(), "4");
  EXPECT_FALSE(panel->instantiatedMemberLines[0]->badges[3]->activeSelf());

  // Three members need three lines; the other four stay in the vector but inactive, which is why
  // its size is still 7.
  club->MembersList.resize(3);
  panel->SetupInformation(club, false, false, nullptr, "");
  StepFrames(4);
  EXPECT_EQ(LineNames().size(), 3u);
  EXPECT_EQ(panel->instantiatedMemberLines.size(), 7u);
  EXPECT_FALSE(fourth->activeSelf());

  // Six copies of the first member bring the list to 9. Repeated ids each get their own line, so
  // the 7 existing lines are reused and 2 are added.
  for (int i = 0; i < 6; ++i) club->MembersList.push_back(club->MembersList.front());
  panel->SetupInformation(club, false, false, nullptr, "");
  StepFrames(5);
  EXPECT_EQ(LineNames().size(), 9u);
  EXPECT_EQ(panel->instantiatedMemberLines.size(), 9u);
  EXPECT_EQ(panel->instantiatedMemberLines[3]->gameObject(), fourth);
}

TEST_F(ClubInfoPanelTest, ANewFillStopsTheEarlierFillsMemberLines) {
  auto big = MakeClub("club-2", "Big", {});
  // Nine members need three more frames after the call (1, 4, 7, 9), so this fill is still
  // unfinished when the next one begins. The totals fall from 100 to 92, which keeps the b lines
  // in order.
  for (int i = 0; i < 9; ++i) big->MembersList.push_back({"b" + std::to_string(i), "B", "GB", 3, 100u - i, Role::Member});
  panel->SetupInformation(big, false, false, nullptr, "");
  auto small = MakeClub("club-3", "Small", {{"s0", Role::Captain}, {"s1", Role::Member}});
  // No frame passes between the two fills. If the first one's routine were left running, the six
  // frames below would give it time to bring b lines in among s0 and s1.
  panel->SetupInformation(small, false, false, nullptr, "");
  StepFrames(6);
  EXPECT_EQ(LineNames(), (std::vector<std::string>{"s0", "s1"}));
  EXPECT_EQ(panel->clubNameText->text(), "Small");
}

TEST_F(ClubInfoPanelTest, MarksComeFromThePlayersOwnClubAndNamesAreShownAsText) {
  // The captain mark is looked up in this club. u-boss leads the other club but isn't in this one,
  // so his line stays unmarked, while u-cap gets the mark once the player's own club is shown.
  manager->SetUserClub(MakeClub("club-1", "Mine", {{"me", Role::Member}, {"u-cap", Role::Captain}}));
  auto other = MakeClub("club-2", "Other", {{"u-boss", Role::Captain}});
  other->MembersList[0].displayName = "<b>Boss</b>";
  panel->SetupInformation(other, false, false, nullptr, "");
  StepFrames(3);
  ClubInfoMemberLine* line = panel->instantiatedMemberLines[0].get();
  EXPECT_FALSE(line->captainImage->gameObject()->activeSelf());
  // A display name is free text, so a tag typed into it must not reach the text component as
  // markup.
  EXPECT_EQ(line->playerName->text().find("<b>"), std::string::npos);

  panel->SetupInformation(manager->UserClub(), true, false, nullptr, "undefined");
  StepFrames(3);
  EXPECT_TRUE(panel->instantiatedMemberLines[1]->captainImage->gameObject()->activeSelf());
}

TEST_F(ClubInfoPanelTest, TotalsAndRequirementsAreWrittenInFullOrAbbreviated) {
  struct Coins {
    uint64_t total;
    const char* shown;
  };
  // 9,999,998 is written in full, while 12,345,678 is divided by a million and rounded to two
  // decimals, 12.35M. There is no larger unit, so five billion becomes 5000.00M; that total also
  // needs more than 32 bits.
  for (const Coins& c : {Coins{9'999'998, "9,999,998"}, Coins{12'345'678, "12.35M"}, Coins{5'000'000'000ull, "5000.00M"}}) {
    EXPECT_EQ(clubs_pages::MemberCoinsText(c.total), c.shown) << c.total;
  }
  struct Requirement {
    int32_t value;
    const char* shown;
  };
  // The short form begins at 500,000: one less is written out in full. A requirement of 0 shows
  // the text for "any" instead of a number.
  for (const Requirement& r : {Requirement{500'000, "500K"}, Requirement{499'999, "499,999"}, Requirement{0, "clubs_requirement_any"}}) {
    SCOPED_TRACE(r.value);
    auto club = MakeClub("club-2", "Other", {{"u-2", Role::Captain}});
    club->RequirementIds = {r.value};
    panel->SetupInformation(club, false, false, nullptr, "");
    StepFrames(3);
    // Only part of the line is compared, so other words around the value don't matter.
    EXPECT_NE(panel->clubRequirementsText->text().find(r.shown), std::string::npos) << panel->clubRequirementsText->text();
  }
}

TEST_F(ClubInfoPanelTest, AFinishedNameIsCheckedBeforeOneEditIsSent) {
  ShowOwnClub(Role::Captain);
  struct Case {
    const char* typed;
    const char* balloon;
    bool sent;
  };
  // A longer name never gets past the field's limit, the configured maximum.
  for (const Case& c : {Case{"  Abc ", "", true}, Case{"Ab", "clubs_name_too_short", false},
                        Case{"Ab#c", "clubs_name_invalid", false}, Case{"", "", false}}) {
    SCOPED_TRACE(c.typed);
    manager->editor().edits.clear();
    Step();
    panel->Signal_OnModifyNameRelease();
    EXPECT_TRUE(panel->nameInputField->interactable());
    // Setting the text this way raises no change event, so the completed signal below has to read
    // the field itself.
    panel->nameInputField->SetTextWithoutNotify(c.typed);
    panel->Signal_OnModifiedNameCompleted();
    EXPECT_TRUE(Shows(panel->nameBalloon, c.balloon));
    // Stops the test here if the count is wrong, so that edits[0] is never read from an empty
    // list.
    ASSERT_EQ(manager->editor().edits.size(), c.sent ? 1u : 0u);
    if (c.sent) { EXPECT_EQ(manager->editor().edits[0].Name, "Abc"); }
    // The field is switched off by a routine, so some time has to pass before this can be checked.
    StepSeconds(0.1);
    EXPECT_FALSE(panel->nameInputField->interactable());
    // Put away by hand because the next case may expect no balloon: the empty name comes right
    // after "Ab#c", whose balloon would still be up.
    panel->nameBalloon->SetBalloonState(false);
  }
}

TEST_F(ClubInfoPanelTest, AnEditResultIsAppliedByTheEditItAnswersOnce) {
  auto club = ShowOwnClub(Role::Captain);
  Step();
  panel->Signal_OnModifyNameRelease();
  panel->nameInputField->SetTextWithoutNotify("Renamed");
  panel->Signal_OnModifiedNameCompleted();
  ASSERT_EQ(panel->PendingEdit(), EditingState::NAME);
  // The captain opens the type picker before the answer comes.
  Step();
  // Changes the state on screen to TYPE while the name is still pending. An answer applied by the
  // screen state would now change the wrong setting.
  panel->Signal_OnModifyClubTypeRelease();
  EXPECT_EQ(panel->currentEditingState, EditingState::TYPE);

  RYClubs::ClubInfo answer = manager->editor().edits.back();
  // The answer differs from the club in two settings, but only the name was sent, so the type must
  // stay Open.
  answer.ClubType = Type::Closed;
  manager->onClubEditReceived(answer);
  EXPECT_EQ(club->Name, "Renamed");
  EXPECT_EQ(club->ClubType, Type::Open);
  EXPECT_EQ(panel->clubNameText->text(), "Renamed");
  EXPECT_EQ(panel->PendingEdit(), EditingState::NONE);
  // The first answer ended the wait, so a second one, even with a new name, must leave the club
  // alone.
  answer.Name = "Late";
  manager->onClubEditReceived(answer);
  EXPECT_EQ(club->Name, "Renamed");

  // A censored name keeps the old one and ends the wait.
  Step();
  panel->Signal_OnModifyNameRelease();
  panel->nameInputField->SetTextWithoutNotify("Rude");
  panel->Signal_OnModifiedNameCompleted();
  // A refusal comes through the server module's error event rather than the edit event. It must
  // end the wait as well, or the panel would go on expecting an answer.
  manager->ServerModule()->onErrorResponse(UIClubInfoPanel::kCensoredName);
  EXPECT_TRUE(Shows(panel->nameBalloon, "clubs_name_contains_profanity"));
  EXPECT_EQ(panel->PendingEdit(), EditingState::NONE);
  EXPECT_EQ(club->Name, "Renamed");
}

TEST_F(ClubInfoPanelTest, ClosingAfterAnEditRefreshesTheFooterAndRunsTheCallbackOnce) {
  int32_t refreshed = 0, callbacks = 0;
  ClubPagesHooks::Get().refreshFooterClubLogo = [&] { ++refreshed; };
  auto club = MakeClub("club-1", "Mine", {{"me", Role::Captain}});
  manager->SetUserClub(club);
  panel->SetupInformation(club, true, false, [&] { ++callbacks; }, "undefined");
  StepFrames(3);
  panel->Signal_OnButtonClose();
  // Neither counter can go down, so a sum of 0 shows that both stayed at 0.
  EXPECT_EQ(refreshed + callbacks, 0);

  // The panel was closed above, so it is shown again before the second fill.
  panel->Show();
  panel->SetupInformation(club, true, false, [&] { ++callbacks; }, "undefined");
  StepFrames(3);
  panel->Signal_OnModifyNameRelease();
  panel->nameInputField->SetTextWithoutNotify("Renamed");
  panel->Signal_OnModifiedNameCompleted();
  // The sent record is handed back unchanged, as a server accepting the edit would do.
  manager->onClubEditReceived(manager->editor().edits.back());
  Step();
  panel->Signal_OnButtonClose();
  Step();
  // The second close comes without a new edit in between, so both counters must stay at 1.
  panel->Signal_OnButtonClose();
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(ClubInfoPanelTest, AClubAskedForByIdKeepsTheEarlierContentUntilItArrives) {
  panel->SetupInformation(MakeClub("club-2", "Earlier", {{"u-2", Role::Captain}}), false, false, nullptr, "");
  StepFrames(3);
  // Empties the request log, so that the comparison below sees just what asking by id sends.
  sent().clear();
  // The region given here, "ES", is not kept: once the club has arrived the panel holds
  // "undefined" instead.
  panel->SetupInformation("club-7", false, false, nullptr, "ES");
  EXPECT_EQ(sent(), std::vector<std::string>{"club club-7"});
  StepFrames(2);
  EXPECT_EQ(panel->clubNameText->text(), "Earlier");
  auto arrived = MakeClub("club-7", "Arrived", {{"u-7", Role::Captain}});
  manager->Cache(arrived);
  manager->onClubInfoReceived(*arrived);
  StepFrames(3);
  EXPECT_EQ(panel->clubNameText->text(), "Arrived");
  // A late arrival lets any region pass.
  EXPECT_EQ(panel->cachedClubRegionId, "undefined");

  // A club that is not available ends the wait with a balloon.
  panel->SetupInformation("club-404", false, false, nullptr, "");
  // Ends the wait for club-404. The record sent below for that same id comes too late: it must
  // neither cause a request nor replace "Arrived".
  manager->onRequestError(UIClubInfoPanel::kClubInfoNotAvailable);
  EXPECT_TRUE(Shows(panel->feedbackBaloonJoin, UIClubInfoPanel::CLUB_NOT_AVAILABLE));
  RYClubs::ClubInfo other;
  other.Id = "club-404";
  sent().clear();
  manager->onClubInfoReceived(other);
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(panel->clubNameText->text(), "Arrived");
}

TEST_F(ClubInfoPanelTest, JoiningAClubOfAnotherRegionShowsTheRegionBalloonAndSendsNothing) {
  // The player's region is "GB", so the first club, shown with "ES", is refused before a request
  // is made, while the second, with "GB", can be joined.
  manager->SetCurrentUserRegionForClub("GB");
  panel->SetupInformation(MakeClub("club-2", "Far", {{"u-2", Role::Captain}}), false, false, nullptr, "ES");
  StepFrames(3);
  sent().clear();
  panel->Signal_OnJoinRelease();
  EXPECT_TRUE(Shows(panel->feedbackBaloonJoin, "club_another_region"));
  EXPECT_TRUE(sent().empty());
  panel->SetupInformation(MakeClub("club-3", "Near", {{"u-3", Role::Captain}}), false, false, nullptr, "GB");
  StepFrames(3);
  panel->Signal_OnJoinRelease();
  // The log was last cleared before the refused attempt, so a single entry also shows that neither
  // that attempt nor the second fill sent anything.
  EXPECT_EQ(sent(), std::vector<std::string>{"join club-3"});
}

}  // namespace club_info_panel_test
