// The game's club module against recorded requests and scripted answers on the
// manual clock: what each operation sends, what each answer reaches, pushed
// events, the weekly league, the search and the requirement brackets.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include "clubs/ClubInfo.h"
#include "clubs/ClubTestSupport.h"
#include "clubs/CorvellClubManager.h"
#include "clubs/CorvellClubServerModule.h"
#include "clubs/CorvellClubsRequirementsHandler.h"
#include "engine/Time.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerPrefWrapper.h"
#include "platform/DateTime.h"
#include "protocol/req.pb.h"
#include "testing/EngineFixture.h"
#include "testing/persistence/PreferenceStoreFixture.h"

namespace corvell_club_module_test {

using W = protocol::clubs_wrapper_response;
using Q = protocol::clubs_wrapper_request;
using platform::DateTime;
using platform::DateTimeKind;

// A manager with a fixed player id and an adjustable level, so tests need no real account. The id
// "me" is what the scripted member lists use for the player.
class TestClubManager : public CorvellClubManager {
 public:
  // Above the unlock level of 5 that the fixtures configure; a test lowers it to 1 to lock the
  // feature.
  int32_t level = 10;
  std::string GetUserId() override { return "me"; }
  int32_t GetPlayerLevel() override { return level; }
  bool ABTestEnabled() override { return true; }
  // Replaces the manager's store with a test one and takes ownership; a test that still wants to
  // look inside must keep a raw pointer.
  void UsePersistency(std::unique_ptr<RYClubs::ClubPersistency> store) { clubPersistency = std::move(store); }
};

// Keeps the claimable ids it is handed, without a player store.
class IdsStore : public RYClubs::ClubPersistency {
 public:
  using ClubPersistency::ClubPersistency;
  // Replaces the list rather than adding to it, so saving an empty list clears ids from before.
  void SaveMessageId(const std::vector<std::string>& list) override { ids = list; }
  std::vector<std::string> GetMessageIds() override { return ids; }
  void RemoveMessageIds() override { ids.clear(); }
  // Public, so a test can plant ids and read back what the manager saved.
  std::vector<std::string> ids;
};

// Runs the module under a real manager, with its requests caught in `sent` and its popups in
// `popups`. Tests play the server by handing answers to the module directly.
class CorvellClubServerModuleTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The hooks are shared by the whole process, so a test starts by dropping whatever was there.
    CorvellClubManager::hooks() = {};
    manager = CreateObject("Clubs")->AddComponent<TestClubManager>();
    auto config = std::make_shared<CorvellClubConfigurationData>();
    config->UnlockLevel = 5;
    // Without a configuration there is no unlock level to compare with; level 10 against 5 leaves
    // the feature unlocked.
    manager->FillClubConfigurationData(config);
    // Requests are copied into the list instead of going to the game-server connection, so a test
    // can count and read them after the call.
    module()->sender = [this](const protocol::req& r) { sent.push_back(r); };
    CorvellClubManager::hooks().showPopup = [this](const CorvellClubManager::ClubPopup& p) { popups.push_back(p.title); };
  }
  void TearDown() override {
    // The hooks capture this fixture and must go before it does. The clock override is static as
    // well and would otherwise carry over into the next test.
    CorvellClubManager::hooks() = {};
    RYClubs::ClubManager::unixNow = nullptr;
    EngineFixture::TearDown();
  }
  CorvellClubServerModule* module() { return manager->GameServerModule(); }
  // Needs at least one recorded request, since back() on an empty vector is undefined; tests that
  // might have sent nothing assert the size first.
  const Q& LastWrapper() { return sent.back().clubs_wrapper_request_data(); }

  // The smallest club record the handlers accept here. It carries no members, because those belong
  // to the answer around it.
  static protocol::club_info Club(const std::string& id, const std::string& name) {
    protocol::club_info c;
    c.set_id(id);
    c.set_name(name);
    c.set_avatar_id(270665825);
    c.set_type(protocol::ClubTypeOpen);
    return c;
  }
  // Adds a member to the answer's own list, where the module looks for them. Role 4 is the
  // captain, 3 a vice captain and 1 an ordinary member.
  static void AddMember(W& w, const std::string& id, uint32_t role, const std::string& name) {
    protocol::wrapped_member_data* m = w.add_members();
    m->set_user_id(id);
    m->set_role(role);
    m->set_display_name(name);
  }
  // The player is in club-1 as its captain.
  void JoinClubOne() {
    // Reaches the state by an answer alone, with no request before it, so `sent` is still empty
    // afterwards and tests can count from zero. The assertion at the end returns only from this
    // helper.
    W w;
    w.set_inner_type(W::ResGetClubDataForUserResponse);
    w.set_outcome(W::Success);
    *w.mutable_get_club_data_for_user_response()->mutable_club_data() = Club("club-1", "Free Kickers");
    AddMember(w, "me", 4, "Me");
    AddMember(w, "u-2", 1, "Two");
    module()->OnServerMessage(w);
    ASSERT_TRUE(manager->UserIsInAClub());
  }

  TestClubManager* manager = nullptr;
  std::vector<protocol::req> sent;
  std::vector<std::string> popups;
};

// Creation is checked field by field, then a table covers operations whose inner type matters
// most. The creation is sent[0], so table row i ends up in sent[i + 1].
TEST_F(CorvellClubServerModuleTest, EachOperationSendsItsInnerTypeAndFields) {
  RYClubs::ClubInfo club;
  club.Name = "Lions";
  club.CountryCode = "gb";
  club.ClubType = RYClubs::ClubInviteType::InviteOnly;
  // A negative requirement becomes a very large unsigned number on the wire; the check below pins
  // that conversion.
  club.RequirementIds = {-1};
  club.LogoData = std::make_shared<CorvellClubsLogoData>(270665825);
  module()->RequestClubCreation(club);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type(), protocol::req::ClubRequest);
  EXPECT_EQ(LastWrapper().inner_type(), Q::ReqCreateClub);
  // The country code goes out in upper case although the club holds it in lower case.
  EXPECT_EQ(LastWrapper().create_club_request().location(), "GB");
  EXPECT_EQ(LastWrapper().create_club_request().type(), protocol::ClubTypeInviteOnly);
  EXPECT_EQ(LastWrapper().create_club_request().avatar_id(), 270665825);
  // Widened with its sign.
  EXPECT_EQ(LastWrapper().create_club_request().winnings_required(), UINT64_MAX);

  const std::vector<std::pair<std::function<void()>, Q::inner_type_request_enum>> cases = {
      {[&] { module()->RequestJoinClub("c", nullptr); }, Q::ReqJoinClub},
      {[&] { module()->RequestApplyToClub("c", nullptr); }, Q::ReqApplyToClub},
      {[&] { module()->RequestLeaveClub("c"); }, Q::ReqLeaveClub},
      {[&] { module()->RequestAdmitUserToClub("c", "u"); }, Q::ReqAdmitUsers},
      {[&] { module()->RequestSetUserRole("c", "u", RYClubs::MemberRole::ViceCaptain); }, Q::ReqSetUsersRoles},
      {[&] { module()->RequestListOfApplicationForClub("c"); }, Q::ReqListApplyToForClubEnriched},
      {[&] { module()->RequestListOfInvitesAndApplicationsForUser(); }, Q::ReqListInvitesAndApplicationsForUser},
      {[&] { module()->RequestTransferLeadership("c", "u"); }, Q::ReqTransferLeadership},
  };
  for (const auto& [send, type] : cases) {
    // Each call must add a request before its type is read: LastWrapper looks at the newest one,
    // and a call that sent nothing would show the previous row's type.
    send();
    EXPECT_EQ(LastWrapper().inner_type(), type);
  }
  EXPECT_EQ(LastWrapper().transfer_leadership_request().user_id(), "u");
  // The role change is the fifth row, hence sent[5]. The vice captain travels as role 3.
  EXPECT_EQ(sent[5].clubs_wrapper_request_data().set_users_roles_request().new_user_roles(0).role_id(), 3u);
  // This request has nothing to fill in, so the presence of its empty payload is what is checked;
  // it is the seventh row, hence sent[7].
  EXPECT_TRUE(sent[7].clubs_wrapper_request_data().has_list_invites_and_applications_for_user_request());
}

