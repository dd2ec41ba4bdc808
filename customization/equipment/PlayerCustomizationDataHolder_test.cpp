/*
 * Checks how slot texts are parsed and written, and how the slot store moves the player's and the
 * opponent's halves between preferences, server messages and its getters. The plain TEST calls
 * only static converters and record objects; the TEST_F cases run on a fixture that starts a
 * preference user and adds a fresh store component before each body. Setup binds a predictable
 * random look, so generated clothes can be told from stored or default ones. Many cases call the
 * store several times in a row, so later expectations depend on what the earlier lines left in it.
 */
#include "customization/equipment/PlayerCustomizationDataHolder.h"

#include <gtest/gtest.h>

#include "customization/balls/BallsCustomizationDataManager.h"
#include "persistence/PlayerPrefWrapper.h"
#include "protocol/player.pb.h"
#include "protocol/session_state.pb.h"
#include "testing/persistence/PreferenceStoreFixture.h"

namespace {

using Holder = PlayerCustomizationDataHolder;
using Records = Holder::CustomizationDataFormats;
using Prefs = RYPlayerPref::PlayerPrefWrapper;
using Ints = std::vector<int32_t>;

class SlotStoreTest : public PreferenceStoreFixture {
 protected:
  void SetUp() override {
    PreferenceStoreFixture::SetUp();
    StartUser();
    // A slot's random look becomes slot times 100, then the slot: slot 2 gives "200,2" and slot 3
    // gives "300,3".
    Holder::Hooks::randomLookForSlot = [](int32_t slot) { return std::to_string(slot * 100) + "," + std::to_string(slot); };
  }
  void TearDown() override {
    // The hooks are static, so one left bound would carry over into the next test of the same
    // process.
    Holder::Hooks::Reset();
    PreferenceStoreFixture::TearDown();
  }
  // Runs once from SetUp and again after a restart inside a test. The store is added only once the
  // user's data are ready, and holder then points to the new component.
  void StartUser() {
    StartShared();
    Prefs::InitializeUser("u1");
    ASSERT_TRUE(Pump([] { return Prefs::AreCurrentUserDataReady(); }));
    holder = CreateObject("store")->AddComponent<Holder>();
  }
  // Waits for a save that finishes after this call. The counter is needed because the two saving
  // flags are also false before any save has begun. The lambda captures a local by reference, so
  // the subscription has to end before the function returns.
  bool WaitForUserSave() {
    int saved = 0;
    auto token = Prefs::OnUserDataSaved().Subscribe([&] { ++saved; });
    const bool done = Pump([&] { return saved > 0 && !Prefs::isSavingUserData() && !Prefs::isSavingSharedData(); });
    Prefs::OnUserDataSaved().Unsubscribe(token);
    return done;
  }
  // Shirt texts go into back_writing, but each entry carries its text in the same equipped_items
  // field that the clothing entries use.
  static protocol::session_state Session(std::vector<std::pair<int32_t, std::string>> items, bool firstLogin,
                                         std::vector<std::pair<int32_t, std::string>> writings = {}) {
    protocol::session_state s;
    for (const auto& [slot, text] : items) {
      auto* info = s.add_equipped_items();
      info->set_slot_id(slot);
      info->set_equipped_items(text);
    }
    for (const auto& [slot, text] : writings) {
      auto* info = s.add_back_writing();
      info->set_slot_id(slot);
      info->set_equipped_items(text);
    }
    // On later logins the flag stays unset instead of being set to false.
    if (firstLogin) s.set_is_first_login_ever(true);
    return s;
  }

