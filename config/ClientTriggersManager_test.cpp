/*
 * Exercises the trigger manager against a real preference store, with the server replaced by a
 * callback that records each report as trigger id, uid and fresh flag. Most tests seed the stored
 * text or counter, call SetData, raise events and then compare the recorded reports and what was
 * stored. Those about loading and accounts switch users to make the store unavailable for a while.
 * The last two check the stored form of a report and the lazy reading of conditions without a
 * manager.
 */
#include "config/ClientTriggersManager.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "persistence/PlayerPrefWrapper.h"
#include "testing/persistence/PreferenceStoreFixture.h"

namespace {

using Prefs = RYPlayerPref::PlayerPrefWrapper;
using Type = ClientTriggerEventType;
using Sent = std::tuple<int32_t, int32_t, bool>;

ClientTriggerDescription Row(int32_t id, Type type, bool single, std::string conditions) {
  ClientTriggerDescription d;
  d.id = id;
  d.eventType = type;
  d.isSingle = single;
  d.rawParameters = std::move(conditions);
  return d;
}

// Typed as Int32, so the values go through the numeric comparison and not the text one.
std::vector<TypedParameter> Ints(std::initializer_list<std::pair<const char*, int32_t>> values) {
  std::vector<TypedParameter> out;
  for (const auto& [name, value] : values) out.emplace_back(name, "Int32", std::to_string(value));
  return out;
}

// Starts each test with user u1 loaded, so that SetData completes at once unless the test changes
// the user.
class ClientTriggersTest : public PreferenceStoreFixture {
 protected:
  void SetUp() override {
    PreferenceStoreFixture::SetUp();
    StartShared();
    Prefs::InitializeUser("u1");
    ASSERT_TRUE(Pump([] { return Prefs::AreCurrentUserDataReady(); }));
    triggers = CreateObject("triggers")->AddComponent<ClientTriggersManager>();
    // The callback is static and captures this fixture, which is why TearDown clears it.
    ClientTriggersManager::sendTriggerRequest = [this](int32_t id, int32_t uid, bool fresh) {
      sent.emplace_back(id, uid, fresh);
    };
  }
  void TearDown() override {
    ClientTriggersManager::sendTriggerRequest = nullptr;
    PreferenceStoreFixture::TearDown();
  }
  // The default text tells a key that was never written from one holding an empty list.
  static std::string Stored(const char* suffix) { return Prefs::GetString(ClientTriggersManager::Key(suffix), "<unset>"); }
  static void Store(const char* suffix, const std::string& value) { Prefs::SaveString(ClientTriggersManager::Key(suffix), value); }
  // Raised as unique, so a row reports at most once per set-up through this helper.
  void LevelUp(int32_t level) { triggers->Trigger(Type::LevelUp, true, Ints({{"level", level}})); }