// An edit is compared with the club the manager holds. Without a difference no request leaves, so
// the waiting indicator must stay down too, as no answer would come to remove it.
TEST_F(CorvellClubServerModuleTest, AnUnchangedEditSendsNothingAndShowsNoWaiting) {
  JoinClubOne();
  int waits = 0;
  CorvellClubManager::hooks().showWaiting = [&](bool) { ++waits; };
  module()->RequestClubEdit(*manager->UserClub());
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(waits, 0);
  // Edits a copy; changing the manager's own club would make the edit equal to it again and
  // nothing would be sent.
  RYClubs::ClubInfo edited = *manager->UserClub();
  edited.Name = "New name";
  module()->RequestClubEdit(edited);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(LastWrapper().edit_club_request().name(), "New name");
  EXPECT_EQ(waits, 1);
}

// A captain is named only by handing the captaincy over. The role request is refused locally,
// before anything is sent or the waiting indicator shown, and the refusal is logged.
TEST_F(CorvellClubServerModuleTest, ARoleChangeNeverNamesACaptain) {
  JoinClubOne();
  int waits = 0;
  CorvellClubManager::hooks().showWaiting = [&](bool) { ++waits; };
  module()->RequestSetUserRole("club-1", "u-2", RYClubs::MemberRole::Captain);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(waits, 0);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Club role change to captain refused"));
  // The same wish expressed as a transfer does go out, under its own inner type.
  module()->RequestTransferLeadership("club-1", "u-2");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(LastWrapper().inner_type(), Q::ReqTransferLeadership);
}

// Runs failures through the module and looks at which of them arrive at the general error
// callback, then checks that an application-specific outcome is handled like a success.
TEST_F(CorvellClubServerModuleTest, FailedOutcomesReachOnlyTheirCallbacks) {
  std::vector<int32_t> errors;
  manager->onRequestError.Subscribe([&](int32_t o) { errors.push_back(o); });
  const std::pair<W::inner_type_response_enum, W::club_wrapper_request_outcome> cases[] = {
      {W::ResJoinClubResponse, W::ClubFull},        {W::ResJoinClubResponse, W::CooledDown},
      {W::ResApplyToClubResponse, W::CooledDown},   {W::ResJoinClubResponse, W::ClubConditionsNotMet},
      {W::ResGetClubDataResponse, W::ClubInfoNotAvailable}, {W::ResJoinClubResponse, W::GenericFailure},
  };
  for (const auto& [type, outcome] : cases) {
    W w;
    w.set_inner_type(type);
    w.set_outcome(outcome);
    module()->OnServerMessage(w);
  }
  // Six failures give four callbacks, in the order they were answered; the other two must not show
  // up here.
  EXPECT_EQ(errors, (std::vector<int32_t>{3, 19, 11, 9}));
  // ApplicationSpecific reads as success.
  W w;
  w.set_inner_type(W::ResGetClubDataResponse);
  w.set_outcome(W::ApplicationSpecific);
  *w.mutable_get_club_data_response()->mutable_club_data() = Club("club-7", "Seven");
  int saved = 0;
  manager->onClubInfoReceived.Subscribe([&](const RYClubs::ClubInfo&) { ++saved; });
  module()->OnServerMessage(w);
  // The club reached the manager exactly once, which happens only if the outcome was read as a
  // success.
  EXPECT_EQ(saved, 1);
}

// Covers both sides of the slow-connection limit and then the end of a wait nobody answers.
TEST_F(CorvellClubServerModuleTest, ARoundTripOf500MsShowsTheWaitingPanelAndATimeOutRemovesIt) {
  std::vector<bool> shown;
  // Captured by reference, so changing it between the two requests changes what the module
  // measures: 499 shows the plain blocker, while 500 already counts as slow because the limit is
  // inclusive.
  float rtt = 499.0f;
  int hidden = 0;
  std::vector<int32_t> errors;
  CorvellClubManager::hooks().roundTripMs = [&] { return rtt; };
  CorvellClubManager::hooks().showWaiting = [&](bool slow) { shown.push_back(slow); };
  CorvellClubManager::hooks().hideWaiting = [&] { ++hidden; };
  manager->onRequestError.Subscribe([&](int32_t o) { errors.push_back(o); });
  module()->RequestLeaveClub("c");
  rtt = 500.0f;
  module()->RequestLeaveClub("c");
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
  // No answer comes: the indicator goes after the time-out and the failure is told.
  StepSeconds(manager->waitingTimeoutSeconds - 1.0f);
  // One second short of the time-out, the indicator must still be up.
  EXPECT_EQ(hidden, 0);
  // Together with the previous step this is half a second past the time-out.
  StepSeconds(1.5f);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(module()->IsWaiting());
  // Two requests were sent, but they share one wait, so the failure is told once.
  EXPECT_EQ(errors, std::vector<int32_t>{W::GenericFailure});
}

// Follows who counts as invited through a partly refused answer, repeated requests and a failed
// answer. Only users the server accepted are remembered for the session.
TEST_F(CorvellClubServerModuleTest, InviteFailuresNameTheUninvitedWhoCanBeAskedAgain) {
  JoinClubOne();
  std::string feedback;
  // Gives the one text under test a visible placeholder, where the names go, and returns any other
  // key unchanged.
  CorvellClubManager::hooks().localized = [](const std::string& key) {
    return key == "club_invite_failed" ? std::string("Not invited: $") : key;
  };
  CorvellClubManager::hooks().showFeedback = [&](const std::string&, const std::string& text, const std::string&) {
    feedback = text;
  };
  std::vector<bool> invited;
  manager->onUserInvitedToClub.Subscribe([&](bool ok) { invited.push_back(ok); });
  module()->RequestInviteUserToClub("club-1", {{"a", "Ann"}, {"b", "Bob"}, {"c", "Cid"}});
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(LastWrapper().invite_users_request().user_ids_size(), 3);
  EXPECT_EQ(LastWrapper().invite_users_request().on_behalf_of(), "me");
  W w;
  w.set_inner_type(W::ResInviteUsersResponse);
  w.set_outcome(W::Success);
  // Refused in another order than asked, to show that the message follows the answer's order. The
  // answer holds only ids; the names come from the request that was sent.
  w.mutable_invite_users_response()->add_users_not_invited("c");
  w.mutable_invite_users_response()->add_users_not_invited("a");
  module()->OnServerMessage(w);
  EXPECT_EQ(feedback, "Not invited: Cid, Ann");
  // Bob was invited and is not asked twice; Ann and Cid were not, so a retry asks for them.
  module()->RequestInviteUserToClub("club-1", {{"b", "Bob"}});
  // Still one request: with Bob filtered out, nobody is left to ask.
  EXPECT_EQ(sent.size(), 1u);
  module()->RequestInviteUserToClub("club-1", {{"a", "Ann"}, {"b", "Bob"}, {"c", "Cid"}});
  ASSERT_EQ(sent.size(), 2u);
  ASSERT_EQ(LastWrapper().invite_users_request().user_ids_size(), 2);
  EXPECT_EQ(LastWrapper().invite_users_request().user_ids(0), "a");
  EXPECT_EQ(LastWrapper().invite_users_request().user_ids(1), "c");
  // The first answer refused two users and told false. No second answer has come by now, so the
  // true was told by the module itself, without the server.
  EXPECT_EQ(invited, (std::vector<bool>{false, true}));

  // A failed answer invites nobody: the same request goes again.
  W failed;
  failed.set_inner_type(W::ResInviteUsersResponse);
  failed.set_outcome(W::GenericFailure);
  module()->OnServerMessage(failed);
  // The failure belongs to the second request, for Ann and Cid. It ends the wait and must not mark
  // either of them as invited.
  EXPECT_FALSE(module()->IsWaiting());
  EXPECT_FALSE(module()->IsUserAlreadyBeenInvitedInThisSession("a"));
  module()->RequestInviteUserToClub("club-1", {{"a", "Ann"}});
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(LastWrapper().invite_users_request().user_ids(0), "a");
}