  Holder* holder = nullptr;
};

TEST(SlotTextForms, MalformedPartsAreSkippedAndTheRestKept) {
  EXPECT_EQ(Records::ConvertCsv(std::string("5000, ,x,30000")), (Ints{5000, 30000}));
  // The record keeps the text as it was given and cleans only the list, so the two differ until
  // the list is stored back.
  EXPECT_EQ(Records(1, std::string("5000, ,x,30000")).csv, "5000, ,x,30000");
  Records record(1, std::string("5000, ,x,30000"));
  record.SetData(*record.list);
  EXPECT_EQ(record.csv, "5000,30000");
  EXPECT_FALSE(Records::ConvertCsv(std::nullopt).has_value());

  // Only "12>1400" and the first two parts of "3>4>5" give pairs; "7" and "7>" have no item id and
  // are dropped.
  EXPECT_EQ(Records::ConvertTupleCsv("12>1400,7,7>,3>4>5"), (std::vector<Holder::Fallback>{{12, 1400}, {3, 4}}));

  // An entry with an empty text is kept as slot 3, since empty differs from absent; "x" is no slot
  // number and its entry goes.
  const auto pairs = Holder::ReadSlotText("2::\"1,105\";3::\"\";x::\"9\";");
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0], (std::pair<int32_t, std::string>{2, "1,105"}));
  EXPECT_EQ(pairs[1], (std::pair<int32_t, std::string>{3, ""}));
  // Cut entries, a line break inside a text, and texts far longer than any
  // the matcher could take (it overflowed the stack) are read as before.
  using Pairs = std::vector<std::pair<int32_t, std::string>>;
  // The number directly before the colons counts, so "x12" reads as 12. Slot 3 is lost to its line
  // break, reading resumes at slot 4, and slot 5 has no closing quote.
  EXPECT_EQ(Holder::ReadSlotText("x12::\"a\";junk3::\"b\nc\";4::\"d\";5::\"e"), (Pairs{{12, "a"}, {4, "d"}}));
  // A text ends at a quote followed by a semicolon, so the quote before b stays inside slot 1's
  // text. A single colon does not open an entry, and 99999999999 does not fit an int32_t.
  EXPECT_EQ(Holder::ReadSlotText("1::\"a;\"b\";2:\"c\";99999999999::\"f\";"), (Pairs{{1, "a;\"b"}}));
  const std::string longText(200000, '7');
  EXPECT_EQ(Holder::ReadSlotText("3::\"" + longText + "\";"), (Pairs{{3, longText}}));
  EXPECT_EQ(Holder::WriteSlotText({}), "");
  EXPECT_EQ(Holder::WriteSlotText({{2, "1,105"}, {3, ""}}), "2::\"1,105\";3::\"\";");

  EXPECT_EQ(Holder::WritingDataFormats(2, std::string("Player1, 10")).list, (std::vector<std::string>{"Player1", "10"}));
  // Slot 0 is refused as an id, and the record keeps its default of -1.
  EXPECT_EQ(Records(0, std::string("1,2")).slotId, -1);

  // From 1,2: position 1 turns the 2 into 9, position 5 lies past the end and appends 7 without
  // padding, and position -1 is ignored. That leaves 1,9,7.
  Records positions(2, Ints{1, 2});
  positions.SetData(1, 9);
  positions.SetData(5, 7);
  positions.SetData(-1, 3);
  EXPECT_EQ(positions.csv, "1,9,7");
}

TEST_F(SlotStoreTest, AFreshUserGetsTheDefaultsAndSelectionOneTwoThree) {
  // A stored selection without stored items does not count: the defaults come with their own
  // selection 1, 2, 3.
  Prefs::SaveString(Holder::PLAYER_PREF_ACTIVE_SLOTS, std::string("1,4,5"));
  int32_t raised = 0;
  holder->OnNewPlayerDataRedFromPP.Subscribe([&](Holder*) { ++raised; });
  holder->ReadPlayerDataFromPrefs(true);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(holder->GetActiveSlotsForPlayer(), (Ints{1, 2, 3}));
  EXPECT_EQ(holder->GetDataCSV(1), "5000,30000");
  EXPECT_EQ(holder->GetDataCSV(2), "1,105,600,800,902,1102");
  EXPECT_EQ(holder->GetDataCSV(5), "7,237,502,807,1105,903,1400");
  EXPECT_FALSE(holder->GetDataFallbacks(2).has_value());
  ASSERT_NE(holder->GetAllWritingBySlot(), nullptr);
  EXPECT_TRUE(holder->GetAllWritingBySlot()->empty());
}

TEST_F(SlotStoreTest, StoredItemsWithoutSelectionLoadWithNoSlotSelectedAndStrayFallbacksDrop) {
  Prefs::SaveString(Holder::PLAYER_PREF_EQUIPMENT_KEY, std::string("2::\"1,105\";3::\"3,100\";"));
  // Slot 7 has a fallback but no equipment entry, so its fallback is dropped and no slot 7
  // appears.
  Prefs::SaveString(Holder::PLAYER_PREF_FALLBACK_KEY, std::string("2::\"12>1400\";7::\"1>2\";"));
  holder->ReadPlayerDataFromPrefs(true);
  // The selection is an empty list, not an unset one: the data are loaded and no slot is selected.
  EXPECT_EQ(holder->GetActiveSlotsForPlayer(), Ints{});
  EXPECT_EQ(holder->GetDataList(2), (Ints{1, 105}));
  EXPECT_EQ(holder->GetDataFallbacks(2), (std::vector<Holder::Fallback>{{12, 1400}}));
  EXPECT_FALSE(holder->GetDataList(7).has_value());
  holder->SetDataList(7, {1});  // setters never create a slot
  EXPECT_FALSE(holder->GetDataList(7).has_value());
}