  ClientTriggersManager* triggers = nullptr;
  std::vector<Sent> sent;
};

TEST_F(ClientTriggersTest, ASingleTriggerIsReportedUntilAcknowledgedThenRetiredForGood) {
  Prefs::SaveInt(ClientTriggersManager::Key(ClientTriggersManager::PP_KEY_UID), 12);
  triggers->SetData({Row(7, Type::LevelUp, true, R"({"level": [5, 10]})")});
  // Levels 3 and 4 are not in [5, 10]; level 5 is, and takes the stored counter value 12 as its
  // uid, leaving 13 for the next.
  for (int32_t level : {3, 4, 5}) LevelUp(level);
  ASSERT_EQ(sent, (std::vector<Sent>{{7, 12, true}}));
  EXPECT_EQ(Stored(ClientTriggersManager::PP_KEY_PENDING_TRIGGERS), "7:12");
  EXPECT_EQ(Prefs::GetInt(ClientTriggersManager::Key(ClientTriggersManager::PP_KEY_UID), 0), 13);

  // The acknowledgement names the uid 12, not the trigger id 7.
  triggers->ReceiveAckFromServer(12);
  EXPECT_EQ(Stored(ClientTriggersManager::PP_KEY_PENDING_TRIGGERS), "");
  EXPECT_EQ(Stored(ClientTriggersManager::PP_KEY_SENT_SINGLE_TRIGGERS), "7");
  LevelUp(10);
  EXPECT_EQ(sent.size(), 1u);

  // A later set-up keeps it retired.
  triggers->SetData({Row(7, Type::LevelUp, true, R"({"level": [5, 10]})")});
  // The new set-up has cleared the list of unique events, so only the stored id 7 keeps this level
  // silent.
  LevelUp(10);
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_FALSE(triggers->Describes(7));
}

TEST_F(ClientTriggersTest, EventsPickTheFirstMatchingRowAndEveryGivenParameterMustBeNamed) {
  // Rows 8 and 9 both accept tier 3, so their order decides. Row 11 has no conditions and
  // therefore cannot match an event that brings a parameter. The extra condition in row 12 does
  // not prevent a match.
  triggers->SetData({Row(8, Type::MatchTierWon, false, R"({"tier": 3})"),
                     Row(9, Type::MatchTierWon, false, R"({"tier": [3, 4]})"),
                     Row(10, Type::MatchWon, false, R"({"tier": 3})"),
                     Row(11, Type::MatchTierWon, false, ""),
                     Row(12, Type::MatchWon, false, R"({"tier": "4", "mode": [1], "unused": 2})")});
  struct Case {
    Type type;
    std::vector<TypedParameter> parameters;
    // Empty when the event must send nothing.
    std::optional<int32_t> reported;
  };
  const Case cases[] = {
      {Type::MatchTierWon, Ints({{"tier", 3}}), 8},
      {Type::MatchTierWon, Ints({{"tier", 3}}), 8},  // not single, not unique: again
      {Type::MatchTierWon, Ints({{"tier", 4}}), 9},
      {Type::MatchTierWon, Ints({{"tier", 5}}), std::nullopt},
      {Type::MatchWon, Ints({{"tier", 3}, {"mode", 1}}), std::nullopt},  // "mode" is not named
      {Type::MatchWon, Ints({{"tier", 3}}), 10},
      {Type::MatchWon, Ints({{"tier", 4}, {"mode", 1}}), 12},  // numeric text converts
      {Type::LoggedIn, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the size check counts this event alone.
    sent.clear();
    triggers->Trigger(c.type, false, c.parameters);
    if (c.reported) {
      ASSERT_EQ(sent.size(), 1u) << ClientTriggerEventTypeName(c.type);
      EXPECT_EQ(std::get<0>(sent[0]), *c.reported);
    } else {
      // The streamed part is evaluated only on failure, when sent has a first element to read.
      EXPECT_TRUE(sent.empty()) << ClientTriggerEventTypeName(c.type) << " reported " << std::get<0>(sent[0]);
    }
  }
  // An event without parameters matches the first row of its kind.
  sent.clear();
  triggers->Trigger(Type::MatchTierWon, false, std::nullopt);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(std::get<0>(sent[0]), 8);
}

TEST_F(ClientTriggersTest, ALevelJumpRaisesEachLevelInOrderAndAUniqueEventReportsOncePerSetUp) {
  triggers->SetData({Row(4, Type::LevelUp, false, R"({"level": 4})"), Row(5, Type::LevelUp, false, R"({"level": [5, 6]})")});
  for (int32_t level = 4; level <= 6; ++level) LevelUp(level);
  // Level 4 takes uid 0 and level 5 takes uid 1; level 6 matches row 5 again, which has already
  // gone as unique.
  EXPECT_EQ(sent, (std::vector<Sent>{{4, 0, true}, {5, 1, true}}));
  // A new set-up forgets which unique events went, and re-sends what is pending.
  sent.clear();
  triggers->SetData({Row(4, Type::LevelUp, false, R"({"level": 4})"), Row(5, Type::LevelUp, false, R"({"level": [5, 6]})")});
  LevelUp(6);
  // The two unanswered reports keep their uids and are no longer fresh; level 6 may now report and
  // gets uid 2.
  EXPECT_EQ(sent, (std::vector<Sent>{{4, 0, false}, {5, 1, false}, {5, 2, true}}));
}

TEST_F(ClientTriggersTest, StoredReportsOfRemovedTriggersOrUnreadableEntriesAreDroppedAtTheRestore) {
  // One usable entry, one whose trigger has no row, one with an unreadable id and one without a
  // uid.
  Store(ClientTriggersManager::PP_KEY_PENDING_TRIGGERS, "7:12;9:13;x:14;15");
  Prefs::SaveInt(ClientTriggersManager::Key(ClientTriggersManager::PP_KEY_UID), 14);
  triggers->SetData({Row(7, Type::MatchWon, false, "")});
  EXPECT_EQ(sent, (std::vector<Sent>{{7, 12, false}}));
  // Only the two malformed entries warn; 9:13 is well formed and is dropped silently.
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "stored report"), 2u);