// An invitation whose wait gave up is still answered, before the one the
// player sent next: each answer speaks of its own request's users.
TEST_F(CorvellClubServerModuleTest, ALateInvitationAnswerSpeaksOfItsOwnRequest) {
  // Two requests are open at once here. The answers carry no request id, so the module pairs them
  // with what was sent by order, oldest first; the test shows that a time-out does not remove a
  // request from that order.
  JoinClubOne();
  std::vector<std::string> feedback;
  CorvellClubManager::hooks().localized = [](const std::string& key) {
    return key == "club_invite_failed" ? std::string("Not invited: $") : key;
  };
  CorvellClubManager::hooks().showFeedback = [&](const std::string&, const std::string& text, const std::string&) {
    feedback.push_back(text);
  };
  std::vector<bool> invited;
  manager->onUserInvitedToClub.Subscribe([&](bool ok) { invited.push_back(ok); });
  auto answer = [this](std::vector<std::string> notInvited) {
    W w;
    w.set_inner_type(W::ResInviteUsersResponse);
    w.set_outcome(W::Success);
    protocol::invite_users_response* payload = w.mutable_invite_users_response();
    // An empty list stands for an answer in which everyone was invited.
    for (const std::string& id : notInvited) payload->add_users_not_invited(id);
    module()->OnServerMessage(w);
  };

  module()->RequestInviteUserToClub("club-1", {{"a", "Ann"}});
  // Hands the check a time past the limit instead of stepping the clock, so only the wait is
  // affected.
  module()->CheckWaitingTimeout(engine::Time::unscaledTime() + manager->waitingTimeoutSeconds + 1.0);
  ASSERT_FALSE(module()->IsWaiting());
  feedback.clear();  // the time-out's notice
  module()->RequestInviteUserToClub("club-1", {{"b", "Bob"}});
  ASSERT_EQ(sent.size(), 2u);

  answer({"a"});  // the first request's, late
  EXPECT_EQ(feedback, (std::vector<std::string>{"Not invited: Ann"}));
  // Pairing the late answer with the newest request would mark Bob as invited here, since the
  // answer refuses only Ann.
  EXPECT_FALSE(module()->IsUserAlreadyBeenInvitedInThisSession("b")) << "Bob's answer has not come";
  EXPECT_TRUE(module()->IsWaiting()) << "Bob's invitation still waits";
  answer({});
  EXPECT_TRUE(module()->IsUserAlreadyBeenInvitedInThisSession("b"));
  // Ann was refused in her own answer and can be asked again, even though a later answer invited
  // everyone it was about.
  EXPECT_FALSE(module()->IsUserAlreadyBeenInvitedInThisSession("a"));
  EXPECT_EQ(invited, (std::vector<bool>{false, true}));
  EXPECT_FALSE(module()->IsWaiting());

  // One more answer answers nothing this client asked.
  answer({});
  // Both requests are already matched, so this answer finds none waiting and must cause no
  // callback; the count stays at 2.
  EXPECT_EQ(invited.size(), 2u);
}

// After an admission's wait gave up the captain may admit another applicant; the
// first answer, late, takes its own applicant off the list, not the second.
TEST_F(CorvellClubServerModuleTest, ALateAdmissionAnswerTakesItsOwnApplicantOffTheList) {
  // The same pairing by order as for invitations, here for applicants: the answer shows the
  // updated club but does not say which admission it belongs to.
  JoinClubOne();
  // Gives the manager two open applications, so that removing the wrong one would be visible.
  manager->OnApplicationsReceived({{"a", "Ann", 3}, {"b", "Bob", 4}});
  std::vector<std::vector<std::string>> refusals;
  manager->onUserAdmittedToClub.Subscribe(
      [&](const RYClubs::ClubInfo*, const std::vector<std::string>& refused) { refusals.push_back(refused); });
  auto ids = [this] {
    std::vector<std::string> left;
    for (const RYClubs::UserApplicationData& a : manager->GetAllClubApplications()) left.push_back(a.userId);
    return left;
  };
  auto answer = [this](const std::string& joined) {
    W w;
    w.set_inner_type(W::ResAdmitUsersResponse);
    w.set_outcome(W::Success);
    *w.mutable_admit_users_response()->mutable_club_data() = Club("club-1", "Free Kickers");
    AddMember(w, "me", 4, "Me");
    // The admitted player appears in the answer as an ordinary member of the club.
    AddMember(w, joined, 1, joined);
    module()->OnServerMessage(w);
  };

  // Goes through the manager rather than the module, as the manager keeps the list of applications
  // being tested.
  manager->AdmitUserToClub({"a", "Ann", 3});
  module()->CheckWaitingTimeout(engine::Time::unscaledTime() + manager->waitingTimeoutSeconds + 1.0);
  ASSERT_FALSE(module()->IsWaiting());
  manager->AdmitUserToClub({"b", "Bob", 4});
  ASSERT_EQ(sent.size(), 2u);

  answer("a");  // the first request's, late
  // Ann is gone and Bob remains. Taking the latest request instead would have left Ann on the
  // list.
  EXPECT_EQ(ids(), std::vector<std::string>{"b"});
  EXPECT_TRUE(module()->IsWaiting()) << "Bob's admission still waits";
  answer("b");
  EXPECT_TRUE(ids().empty());
  EXPECT_FALSE(module()->IsWaiting());
  EXPECT_EQ(refusals.size(), 2u);

  // One more answer answers nothing this client asked.
  answer("c");
  // Nothing is waiting any more, so the surplus answer produces no third callback.
  EXPECT_EQ(refusals.size(), 2u);
}

// The members of an answer are kept beside it and used up by the first conversion. Otherwise a
// second club converted later would be given the members of the first.
TEST_F(CorvellClubServerModuleTest, AResponseConvertedTwiceGivesItsMembersOnce) {
  W w;
  AddMember(w, "me", 4, "Me");
  AddMember(w, "v", 3, "Vice");
  // A delete answer is used because its handler receives neither the answer nor a club, so the
  // members are still unused when the test converts a club itself.
  w.set_inner_type(W::ResDeleteClubResponse);
  w.set_outcome(W::Success);
  module()->OnServerMessage(w);
  const protocol::club_info info = Club("club-1", "Free Kickers");
  auto first = module()->ConvertServerClubInfoData(&info);
  auto second = module()->ConvertServerClubInfoData(&info);
  ASSERT_EQ(first->MembersList.size(), 2u);
  EXPECT_EQ(first->CaptainIDs, std::vector<std::string>{"me"});
  EXPECT_EQ(first->ViceCaptainIDs, std::vector<std::string>{"v"});
  // The same record again, now without members, as the first conversion took them.
  EXPECT_TRUE(second->MembersList.empty());
  // The logo id survives the way into the client's logo data and back to the server's number.
  EXPECT_EQ(first->LogoData->CreateServerId(), 270665825);
}