TEST_F(SlotStoreTest, TheEmoteSlotTakesTheEquippedEmotesOnlyWhereItExists) {
  Prefs::SaveString(Holder::PLAYER_PREF_EQUIPMENT_KEY, std::string("2::\"1\";10::\"35001,35000\";"));
  holder->ReadPlayerDataFromPrefs(true);
  holder->UpdateEmoteSlotItems();
  EXPECT_EQ(holder->GetDataCSV(10), "35001,35000") << "no emote text to write yet";
  Holder::Hooks::equippedEmotesCsv = [] { return std::string("35007,35000"); };
  holder->UpdateEmoteSlotItems();
  EXPECT_EQ(holder->GetDataCSV(10), "35007,35000");

  Prefs::SaveString(Holder::PLAYER_PREF_EQUIPMENT_KEY, std::string("2::\"1\";"));
  holder->ReadPlayerDataFromPrefs(true);
  holder->UpdateEmoteSlotItems();
  EXPECT_FALSE(holder->GetDataList(10).has_value()) << "a store without slot 10 gets none";
  Holder::Hooks::Reset();
}

TEST_F(SlotStoreTest, SelectionOperationsAndBestFit) {
  EXPECT_FALSE(holder->IsSlotActiveForPlayer(2));
  // The repeated 3 is dropped and the first one keeps its place.
  holder->SetActiveSlots({3, 1, 3});
  EXPECT_EQ(holder->GetActiveSlotsForPlayer(), (Ints{3, 1}));
  // Turning 3 off leaves 1; then 4 and 2 are appended in the order given, while 1 is already on
  // and does not move. The result is 1, 4, 2.
  holder->ChangeActiveSlots({3}, {4, 2, 1});
  EXPECT_EQ(holder->GetActiveSlotsForPlayer(), (Ints{1, 4, 2}));
  // 4 wins although the request names 2 first; in the selection 1, 4, 2 it stands ahead of 2.
  EXPECT_EQ(holder->GetBestFitSlotForPlayer({2, 4}), 4);
  EXPECT_EQ(holder->GetBestFitSlotForPlayer({3, 5}), -1);
  EXPECT_EQ(holder->GetBestFitSlotForOpponent({2, 4}), -1);
}

TEST_F(SlotStoreTest, AQuoteInAShirtNamePlantsNothingAndEverythingReadsBackAfterARestart) {
  holder->ReadPlayerDataFromPrefs(true);
  holder->ResetToDefault();  // shirt texts for slots 1 to 5
  EXPECT_EQ(holder->GetWritingCsv(4), "Player1, 10");
  EXPECT_EQ(holder->GetWritingCsv(5), "Player2, 1");
  EXPECT_EQ(holder->GetActiveSlotsForPlayer(), (Ints{1, 2, 3})) << "a reset keeps the selection";
  EXPECT_EQ(holder->GetDataCSV(3), "300,3");

  // Written as it is, this name would close slot 2's entry and open a false entry for slot 3 with
  // item 666.
  holder->SetWritingList(2, {"Bob\";3::\"666", "9"});
  holder->SetDataList(2, {1, 105}, std::vector<Holder::Fallback>{{12, 1400}});
  holder->SetActiveSlots({1, 2});
  holder->SendPlayerDataToServer();
  const std::string writing = Prefs::GetString(Holder::PLAYER_PREF_WRITING_KEY, "");
  // One entry for each of slots 1 to 5; a planted entry would make six.
  ASSERT_EQ(Holder::ReadSlotText(writing).size(), 5u) << writing;
  // The save has to finish before the restart, because the new store can read only what was saved.
  ASSERT_TRUE(WaitForUserSave());

  Prefs::OnDestroy();
  Restart();
  StartUser();
  holder->ReadPlayerDataFromPrefs(true);
  EXPECT_EQ(holder->GetActiveSlotsForPlayer(), (Ints{1, 2}));
  EXPECT_EQ(holder->GetDataCSV(2), "1,105");
  EXPECT_EQ(holder->GetDataFallbacks(2), (std::vector<Holder::Fallback>{{12, 1400}}));
  // Only the quotes are removed. The semicolon and colons stay, as they cannot end an entry
  // without a quote.
  EXPECT_EQ(holder->GetWritingList(2), (std::vector<std::string>{"Bob;3::666", "9"}));
  EXPECT_EQ(holder->GetDataCSV(3), "300,3") << "slot 3 kept its own look";
  EXPECT_EQ(holder->GetWritingList(3), (std::vector<std::string>{"Player2", "1"}));
}