  triggers->Trigger(Type::MatchWon, false, std::nullopt);
  // The dropped entries leave the store with this save, and the new report takes the restored
  // counter value 14.
  EXPECT_EQ(Stored(ClientTriggersManager::PP_KEY_PENDING_TRIGGERS), "7:12;7:14");
}

TEST_F(ClientTriggersTest, AStoredCounterAboveTheLimitStartsAgainFromZero) {
  // Covers one above the limit, the limit itself and an ordinary value.
  for (const auto& [stored, restored] : {std::pair{1000001, 0}, {1000000, 1000000}, {5, 5}}) {
    Prefs::SaveInt(ClientTriggersManager::Key(ClientTriggersManager::PP_KEY_UID), stored);
    // A set-up without rows still restores the counter.
    triggers->SetData({});
    EXPECT_EQ(triggers->nextUid(), restored) << stored;
  }
}

TEST_F(ClientTriggersTest, EventsBeforeTheSetUpWaitAndGoAfterThePendingReports) {
  Store(ClientTriggersManager::PP_KEY_PENDING_TRIGGERS, "7:3");
  Prefs::SaveInt(ClientTriggersManager::Key(ClientTriggersManager::PP_KEY_UID), 4);
  LevelUp(5);
  EXPECT_EQ(triggers->WaitingCount(), 1u);
  EXPECT_TRUE(sent.empty());
  triggers->SetData({Row(7, Type::LevelUp, true, R"({"level": [5, 10]})")});
  // The stored report goes first with its old uid 3; the waiting event then gets 4 from the
  // restored counter.
  EXPECT_EQ(sent, (std::vector<Sent>{{7, 3, false}, {7, 4, true}}));
  EXPECT_EQ(triggers->WaitingCount(), 0u);
}

TEST_F(ClientTriggersTest, AnAcknowledgementOfNoPendingReportChangesAndSavesNothing) {
  triggers->SetData({Row(7, Type::MatchWon, true, "")});
  Prefs::SaveInt(ClientTriggersManager::Key(ClientTriggersManager::PP_KEY_UID), 13);
  // The counter was changed after the set-up, so it is read again here.
  triggers->RestoreSavedState();
  triggers->Trigger(Type::MatchWon, false, std::nullopt);  // uid 13
  // A save would overwrite this text with the real list, so finding it afterwards shows that none
  // took place.
  Store(ClientTriggersManager::PP_KEY_PENDING_TRIGGERS, "marker");
  triggers->ReceiveAckFromServer(12);
  EXPECT_EQ(Stored(ClientTriggersManager::PP_KEY_PENDING_TRIGGERS), "marker");
  EXPECT_EQ(triggers->pendingTriggers()->size(), 1u);
}

TEST_F(ClientTriggersTest, ThePendingListIsCappedOldestFirst) {
  triggers->maxPendingTriggers = 2;
  triggers->SetData({Row(7, Type::MatchWon, false, "")});
  for (int i = 0; i < 3; ++i) triggers->Trigger(Type::MatchWon, false, std::nullopt);
  EXPECT_EQ(sent.size(), 3u);
  // The third report, uid 2, pushes uid 0 out of the list; all three had still been sent.
  EXPECT_EQ(Stored(ClientTriggersManager::PP_KEY_PENDING_TRIGGERS), "7:1;7:2");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "dropped, oldest first"));
}