// The game's manager on the player's own preference store, as it runs across sessions.
class CorvellClubOwnRoleTest : public PreferenceStoreFixture {
 protected:
  // The order matters: the preference store has to be running and the player's data loaded before
  // the manager is created, since the test depends on what is stored between sessions.
  void SetUp() override {
    PreferenceStoreFixture::SetUp();
    StartShared();
    // The same id the test manager reports as the player's, so stored state and manager speak of
    // one user.
    RYPlayerPref::PlayerPrefWrapper::InitializeUser("me");
    // Loading finishes some time after the call, so the engine is pumped until the data are ready.
    ASSERT_TRUE(Pump([] { return RYPlayerPref::PlayerPrefWrapper::AreCurrentUserDataReady(); }));
    CorvellClubManager::hooks() = {};
    manager = CreateObject("Clubs")->AddComponent<TestClubManager>();
    auto config = std::make_shared<CorvellClubConfigurationData>();
    config->UnlockLevel = 5;
    manager->FillClubConfigurationData(config);
    // Requests go nowhere; this test cares only about answers and popups.
    manager->GameServerModule()->sender = [](const protocol::req&) {};
    CorvellClubManager::hooks().showPopup = [this](const CorvellClubManager::ClubPopup& p) { popups.push_back(p.title); };
    // Plays the club page as open, the place where the stored role is compared with the current
    // one.
    CorvellClubManager::hooks().clubPageActive = [] { return true; };
  }
  void TearDown() override {
    CorvellClubManager::hooks() = {};
    PreferenceStoreFixture::TearDown();
  }
  // An answer naming club-1 with the player in `myRole`.
  void Answer(W::inner_type_response_enum type, uint32_t myRole) {
    W w;
    w.set_inner_type(type);
    w.set_outcome(W::Success);
    protocol::club_info club;
    club.set_id("club-1");
    club.set_name("Free Kickers");
    club.set_avatar_id(270665825);
    club.set_type(protocol::ClubTypeOpen);
    // Each answer type has its own payload field. A type not listed here would carry members but
    // no club.
    if (type == W::ResTransferLeadershipResponse) *w.mutable_transfer_leadership_response()->mutable_club_data() = club;
    if (type == W::ResCreateClubResponse) *w.mutable_create_club_response()->mutable_created_club_info() = club;
    if (type == W::ResGetClubDataForUserResponse) *w.mutable_get_club_data_for_user_response()->mutable_club_data() = club;
    // Keeps exactly one captain in the club: with the player as 4 the other member is 1, and
    // otherwise the other member takes 4.
    const std::vector<std::pair<std::string, uint32_t>> members = {{"me", myRole}, {"u-2", myRole == 4 ? 1u : 4u}};
    for (const auto& [id, role] : members) {
      protocol::wrapped_member_data* m = w.add_members();
      m->set_user_id(id);
      m->set_role(role);
      m->set_display_name(id);
    }
    manager->GameServerModule()->OnServerMessage(w);
  }

  TestClubManager* manager = nullptr;
  std::vector<std::string> popups;
};

// Founding a club or handing its captaincy over changes the player's role by
// their own hand: the next session's check on the club page must not report it
// as a promotion or a demotion.
TEST_F(CorvellClubOwnRoleTest, ARoleThePlayerTookThemselvesIsNoNewsAtTheNextSession) {
  // Both directions of a role change made by the player: captain to member by a handover, and no
  // club to captain by a founding. Both cases run on the same manager and store, so each one
  // begins by setting the session state.
  const struct {
    const char* name;
    bool startsAsCaptain;
    uint32_t roleAfter;
  } cases[] = {{"handing the captaincy over", true, 1}, {"founding a club", false, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    manager->OnSessionStateReceived(c.startsAsCaptain ? "club-1" : "", true);
    if (c.startsAsCaptain) Answer(W::ResGetClubDataForUserResponse, 4);
    // The club page opens and stores the player's state as it is then.
    manager->OnClubPageOpened();
    manager->CheckOfflinePendingEvents();
    // Proves that nothing is pending before the change, so a popup seen later would come from the
    // change itself. The popup's title is read only when the assertion fails, when the list is not
    // empty.
    ASSERT_TRUE(popups.empty()) << popups.front();
    if (c.startsAsCaptain) {
      manager->GameServerModule()->RequestTransferLeadership("club-1", "u-2");
      Answer(W::ResTransferLeadershipResponse, c.roleAfter);
    } else {
      manager->GameServerModule()->RequestClubCreation(*club_test_support::MakeClub("", "Free Kickers"));
      Answer(W::ResCreateClubResponse, c.roleAfter);
    }
    ASSERT_TRUE(manager->UserIsInAClub());
    // Makes sure that the role really changed; without it, silence at the next session would prove
    // nothing.
    EXPECT_EQ(static_cast<uint32_t>(manager->GetUserRole("me")), c.roleAfter);
    // Popups of the operation itself are allowed and are not what is tested.
    popups.clear();

    // The next session (a reconnect, or the next run) reads what was stored.
    manager->OnSessionStateReceived("club-1", false);
    // The server confirms the role already held. Had the change not been stored when it happened,
    // the comparison would find the old role and report a promotion or demotion.
    Answer(W::ResGetClubDataForUserResponse, c.roleAfter);
    manager->CheckOfflinePendingEvents();
    EXPECT_TRUE(popups.empty()) << popups.front();
    popups.clear();
  }
}

// The player's invitations and applications: an invitation keeps its inviter
// even when the answer lacks its club's record, so dismissing it names the
// inviter and the same invitation pushed again is known as a repeat.
TEST_F(CorvellClubServerModuleTest, InvitationsKeepTheirInviterWithOrWithoutTheirClubsRecord) {
  // Puts the player outside any club, the state in which invitations and applications are listed.
  manager->OnSessionStateReceived("", false);
  W w;
  w.set_inner_type(W::ResListInvitesAndApplicationsForUserResponse);
  w.set_outcome(W::Success);
  auto* list = w.mutable_list_invites_and_applications_for_user_response();
  // Both invitations come from the same inviter, but only club-2 gets a club record below; club-3
  // is the incomplete case.
  for (const char* club : {"club-2", "club-3"}) {
    protocol::user_invitation* invite = list->add_invites_list();
    invite->set_user_from_id("u-cap");
    invite->set_club_id(club);
  }
  list->add_applications_list()->set_club_id("club-4");
  protocol::short_club_info* known = list->add_club_infos();
  known->set_id("club-2");
  known->set_name("Top Corner");
  known->set_avatar_id(270665825);
  // The inviter's name and region come in a separate member record, matched by user id, so they
  // are available for club-3 as well.
  protocol::short_member_info* inviter = list->add_member_infos();
  inviter->set_user_id("u-cap");
  inviter->set_display_name("Cap");
  inviter->set_club_region_id("EU");
  module()->OnServerMessage(w);

  const auto entries = manager->GetAllUserInvites();
  // Two invitations and one application, in that order.
  ASSERT_EQ(entries.size(), 3u);
  const struct {
    const char* club;
    const char* name;
    int32_t logo;
  } expected[] = {{"club-2", "Top Corner", 270665825}, {"club-3", "", 0}};
  // For club-3 the name is empty and the logo 0, yet the inviter's id, name and region must still
  // be there.
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(expected[i].club);
    const auto* invite = dynamic_cast<const RYClubs::ClubSearchItemInvite*>(entries[i].get());
    ASSERT_NE(invite, nullptr);
    EXPECT_EQ(invite->id, expected[i].club);
    EXPECT_EQ(invite->name, expected[i].name);
    EXPECT_EQ(invite->logo, expected[i].logo);
    EXPECT_EQ(invite->userFromId, "u-cap");
    EXPECT_EQ(invite->userFromName, "Cap");
    EXPECT_EQ(invite->club_region_id, "EU");
  }
  // The application is told apart from the invitations by the type of its entry.
  EXPECT_NE(dynamic_cast<const RYClubs::ClubSearchItemPendingJoin*>(entries[2].get()), nullptr);
  EXPECT_EQ(entries[2]->id, "club-4");

  // The same invitation pushed again is a repeat: not listed twice, nobody told.
  int told = 0;
  manager->onInviteReceived.Subscribe([&](const std::string&, const RYClubs::ClubInfo&) { ++told; });
  protocol::clubs_notification_event push;
  push.set_type("invite_received");
  push.set_user_from_id("u-cap");
  *push.mutable_club_data() = Club("club-3", "Far Post");
  module()->OnServerMessageEvent(push);
  // The push does carry the club's record this time, but the invitation is already listed for
  // club-3 and this inviter, so it counts as a repeat.
  EXPECT_EQ(told, 0);
  EXPECT_EQ(manager->GetAllUserInvites().size(), 3u);

  // Dismissing it names its inviter.
  const auto* invite = dynamic_cast<const RYClubs::ClubSearchItemInvite*>(entries[1].get());
  ASSERT_NE(invite, nullptr);
  manager->DismissInvitationOfUser(*invite);
  EXPECT_EQ(LastWrapper().inner_type(), Q::ReqDismissInvitation);
  // The server needs the inviter to know which invitation is meant; it is taken from the entry
  // that had no club record.
  EXPECT_EQ(LastWrapper().dismiss_invitation_request().user_id(), "u-cap");
  EXPECT_EQ(LastWrapper().dismiss_invitation_request().club_id(), "club-3");
}