TEST_F(SlotStoreTest, SessionStateOnFirstLoginAndLater) {
  // On the first login ever the received items give way to the default ball and to random looks,
  // while the message's selection and shirt text are kept.
  auto first = Session({{1, "5011"}, {2, "1,2"}, {3, "3"}}, true, {{2, "Ann, 7"}});
  first.set_equipment_selected_slots("1,2");
  holder->ReadPlayerDataFromServer(first);
  EXPECT_EQ(holder->GetDataCSV(1), "5000,30000");
  EXPECT_EQ(holder->GetDataCSV(2), "200,2");
  EXPECT_EQ(holder->GetDataCSV(3), "300,3");
  EXPECT_EQ(holder->GetActiveSlotsForPlayer(), (Ints{1, 2}));
  EXPECT_EQ(holder->GetWritingCsv(2), "Ann, 7") << "the server's text is kept as received";
  EXPECT_EQ(Prefs::GetString(Holder::PLAYER_PREF_EQUIPMENT_KEY, ""),
            "1::\"5000,30000\";2::\"200,2\";3::\"300,3\";") << "the first login ever stores and sends at once";

  // Later: an empty ball slot gets the default ball, an empty character slot a look; nothing stored.
  Prefs::SaveString(Holder::PLAYER_PREF_EQUIPMENT_KEY, std::string("unchanged"));
  holder->ReadPlayerDataFromServer(Session({{1, ""}, {2, "1,2"}, {3, ""}}, false));
  EXPECT_EQ(holder->GetDataCSV(1), "5000,30000");
  EXPECT_EQ(holder->GetDataCSV(2), "1,2");
  EXPECT_EQ(holder->GetDataCSV(3), "300,3");
  EXPECT_EQ(holder->GetActiveSlotsForPlayer(), Ints{}) << "no selection in the message: none";
  EXPECT_EQ(Prefs::GetString(Holder::PLAYER_PREF_EQUIPMENT_KEY, ""), "unchanged");
}

TEST_F(SlotStoreTest, QueueRequestSendsFallbacksInPlaceOfTheStagesRequiredItems) {
  protocol::player_customization pc;
  EXPECT_FALSE(holder->FillInPlayerCustomization(pc)) << "not ready";
  EXPECT_FALSE(holder->FillInPlayerBackwriting(pc));

  holder->ReadPlayerDataFromServer(Session({{1, "5000"}, {2, "1,950,600"}, {3, "3,950"}}, false, {{2, "A,1"}}));
  // Slot 2 gets a fallback for type 12; slot 3 wears the same item 950 but has no fallback, which
  // is what separates the two below.
  holder->SetDataList(2, {1, 950, 600}, std::vector<Holder::Fallback>{{12, 1400}});
  Holder::Hooks::itemTypeId = [](int32_t item) -> std::optional<int32_t> {
    if (item == 950) return 12;
    return std::nullopt;
  };
  // Each call fills a new message, because the entries are appended to a repeated field.
  auto texts = [&] {
    protocol::player_customization out;
    EXPECT_TRUE(holder->FillInPlayerCustomization(out));
    std::vector<std::string> sent;
    for (const auto& info : out.equipped_items()) sent.push_back(std::to_string(info.slot_id()) + ":" + info.equipped_items());
    return sent;
  };
  EXPECT_EQ(texts(), (std::vector<std::string>{"1:5000", "2:1,950,600", "3:3,950"}));
  Holder::Hooks::requiredSpecialItems = [] { return Ints{950}; };
  // Item 950 is now required and has type 12, and slot 2's fallback for type 12 is 1400, so
  // 1,950,600 is sent as 1,1400,600. Slot 3 has nothing to put in its place and sends 950.
  EXPECT_EQ(texts(), (std::vector<std::string>{"1:5000", "2:1,1400,600", "3:3,950"}));
  EXPECT_EQ(holder->GetDataCSV(2), "1,950,600") << "the store keeps the event item";

  ASSERT_TRUE(holder->FillInPlayerBackwriting(pc));
  // A count of one also shows that the two refused calls at the top added nothing to this message.
  ASSERT_EQ(pc.equipped_items_size(), 1);
  EXPECT_EQ(pc.equipped_items(0).equipped_items(), "A,1");
}