TEST_F(ClientTriggersTest, ASetUpWhileTheUserStoreLoadsWaitsForIt) {
  Store(ClientTriggersManager::PP_KEY_PENDING_TRIGGERS, "7:2");
  Prefs::SaveUserData();
  // The write has to finish before the user changes, since the test relies on reading the entry
  // back.
  ASSERT_TRUE(Pump([] { return !Prefs::isSavingUserData() && Prefs::QueueCount() == 0; }));
  Prefs::ChangeUser("u2");
  // Going away and back makes u1's data load again, so it is not ready when SetData is called.
  Prefs::ChangeUser("u1");
  triggers->SetData({Row(7, Type::MatchWon, false, "")});
  EXPECT_FALSE(triggers->IsSetUp());
  EXPECT_TRUE(sent.empty());
  ASSERT_TRUE(Pump([&] { return triggers->IsSetUp(); }));
  EXPECT_EQ(sent, (std::vector<Sent>{{7, 2, false}}));
}

// A newer set-up made as the store comes in (another listener parses first) is the one kept;
// the older one that waited for the store neither replaces it nor sends the reports again.
TEST_F(ClientTriggersTest, ASetUpWaitingForTheStoreGivesWayToANewerOne) {
  Store(ClientTriggersManager::PP_KEY_PENDING_TRIGGERS, "7:2");
  Prefs::SaveUserData();
  ASSERT_TRUE(Pump([] { return !Prefs::isSavingUserData() && Prefs::QueueCount() == 0; }));
  // Makes the listener run its set-up once, however often the event is raised.
  bool reparsed = false;
  // Subscribed before SetData adds the manager's own listener.
  const auto token = Prefs::OnUserDataLoaded().Subscribe([&] {
    if (reparsed || !Prefs::AreCurrentUserDataReady()) return;
    reparsed = true;
    triggers->SetData({Row(7, Type::MatchWon, false, ""), Row(9, Type::MatchTierWon, false, "")});
  });
  Prefs::ChangeUser("u2");
  Prefs::ChangeUser("u1");
  triggers->SetData({Row(7, Type::MatchWon, false, "")});
  ASSERT_TRUE(Pump([&] { return reparsed; }));
  // Gives a leftover older set-up several updates in which to show itself.
  for (int i = 0; i < 5; ++i) Prefs::OnUpdate();
  Prefs::OnUserDataLoaded().Unsubscribe(token);
  // Row 9 exists only in the newer set-up.
  EXPECT_TRUE(triggers->Describes(9));
  EXPECT_EQ(sent, (std::vector<Sent>{{7, 2, false}}));
  triggers->Trigger(Type::MatchTierWon, false, std::nullopt);
  // No counter was stored, so the first new report has uid 0.
  EXPECT_EQ(sent, (std::vector<Sent>{{7, 2, false}, {9, 0, true}}));
}