// Takes pushed events through their checks in turn: an unknown inviter, a club that is not the
// player's, an event without its club, and a locked feature.
TEST_F(CorvellClubServerModuleTest, PushedEventsAreCheckedBeforeTheyAct) {
  manager->OnSessionStateReceived("", false);  // unlocked at level 10
  // An invitation from an unknown inviter.
  std::vector<std::string> invites;
  protocol::clubs_notification_event invite;
  invite.set_type("invite_received");
  invite.set_user_from_id("ghost");
  *invite.mutable_club_data() = Club("club-2", "Top Corner");
  // Gives the invitation a chat record, so the step that strips it has something to remove.
  invite.mutable_club_data()->mutable_chat_info()->set_host("chat.invalid");
  CorvellClubManager::hooks().enqueueInviteNotice = [&](const std::string& from, const std::string& club, int32_t) {
    invites.push_back(from + " " + club);
  };
  CorvellClubManager::hooks().activePageName = [] { return std::string("MainPage"); };
  module()->OnServerMessageEvent(invite);
  // The event lists no members, so the id "ghost" finds no name and the notice falls back to the
  // placeholder.
  EXPECT_EQ(invites, std::vector<std::string>{"Unknown Top Corner"});

  // A kick for another club leaves the player's club alone.
  JoinClubOne();
  protocol::clubs_notification_event kick;
  kick.set_type("kick_received");
  *kick.mutable_club_data() = Club("club-9", "Other");
  module()->OnServerMessageEvent(kick);
  // The club ids differ, club-9 against club-1, so the player stays a member.
  EXPECT_TRUE(manager->UserIsInAClub());
  // Without its club an event reaches no handler.
  kick.clear_club_data();
  module()->OnServerMessageEvent(kick);
  EXPECT_TRUE(manager->UserIsInAClub());
  *kick.mutable_club_data() = Club("club-1", "Free Kickers");
  module()->OnServerMessageEvent(kick);
  // The third kick names the player's own club and is the one that works.
  EXPECT_FALSE(manager->UserIsInAClub());
  // A single popup for three kicks: the two ignored ones showed nothing.
  EXPECT_EQ(popups, std::vector<std::string>{"clubs_kicked_title"});

  // Below the unlock level nothing happens, not even the new-event callback.
  int events = 0;
  manager->onNewServerEventReceived.Subscribe([&] { ++events; });
  manager->level = 1;
  // The lowered level takes effect when the session state is received again, which locks the
  // feature.
  manager->OnSessionStateReceived("", false);
  module()->OnServerMessageEvent(invite);
  // The gate comes before the new-event callback in the module, so not even that one runs.
  EXPECT_EQ(events, 0);
}