TEST_F(SlotStoreTest, OpponentHalfIsReplacedWholeAndItsShirtTextTrimmed) {
  protocol::player_customization items, writing;
  auto* info = items.add_equipped_items();
  info->set_slot_id(2);
  info->set_equipped_items("4,5");
  auto* text = writing.add_equipped_items();
  text->set_slot_id(2);
  text->set_equipped_items("  Rival, 9 ");
  int32_t raised = 0;
  holder->OnNewOpponentDataReceivedFromServer.Subscribe([&](Holder*) { ++raised; });
  holder->ReadOpponentDataFromServer("2", items, &writing);
  EXPECT_TRUE(holder->OpponentDataReady());
  EXPECT_EQ(holder->GetOpponentDataList(2), (Ints{4, 5}));
  EXPECT_EQ(holder->GetOpponentWritingCsv(2), "Rival, 9");
  EXPECT_EQ(holder->GetActiveSlotsForOpponent(), Ints{2});
  holder->MaxOpponentWritingLength = 3;
  // After the leading blank goes, a cap of 3 bytes would keep Z, o and half of the last letter;
  // the half is dropped too, leaving "Zo".
  text->set_equipped_items(" Zo\xC3\xAB, 9");  // the cap falls inside the two bytes of the last letter
  holder->ReadOpponentDataFromServer("2", items, &writing);
  EXPECT_EQ(holder->GetOpponentWritingCsv(2), "Zo");
  // An empty message without shirt texts still replaces the former opponent and raises the event,
  // which makes three.
  holder->ReadOpponentDataFromServer("", protocol::player_customization(), nullptr);
  EXPECT_FALSE(holder->GetOpponentDataList(2).has_value());
  EXPECT_EQ(holder->GetActiveSlotsForOpponent(), Ints{});
  EXPECT_EQ(raised, 3);
}

TEST_F(SlotStoreTest, EachMatchStartHandsTheOpponentsTrailAndGoalEffectToTheBallCosmetics) {
  using Type = BallsCustomizationDataManager::BallCustomizationItemType;
  // The test never connects the store to this manager; the store has to hand the cosmetics over by
  // itself when it reads an opponent.
  auto* cosmetics = CreateWith<BallsCustomizationDataManager>("cosmetics");
  for (auto [id, type] : {std::pair{30000, Type::Trail}, std::pair{30007, Type::Trail}, std::pair{30040, Type::GoalEffect}}) {
    cosmetics->ballCustomizationItemsById.emplace_back();
    cosmetics->ballCustomizationItemsById.back().id = id;
    cosmetics->ballCustomizationItemsById.back().type = type;
    // The tag equals the name of the asset added below, which ties an item id to its model.
    cosmetics->ballCustomizationItemsById.back().tag = "fx" + std::to_string(id);
  }
  for (int32_t id : {30000, 30007, 30040}) {
    auto asset = std::make_shared<BallCustomizationItemModelSO>();
    asset->name = "fx" + std::to_string(id);
    cosmetics->AddBallCustomizationItemModel(asset);
  }
  auto start = [&](const std::string& ballSlot) {
    protocol::player_customization items;
    auto* info = items.add_equipped_items();
    info->set_slot_id(1);
    info->set_equipped_items(ballSlot);
    holder->ReadOpponentDataFromServer("1", items, nullptr);
  };
  auto worn = [&](Type type) {
    auto asset = cosmetics->GetSOOfEquippedOpponentCustomizationItem(type);
    return asset ? asset->name : std::string("none");
  };
  // The first id is the ball and the rest are its cosmetics, sorted by their type: 30007 is a
  // trail and 30040 a goal effect.
  start("5006,30007,30040");
  EXPECT_EQ(worn(Type::Trail), "fx30007");
  EXPECT_EQ(worn(Type::GoalEffect), "fx30040");
  start("5000");
  EXPECT_EQ(worn(Type::Trail), "fx30000") << "no trail: the default one";
  EXPECT_EQ(worn(Type::GoalEffect), "none") << "the last opponent's goal effect is not kept";
  EXPECT_FALSE(cosmetics->GetEquipedTypeExists(Type::Trail)) << "the player's side is untouched";
}

}  // namespace