// Each account's reports and retired triggers are its own: a change of account in one run
// neither sends nor stores the first account's, and the first one's report goes again on its return.
TEST_F(ClientTriggersTest, AnotherAccountNeitherSendsNorStoresTheFirstOnesReports) {
  const auto rows = [] {
    return std::vector<ClientTriggerDescription>{Row(7, Type::MatchWon, false, ""),
                                                 Row(8, Type::LevelUp, true, R"({"level": 5})")};
  };
  const auto switchTo = [this, &rows](const char* user) {
    // The current user's state must be fully written before the switch, or it could not be read on
    // the return.
    Prefs::SaveUserData();
    ASSERT_TRUE(Pump([] { return !Prefs::isSavingUserData() && Prefs::QueueCount() == 0; }));
    Prefs::ChangeUser(user);
    ASSERT_TRUE(Pump([] { return Prefs::AreCurrentUserDataReady(); }));
    // Cleared just before the set-up, so what follows holds only the reports that SetData sends
    // again.
    sent.clear();
    triggers->SetData(rows());
  };
  // u1 retires trigger 8 and leaves a report of 7 unanswered.
  triggers->SetData(rows());
  LevelUp(5);
  triggers->ReceiveAckFromServer(0);
  triggers->Trigger(Type::MatchWon, false, std::nullopt);
  ASSERT_EQ(sent, (std::vector<Sent>{{8, 0, true}, {7, 1, true}}));

  // A fatal assertion inside the lambda only leaves the lambda; this wrapper ends the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(switchTo("u2"));
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(triggers->Describes(8));
  LevelUp(5);
  // u2 has a counter of its own, so uid 0 is used again, and trigger 8 is not retired for this
  // user.
  EXPECT_EQ(sent, (std::vector<Sent>{{8, 0, true}}));
  EXPECT_EQ(Stored(ClientTriggersManager::PP_KEY_PENDING_TRIGGERS), "8:0");
  // Nothing has been acknowledged for u2, so the list of retired ids was never created or written.
  EXPECT_EQ(Stored(ClientTriggersManager::PP_KEY_SENT_SINGLE_TRIGGERS), "<unset>");

  ASSERT_NO_FATAL_FAILURE(switchTo("u1"));
  // Back on u1, report 7:1 goes again, trigger 8 is retired and the counter continues at 2.
  EXPECT_EQ(sent, (std::vector<Sent>{{7, 1, false}}));
  EXPECT_FALSE(triggers->Describes(8));
  EXPECT_EQ(Stored(ClientTriggersManager::PP_KEY_PENDING_TRIGGERS), "7:1");
  EXPECT_EQ(Stored(ClientTriggersManager::PP_KEY_SENT_SINGLE_TRIGGERS), "8");
  EXPECT_EQ(triggers->nextUid(), 2);
}

TEST(SentTriggerIdentifierTest, ReadsItsStoredFormAndRejectsOthers) {
  const ClientTriggersManager::SentTriggerIdentifier read("7:12");
  EXPECT_EQ(read.Serialize(), "7:12");
  EXPECT_EQ(read.ToString(), "7, uid=12, isFresh=False");
  // Each text is paired with a fragment of the message, which shows which check rejected it; the
  // last number does not fit in 32 bits.
  const std::pair<const char*, const char*> bad[] = {
      {"", "string is empty"},
      {"7", "not in the correct format"},
      {"a:12", "first part"},
      {"7:", "second part"},
      {"7:99999999999", "second part"},
  };
  for (const auto& [text, message] : bad) {
    try {
      // With parentheses in place of the braces this would declare a function.
      ClientTriggersManager::SentTriggerIdentifier identifier{std::string(text)};
      ADD_FAILURE() << text;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << text << ": " << e.what();
    }
  }
}

TEST(ClientTriggerDescriptionTest, ConditionsAreReadOnceAndBadTextGivesNone) {
  ClientTriggerDescription d = Row(3, Type::MatchWon, false, R"({"tier": [3, 4]})");
  // Nothing has asked for the conditions yet, so the raw text is printed as given; after
  // Parameters() the parsed values are printed instead.
  EXPECT_EQ(d.ToString(), R"(Trigger 3 [MatchWon]: RawParameters = {"tier": [3, 4]})");
  EXPECT_EQ(d.Parameters().size(), 1u);
  EXPECT_TRUE(d.rawParameters.empty());
  EXPECT_EQ(d.ToString(), "Trigger 3 [MatchWon]: Parameters = tier: [[3,4]]");
  // Valid JSON, but a list and not an object.
  ClientTriggerDescription bad = Row(4, Type::MatchWon, false, "[1, 2]");
  EXPECT_TRUE(bad.Parameters().empty());
  EXPECT_EQ(bad.ToString(), "Trigger 4 [MatchWon]: Parameters = empty");
}

}  // namespace