// Takes the three league answers through one manager: the board with its prizes, the club's own
// entry with its cache, and a claim with several changes and awards.
TEST_F(CorvellClubServerModuleTest, TheLeagueBoardClaimAndEntryAsTheManagerKeepsThem) {
  JoinClubOne();
  protocol::club_leagues_response board;
  board.set_result(protocol::club_leagues_response::Success);
  protocol::club_leagues_board_info* info = board.mutable_leagues()->add_boards();
  info->set_type(protocol::ClubLeague);
  for (uint32_t rank : {1u, 2u, 3u}) info->add_top_entries()->set_rank(rank);
  protocol::club_leagues_prize* cash = info->add_prizes();
  cash->set_type(protocol::club_leagues_prize::Cash);
  cash->set_amount(50);
  module()->OnLeagueResponse(board);
  ASSERT_EQ(manager->cachedLeagueItems.size(), 3u);
  // The third row came with rank 3 and is kept as 2, counted from 0.
  EXPECT_EQ(manager->cachedLeagueItems[2].rank, 2u);
  ASSERT_EQ(manager->cachedLeaguePrizes.size(), 1u);
  // The cash prize reaches the manager as item 8001, with its amount unchanged.
  EXPECT_EQ(manager->cachedLeaguePrizes[0].itemID, 8001);
  EXPECT_EQ(manager->cachedLeaguePrizes[0].amount, 50u);

  // The entry is asked after a session start, then replayed from the cache.
  RYClubs::ClubManager::unixNow = [] { return int64_t{1'800'000'000}; };
  manager->TryRequestLeagueEntry(false);
  ASSERT_EQ(sent.back().type(), protocol::req::ClubLeaguesEntryRequest);
  protocol::club_leagues_entry_response entry;
  entry.set_result(protocol::club_leagues_entry_response::Success);
  entry.set_board_type(protocol::ClubLeague);
  entry.mutable_entry()->set_rank(4);
  // Ten minutes ahead of the fixed clock, so the cached entry is still current when it is asked
  // for again.
  entry.set_end_timestamp(1'800'000'600);
  module()->OnLeagueEntryResponse(entry);
  // The entry's rank stays counted from 1, unlike the board rows above.
  EXPECT_EQ(manager->UserClub()->LeagueRank, 4u);
  const size_t before = sent.size();
  int replayed = 0;
  manager->onClubLeagueEntryReceived.Subscribe([&](const RYClubs::ClubLeagueEntry&) { ++replayed; });
  manager->TryRequestLeagueEntry(false);
  // The second request is answered from the cache: nothing is sent, but listeners get the entry
  // again.
  EXPECT_EQ(sent.size(), before);
  EXPECT_EQ(replayed, 1);

  // The newer change; the league award over a newer country one; balance updates paid.
  std::vector<std::vector<int32_t>> claims;
  manager->onLeagueClaimResponse.Subscribe(
      [&](int32_t prize, int32_t type, int32_t rank, int32_t division) { claims.push_back({prize, type, rank, division}); });
  int paid = 0;
  CorvellClubManager::hooks().grantPrize = [&](const protocol::user_info_update&, const std::string&) { ++paid; };
  protocol::club_leagues_claim_response claim;
  // An empty update is still one line of the answer and is handed to the grant hook.
  claim.add_balance_updates();
  // The older change comes first, so taking the list's first element would be noticed. The league
  // number equals the time, which shows in the result which change was chosen.
  for (uint32_t t : {100u, 200u}) {
    auto* change = claim.add_league_changes();
    change->set_timestamp(t);
    change->set_next_league(static_cast<int32_t>(t));
  }
  auto* country = claim.add_awards();
  country->set_type(protocol::ClubCountry);
  // 990 seconds newer than the league award below. It would win on time alone and must be passed
  // over for its board type.
  country->set_timestamp(1'799'999'990);
  auto* league = claim.add_awards();
  league->set_type(protocol::ClubLeague);
  league->set_timestamp(1'799'999'000);
  league->set_club_rank(2);
  league->set_league(3);
  league->mutable_user_prize()->set_amount(5000);
  module()->OnLeagueClaimResponse(claim);
  EXPECT_EQ(paid, 1);
  ASSERT_TRUE(manager->GetLeagueChange());
  EXPECT_EQ(manager->GetLeagueChange()->nextLeague, 200);
  // An award far older than the week's threshold gives zeros.
  league->set_timestamp(1'700'000'000);
  module()->OnLeagueClaimResponse(claim);
  // The first claim gives the prize amount, its item id, the club's rank and the league, as set
  // above; the aged award is still answered, but with zeros.
  EXPECT_EQ(claims, (std::vector<std::vector<int32_t>>{{5000, 8000, 2, 3}, {0, 0, 0, 0}}));
}

// The club's own entry is taken only from a success on the league board:
// another board or a failure leave the club's rank and league as they were.
TEST_F(CorvellClubServerModuleTest, TheClubsEntryComesOnlyFromASuccessOnTheLeagueBoard) {
  JoinClubOne();
  using E = protocol::club_leagues_entry_response;
  const struct {
    const char* name;
    E::result_type result;
    protocol::club_leagues_board_type board;
    bool taken;
  } cases[] = {
      {"success", E::Success, protocol::ClubLeague, true},
      {"failure", E::Failure, protocol::ClubLeague, false},
      {"the country board", E::Success, protocol::ClubCountry, false},
  };
  uint32_t rank = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Read anew for each case, since the first one changes it and the others are measured against
    // that result.
    const uint32_t before = manager->UserClub()->LeagueRank;
    E entry;
    entry.set_result(c.result);
    entry.set_board_type(c.board);
    // Each case sends a rank not used before: 11 is taken, then 12 and 13 are refused and the club
    // must still show 11.
    entry.mutable_entry()->set_rank(++rank);
    entry.mutable_entry()->set_league(2);
    module()->OnLeagueEntryResponse(entry);
    EXPECT_EQ(manager->UserClub()->LeagueRank, c.taken ? rank : before);
  }
}

// A league answer whose result is absent, or a value this client does not
// list, reads as the wire's default (Success) unless its presence is asked:
// the kept board and the club's entry stay as they were.
TEST_F(CorvellClubServerModuleTest, ALeagueAnswerWithoutAResultTheClientKnowsChangesNothing) {
  JoinClubOne();
  protocol::club_leagues_response board;
  board.set_result(protocol::club_leagues_response::Success);
  protocol::club_leagues_board_info* info = board.mutable_leagues()->add_boards();
  info->set_type(protocol::ClubLeague);
  for (uint32_t rank : {1u, 2u, 3u}) info->add_top_entries()->set_rank(rank);
  // Fills the board first. An answer wrongly accepted later has no rows and would empty it, which
  // makes the mistake visible.
  module()->OnLeagueResponse(board);
  ASSERT_EQ(manager->cachedLeagueItems.size(), 3u);
  protocol::club_leagues_entry_response entry;
  entry.set_result(protocol::club_leagues_entry_response::Success);
  entry.set_board_type(protocol::ClubLeague);
  entry.mutable_entry()->set_rank(4);
  module()->OnLeagueEntryResponse(entry);
  ASSERT_EQ(manager->UserClub()->LeagueRank, 4u);

  for (const bool unknownValue : {false, true}) {
    SCOPED_TRACE(unknownValue ? "a result the client does not list" : "no result");
    protocol::club_leagues_response emptyBoard;
    protocol::club_leagues_entry_response otherEntry;
    otherEntry.set_board_type(protocol::ClubLeague);
    // Differs from the stored rank 4, so taking this entry would show.
    otherEntry.mutable_entry()->set_rank(9);
    if (unknownValue) {
      // An enumeration value that a proto2 client does not list ends up among the unknown fields
      // when parsed. Writing it there directly gives the same state without a trip over the wire.
      emptyBoard.mutable_unknown_fields()->AddVarint(1, 7);
      otherEntry.mutable_unknown_fields()->AddVarint(1, 7);
    }
    // Shows why presence has to be asked: the getter says Success although no usable result is
    // there.
    ASSERT_EQ(emptyBoard.result(), protocol::club_leagues_response::Success);
    module()->OnLeagueResponse(emptyBoard);
    module()->OnLeagueEntryResponse(otherEntry);
    EXPECT_EQ(manager->cachedLeagueItems.size(), 3u);
    EXPECT_EQ(manager->UserClub()->LeagueRank, 4u);
  }
}

// Only the two league kinds make a system message claimable; a kind this
// client does not list travels as an unlisted value and claims nothing.
TEST_F(CorvellClubServerModuleTest, OnlyLeagueAwardsAndChangesBecomeClaimable) {
  using M = protocol::system_message_club_league;
  // Two kinds that count, two numbers the enumeration does not list, and a message without any
  // league record.
  const struct {
    const char* name;
    std::optional<uint64_t> type;  // none: the message carries no league record
    bool claimable;
  } cases[] = {
      {"award", M::ClubLeagueAward, true},
      {"league change", M::ClubLeagueChanged, true},
      {"a newer kind", 3, false},
      {"kind 0", 0, false},
      {"no league record", std::nullopt, false},
  };
  auto owned = std::make_unique<IdsStore>(manager);
  // Taken before ownership moves to the manager, as the store has to be read and refilled in the
  // loop.
  IdsStore* store = owned.get();
  manager->UsePersistency(std::move(owned));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An id from an earlier answer. It must vanish even when nothing is claimable, which shows
    // that the empty list is saved too.
    store->ids = {"left over"};
    protocol::system_message message;
    message.set_id("sm-1");
    message.set_timestamp(10);
    if (c.type) {
      protocol::system_message_club_league* league = message.mutable_system_message_club_league_data();
      // Written as the wire carries it, so a value the enumeration lacks stays aside.
      league->GetReflection()->MutableUnknownFields(league)->AddVarint(1, *c.type);
      protocol::system_message_club_league read;
      // Parsing sorts the number into the known field or sets it aside, just as for a received
      // message. The partial form accepts a record whose required fields are not filled.
      ASSERT_TRUE(read.ParsePartialFromString(league->SerializePartialAsString()));
      *league = read;
    }
    module()->OnSystemMessageResponse({message});
    EXPECT_EQ(store->ids, c.claimable ? std::vector<std::string>{"sm-1"} : std::vector<std::string>{});
    // The prize indicator follows the saved ids and is down when the list is empty.
    EXPECT_EQ(manager->HasPrizeToClaim(), c.claimable);
  }
}

TEST_F(CorvellClubServerModuleTest, TheLastMondayIsTheLatestMondaySixOClock) {
  // The hour and minute are set to 06:00 while the seconds stay: at 05:59:30 on Monday the 8th the
  // week has not turned, so the result is the 1st at 06:00:30. At exactly 06:00:00 it is the same
  // day, and Sunday the 14th still belongs to the 8th.
  const std::pair<DateTime, DateTime> cases[] = {
      {DateTime(2024, 1, 8, 5, 59, 30, DateTimeKind::Utc), DateTime(2024, 1, 1, 6, 0, 30, DateTimeKind::Utc)},
      {DateTime(2024, 1, 8, 6, 0, 0, DateTimeKind::Utc), DateTime(2024, 1, 8, 6, 0, 0, DateTimeKind::Utc)},
      {DateTime(2024, 1, 14, 23, 15, 10, DateTimeKind::Utc), DateTime(2024, 1, 8, 6, 0, 10, DateTimeKind::Utc)},
  };
  for (const auto& [date, monday] : cases)
    EXPECT_EQ(RYClubs::ClubManager::GetLastMonday(date).Ticks(), monday.Ticks()) << date.Ticks();
}

// Checks which filters a search leaves out, how the next page is asked for, and which entry each
// club type turns into.
TEST_F(CorvellClubServerModuleTest, SearchRequestsAndAnswersByClubType) {
  RYClubs::ClubSearchData search(20, true);
  search.requirementsFrom = search.requirementsTo = 0;
  module()->RequestSearchClub(search, std::nullopt);
  ASSERT_EQ(LastWrapper().inner_type(), Q::ReqSearchClubStart);
  // Refers into the recorded request, so it is read only before the next one is added; growing the
  // list may move its elements.
  const protocol::search_club_start& start = LastWrapper().search_club_start_request();
  // Both requirement bounds are 0, which means no filter, so the field is absent rather than a
  // range from 0 to 0.
  EXPECT_FALSE(start.filter().has_winnings());
  EXPECT_FALSE(start.filter().has_name());
  EXPECT_TRUE(start.sort().random());
  // The random order leaves no other sorting in the request.
  EXPECT_FALSE(start.sort().has_members());
  RYClubs::ClubFetchdata fetch(20);
  fetch.cursor = "next";
  module()->RequestSearchClub(std::nullopt, fetch);
  // The cursor goes back exactly as it was given.
  EXPECT_EQ(LastWrapper().search_club_fetch_request().cursor(), "next");

  std::vector<std::string> kinds;
  manager->onClubSearchResponseReceived.Subscribe(
      [&](const std::vector<std::shared_ptr<RYClubs::ClubEntryItem>>& entries, const std::string&) {
        for (const auto& e : entries)
          kinds.push_back(dynamic_cast<RYClubs::ClubSearchItemJoin*>(e.get()) != nullptr ? "join" : "request");
      });
  W w;
  w.set_inner_type(W::ResSearchClubResponse);
  w.set_outcome(W::Success);
  for (auto type : {protocol::ClubTypeOpen, protocol::ClubTypeClosed, protocol::ClubTypeInviteOnly})
    w.mutable_search_club_response()->add_results()->set_type(type);
  module()->OnServerMessage(w);
  // One entry per result in the server's order: the open club can be joined at once, the closed
  // and the invite-only one have to be asked.
  EXPECT_EQ(kinds, (std::vector<std::string>{"join", "request", "request"}));
}

TEST_F(CorvellClubServerModuleTest, ASearchPageWithAClubOfUnknownTypeIsDroppedWhole) {
  int pages = 0;
  manager->onClubSearchResponseReceived.Subscribe(
      [&](const std::vector<std::shared_ptr<RYClubs::ClubEntryItem>>&, const std::string&) { ++pages; });
  // As it comes off the wire: a type this client does not know is left unset, not read as open.
  W sent;
  sent.set_inner_type(W::ResSearchClubResponse);
  sent.set_outcome(W::Success);
  protocol::search_club_result* known = sent.mutable_search_club_response()->add_results();
  known->set_id("club-1");
  known->set_type(protocol::ClubTypeOpen);
  protocol::search_club_result* unknown = sent.mutable_search_club_response()->add_results();
  unknown->set_id("club-7");
  // Writes the value 7 under the number of the type field, so the bytes look like those of a
  // server that knows one more club type.
  unknown->mutable_unknown_fields()->AddVarint(protocol::search_club_result::kTypeFieldNumber, 7);
  W received;
  ASSERT_TRUE(received.ParsePartialFromString(sent.SerializePartialAsString()));
  // Confirms that the parser really left the type unset; otherwise the test would check some other
  // case.
  ASSERT_FALSE(received.search_club_response().results(1).has_type());
  module()->OnServerMessage(received);
  // The first club is fine, but it is dropped along with the other, and listeners hear nothing.
  EXPECT_EQ(pages, 0);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "type of club undefined"));
  // The same page without it arrives.
  sent.mutable_search_club_response()->mutable_results()->RemoveLast();
  module()->OnServerMessage(sent);
  // With the unknown club removed, the same message passes, so it was this club alone that stopped
  // the page.
  EXPECT_EQ(pages, 1);
}

TEST_F(CorvellClubServerModuleTest, EqualTimesKeepTheServersOrderOfLeagueChangesAndAwards) {
  JoinClubOne();
  // The awards below are 1,000 seconds old at this clock, recent enough to be evaluated.
  RYClubs::ClubManager::unixNow = [] { return int64_t{1'800'000'000}; };
  std::vector<int32_t> divisions;
  manager->onLeagueClaimResponse.Subscribe([&](int32_t, int32_t, int32_t, int32_t division) { divisions.push_back(division); });
  // Enough equal entries that an unstable sort would move them.
  protocol::club_leagues_claim_response claim;
  // The index is stored as the league number in the change and in the award, so the result tells
  // which of the equal entries was picked.
  for (int32_t i = 0; i < 40; ++i) {
    auto* change = claim.add_league_changes();
    change->set_timestamp(1'799'999'000);
    change->set_next_league(i);
    auto* award = claim.add_awards();
    award->set_type(protocol::ClubLeague);
    award->set_timestamp(1'799'999'000);
    award->set_club_rank(1);
    award->set_league(i);
    award->mutable_user_prize()->set_amount(100);
  }
  // One newer change, last in the list, still comes first.
  auto* newest = claim.add_league_changes();
  newest->set_timestamp(1'799'999'500);
  newest->set_next_league(99);
  module()->OnLeagueClaimResponse(claim);
  ASSERT_TRUE(manager->GetLeagueChange());
  // The last change is 500 seconds newer than the others, so the sort has to bring it from the end
  // to the front.
  EXPECT_EQ(manager->GetLeagueChange()->nextLeague, 99);
  // All awards have equal times, so the server's first one, with league 0, must be used.
  EXPECT_EQ(divisions, std::vector<int32_t>{0});

  claim.mutable_league_changes()->RemoveLast();
  module()->OnLeagueClaimResponse(claim);
  ASSERT_TRUE(manager->GetLeagueChange());
  // Without the newer change all times are equal and the first in the server's order wins again.
  EXPECT_EQ(manager->GetLeagueChange()->nextLeague, 0);
}

// A success that lacks its club must leave the player's club as it was: no replacement, no charge
// for a creation, no popup and no error.
TEST_F(CorvellClubServerModuleTest, ASuccessfulResponseWithoutItsClubChangesNothing) {
  JoinClubOne();
  int spent = 0;
  // Counts what is paid out or charged; a creation answer taken at face value would show up here.
  GrantApplier::OnGranted().Subscribe([&](const Payout&, const GrantReport&) { ++spent; });
  std::vector<int32_t> errors;
  manager->onRequestError.Subscribe([&](int32_t o) { errors.push_back(o); });
  popups.clear();
  // Answer types that normally bring an updated club or another payload; the loop sends each one
  // without it.
  const W::inner_type_response_enum types[] = {
      W::ResCreateClubResponse,       W::ResEditClubResponse,      W::ResGetClubDataForUserResponse,
      W::ResAcceptInvitationResponse, W::ResAdmitUsersResponse,    W::ResKickUsersResponse,
      W::ResSetUsersRolesResponse,    W::ResTransferLeadershipResponse, W::ResInviteUsersResponse,
  };
  for (W::inner_type_response_enum type : types) {
    W w;
    w.set_inner_type(type);
    w.set_outcome(W::Success);
    // The members of a club the answer does not carry.
    AddMember(w, "me", 1, "Me");
    AddMember(w, "u-3", 4, "Three");
    AddMember(w, "u-4", 1, "Four");
    module()->OnServerMessage(w);
    ASSERT_TRUE(manager->UserIsInAClub()) << W::inner_type_response_enum_Name(type);
    EXPECT_EQ(manager->UserClub()->Id, "club-1") << W::inner_type_response_enum_Name(type);
    // The answer lists three members and makes the player an ordinary one. A count of 2 and the
    // captain's role show that none of this reached the club.
    EXPECT_EQ(manager->UserClub()->MembersCount(), 2) << W::inner_type_response_enum_Name(type);
    EXPECT_EQ(manager->GetUserRole("me"), RYClubs::MemberRole::Captain) << W::inner_type_response_enum_Name(type);
    EXPECT_FALSE(module()->IsWaiting()) << W::inner_type_response_enum_Name(type);
  }
  EXPECT_TRUE(popups.empty());
  EXPECT_EQ(spent, 0);
  EXPECT_TRUE(errors.empty());
}

// As the wire delivers them: an outcome or inner type this client does not
// list arrives unset, and the raw field would read as Success and as the
// creation, which charges its cost.
TEST_F(CorvellClubServerModuleTest, AnOutcomeOrOperationTheClientDoesNotKnowIsNoSuccess) {
  // The player is in club-1, so a leave wrongly read as successful or a wrongly accepted creation
  // would change the club.
  JoinClubOne();
  int spent = 0;
  GrantApplier::OnGranted().Subscribe([&](const Payout&, const GrantReport&) { ++spent; });
  int hidden = 0;
  CorvellClubManager::hooks().hideWaiting = [&] { ++hidden; };
  popups.clear();
  const struct {
    const char* name;
    W::inner_type_response_enum type;
    // Kept as a number rather than the enumeration, so that a value the client does not list can
    // be expressed.
    std::optional<int32_t> outcome;  // none: not sent
    std::optional<int32_t> unknownType;
  } cases[] = {
      {"leave refused with an unknown outcome", W::ResLeaveClubResponse, 99, std::nullopt},
      {"leave without an outcome", W::ResLeaveClubResponse, std::nullopt, std::nullopt},
      {"a created club under an unknown operation", W::ResCreateClubResponse, W::Success, 77},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    W sent;
    sent.set_inner_type(c.type);
    // A listed outcome is set normally; any other goes into the unknown fields under the outcome's
    // own number, so that the serialized answer carries it.
    if (c.outcome && W::club_wrapper_request_outcome_IsValid(*c.outcome)) {
      sent.set_outcome(static_cast<W::club_wrapper_request_outcome>(*c.outcome));
    } else if (c.outcome) {
      sent.mutable_unknown_fields()->AddVarint(W::kOutcomeFieldNumber, static_cast<uint64_t>(*c.outcome));
    }
    if (c.unknownType) {
      // The known type is removed first, leaving only the unlisted number for the parser to find.
      sent.clear_inner_type();
      sent.mutable_unknown_fields()->AddVarint(W::kInnerTypeFieldNumber, static_cast<uint64_t>(*c.unknownType));
    }
    *sent.mutable_create_club_response()->mutable_created_club_info() = Club("club-9", "Nine");
    W received;
    ASSERT_TRUE(received.ParsePartialFromString(sent.SerializePartialAsString()));
    // Starts a wait, so that the test can see whether the answer ends it.
    module()->RequestLeaveClub("club-1");
    const int hiddenBefore = hidden;
    module()->OnServerMessage(received);
    // What the outcome said is kept; an unknown one reads as a failure.
    if (!c.unknownType) { EXPECT_FALSE(module()->LastMessageSuccessful()); }
    ASSERT_TRUE(manager->UserIsInAClub());
    EXPECT_EQ(manager->UserClub()->Id, "club-1");
    // A known operation's failure ends its wait; an unknown one's waits out its time.
    EXPECT_EQ(hidden - hiddenBefore, c.unknownType ? 0 : 1);
    // Ends the wait left by the unknown operation before the next round or the end of the test.
    module()->HandleWaiting(false);
  }
  EXPECT_EQ(spent, 0);
  EXPECT_TRUE(popups.empty());
}

// A success that lacks its payload says nothing happened: not an invitation
// sent, not a request to join recorded.
TEST_F(CorvellClubServerModuleTest, ASuccessWithoutItsPayloadIsAFailureOfItsOperation) {
  // Sends success answers whose payload is absent and expects the wait to end with nothing
  // recorded, then repeats one with its payload to show the difference.
  JoinClubOne();
  std::vector<bool> invited;
  manager->onUserInvitedToClub.Subscribe([&](bool ok) { invited.push_back(ok); });
  int joined = 0, applied = 0;
  manager->onJoinSuccessful.Subscribe([&] { ++joined; });
  manager->onApplySuccessful.Subscribe([&] { ++applied; });
  popups.clear();

  module()->RequestInviteUserToClub("club-1", {{"a", "Ann"}});
  ASSERT_TRUE(module()->IsWaiting());
  W invite;
  invite.set_inner_type(W::ResInviteUsersResponse);
  invite.set_outcome(W::Success);
  module()->OnServerMessage(invite);
  // Neither true nor false is told, as the answer says nothing about the users.
  EXPECT_TRUE(invited.empty());
  EXPECT_FALSE(module()->IsWaiting());
  // Ann is not remembered as invited, so she can be asked again.
  EXPECT_TRUE(module()->invitedUsers.empty());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Club invite: Success without its payload"));

  for (W::inner_type_response_enum type : {W::ResJoinClubResponse, W::ResApplyToClubResponse}) {
    SCOPED_TRACE(W::inner_type_response_enum_Name(type));
    // A join request serves for both answer types; it is there to have a wait running when the
    // answer comes.
    module()->RequestJoinClub("club-5", nullptr);
    // Taken after the request, so anything the answer itself sends would raise the count.
    const size_t before = sent.size();
    W w;
    w.set_inner_type(type);
    w.set_outcome(W::Success);
    module()->OnServerMessage(w);
    EXPECT_FALSE(module()->IsWaiting());
    // No request-sent popup and no refresh of the invitations.
    EXPECT_EQ(sent.size(), before);
  }
  EXPECT_EQ(joined, 0);
  EXPECT_EQ(applied, 0);
  EXPECT_TRUE(popups.empty());

  // The same answers with their payload are the successes they say.
  W recorded;
  recorded.set_inner_type(W::ResJoinClubResponse);
  recorded.set_outcome(W::Success);
  // Creates an empty payload. Its presence alone separates this success from the ones above.
  recorded.mutable_join_club_response();
  module()->OnServerMessage(recorded);
  EXPECT_EQ(joined, 1);
  EXPECT_EQ(popups, std::vector<std::string>{"popup_join_club_title"});
}

// The bracket is the highest requirement the winnings reach. The values double as ids, so the
// expected numbers can be read as either.
TEST_F(CorvellClubServerModuleTest, WinningsReachTheirRequirementBracket) {
  CorvellClubsRequirementsHandler handler;
  for (int32_t value : {0, 1000, 5000}) {
    RYClubs::ClubRequirementConfigData data;
    data.id = value;
    data.requirementValue = value;
    handler.SetRequirement(data);
  }
  // 4999 is still in the 1000 bracket and 5000 already in its own. The last case, 2 to the power
  // of 32, would become 0 if cut to 32 bits and land in the lowest bracket instead of the highest.
  const std::pair<uint64_t, int32_t> cases[] = {{4999, 1000}, {5000, 5000}, {0, 0}, {uint64_t{1} << 32, 5000}};
  for (const auto& [winnings, bracket] : cases) EXPECT_EQ(handler.WinningsBracket(winnings), bracket) << winnings;
  EXPECT_EQ(handler.GetMaximumRequirementValue(), 5000);

  // Without a zero requirement, winnings below the smallest one reach no bracket; rows in any order.
  CorvellClubsRequirementsHandler high;
  // Given from high to low, so the result cannot depend on the order in which requirements were
  // set.
  for (int32_t value : {5000, 1000}) {
    RYClubs::ClubRequirementConfigData data;
    data.id = value;
    data.requirementValue = value;
    high.SetRequirement(data);
  }
  // 999 is below the smallest requirement and gives 0, which here means no bracket, as there is no
  // zero requirement.
  const std::pair<uint64_t, int32_t> above[] = {{0, 0}, {999, 0}, {1000, 1000}, {4999, 1000}, {6000, 5000}};
  for (const auto& [winnings, bracket] : above) EXPECT_EQ(high.WinningsBracket(winnings), bracket) << winnings;
  // With no requirements at all the answer is 0 as well, whatever the winnings.
  EXPECT_EQ(CorvellClubsRequirementsHandler().WinningsBracket(6000), 0);
}

}  // namespace corvell_club_module_test
