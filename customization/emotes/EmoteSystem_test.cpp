/*
 * Drives the emote system through its public calls and checks how it builds a catalogue, picks
 * emotes for a match, equips them, binds assets, pools shadows and plays the result animations.
 * Two text helpers build a sheet in the JSON form the parser reads, and the fixture's hooks append
 * one entry per outgoing call to a single list, so a test can compare both the calls and their
 * order. The system is a singleton, and within a test the later expectations build on the state
 * that the earlier lines left. The last test leaves the emote system out and checks which asset
 * texts the reader accepts.
 */
#include "customization/emotes/EmoteSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConfigurationArchive.h"
#include "customization/emotes/EmoteAssetReader.h"
#include "customization/emotes/EmoteScriptableBase.h"
#include "customization/emotes/EmoteScriptableVictory.h"
#include "customization/emotes/EmoteUtils.h"
#include "engine/animation/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "testing/EngineFixture.h"

namespace emote_system_test {

using Type = EmoteSystem::EmoteType;
using Player = EmoteSystem::EmotePlayer;

namespace emotes_system_test_helpers {
EmoteSystem& Emotes() { return EmoteSystem::Instance(); }
}  // namespace emotes_system_test_helpers

// The rows text is spliced in unquoted as the value of emotesList, so a caller passes a whole JSON
// array with its brackets. A result that is not an object leaves the archive default-constructed,
// the same input the missing-sheet test gives.
ConfigurationArchive Sheet(const std::string& rows) {
  ConfigurationArchive archive;
  ConfigValue value = QRT::JSON::Json::Deserialize(R"({"emotesList": )" + rows + "}");
  if (value.IsObject()) archive.latestConfiguration = *value.AsObject();
  return archive;
}

// The extra text lands inside the object right after the rarity cell, so it must begin with its
// own comma. Row(35000, "Victory", "common") gives an id cell of 35000, a type cell and a rarity
// cell, each value wrapped in a "_value" object.
std::string Row(int32_t id, const std::string& type, const std::string& rarity, const std::string& more = "") {
  return R"({"id": {"_value": )" + std::to_string(id) + R"(}, "type": {"_value": ")" + type +
         R"("}, "rarity": {"_value": ")" + rarity + "\"}" + more + "}";
}

class EmoteSystemTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    EmoteSystem::Hooks& h = EmoteSystem::hooks();
    h.itemEquipped = [this](int32_t id, int32_t) { calls.push_back("equipped " + std::to_string(id)); };
    // The equipped list is read at the moment of the call, so the recorded text also proves that
    // the set had already changed when the slot was told to refresh.
    h.updateEmoteSlot = [this] { calls.push_back("slot " + emotes().GetAllEquippedEmotesAsCsv()); };
    h.sendEquipment = [this] { calls.push_back("send"); };
    h.showWarningToast = [this](const std::string& id) { calls.push_back("toast " + id); };
  }
  static EmoteSystem& emotes() { return EmoteSystem::Instance(); }
  // The packaged defaults and a few more of each type.
  void Catalogue() {
    // The second argument is the number that minClientVersion and maxClientVersion are compared
    // with. These rows carry neither cell, so all five stay in the catalogue.
    emotes().ParseEmotesFrom(Sheet("[" + Row(35000, "Victory", "common") + "," + Row(35001, "MatchMaking", "common") +
                                   "," + Row(35007, "Victory", "premium") + "," + Row(35008, "MatchMaking", "vip") +
                                   "," + Row(35009, "Victory", "common") + "]"),
                             5);
  }
  // Holds the hook calls in the order they came. Tests clear it between steps so that an
  // expectation covers one action.
  std::vector<std::string> calls;
};

TEST_F(EmoteSystemTest, TheSheetBuildsTheCatalogueInOrderSkippingBadRowsAlone) {
  // With client number 5, row 36003 asks for at least 9 and row 36004 allows at most 4, so both
  // drop out. Type and rarity are matched without regard to case, as "victory", "COMMON" and "Vip"
  // show. The second 36000 has another type than the first, yet the repeated id alone rules it
  // out.
  const ConfigurationArchive archive = Sheet(
      "[" + Row(35000, "victory", "COMMON") + "," + Row(35001, "MatchMaking", "common") + "," +
      Row(36000, "Victory", "premium",
          R"(, "tag": {"_value": "dance"}, "bundlePackage": {"_value": "emotes_a"}, "foundInBags": {"_value": true})") +
      "," + Row(36001, "wave", "common") + "," + Row(36002, "MatchMaking", "gold") + "," +
      Row(36000, "MatchMaking", "common") + "," + Row(36003, "MatchMaking", "vip", R"(, "minClientVersion": {"_value": 9})") +
      "," + Row(36004, "MatchMaking", "vip", R"(, "maxClientVersion": {"_value": 4})") + "," +
      Row(36005, "matchmaking", "Vip", R"(, "level": {"_value": 7}, "default": {"_value": true})") + "," +
      Row(0, "Victory", "common") + "," + Row(36006, "Victory", "common", R"(, "foundInBags": {"x": 1})") + "]");
  emotes().ParseEmotesFrom(archive, 5);

  std::vector<int32_t> ids;
  for (const EmoteConfigData& e : emotes().GetEmotesAsList(std::nullopt)) ids.push_back(e.id);
  // Eleven rows go in and four come out, in sheet order.
  EXPECT_EQ(ids, (std::vector<int32_t>{35000, 35001, 36000, 36005}));
  // The rows ruled out by client number are not in this list of expected errors. The row number in
  // the last text counts from one, since the faulty cell is in the eleventh row.
  for (const char* skipped : {"(id 36001) skipped: unknown type", "(id 36002) skipped: unknown rarity",
                              "(id 36000) skipped: repeated id", "(id 0) skipped: no id",
                              "row 11 skipped: cell 'foundInBags' has neither"})
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, skipped)) << skipped;

  const auto dance = emotes().GetEmoteConfigData(36000);
  // An assertion and not an expectation, because the lines below dereference the result.
  ASSERT_TRUE(dance);
  EXPECT_EQ(dance->type, Type::Victory);
  EXPECT_EQ(dance->rarity, CustomizationItemRarity::premium);
  EXPECT_EQ(dance->packageName, "emotes_a");
  EXPECT_TRUE(dance->foundInBags);
  EXPECT_EQ(dance->botEquipChanceMultiplier, 0.0f) << "missing keys take the sheet's defaults";
  const auto late = emotes().GetEmoteConfigData(36005);
  EXPECT_EQ(late->minLevel, 7);
  EXPECT_TRUE(late->isDefault);
  // The type comes back as a plain integer: 0 for matchmaking, and -1 for an id that did not make
  // it into the catalogue.
  EXPECT_EQ(emotes().GetEmoteType(36005), 0);
  EXPECT_EQ(emotes().GetEmoteType(36001), -1);

  // The two built-ins carry the packaged assets; a packaged emote waits for its package.
  EXPECT_TRUE(emotes().IsEmoteBundleLoaded(35000));
  EXPECT_TRUE(emotes().IsEmoteBundleLoaded(35001));
  EXPECT_NE(std::dynamic_pointer_cast<EmoteScriptableVictory>(emotes().GetEmote(35000)->bundle), nullptr);
  EXPECT_FALSE(emotes().IsEmoteBundleLoaded(36000));
  EXPECT_EQ(emotes().GetEmoteAssetBundle(36000, nullptr), nullptr);
  EXPECT_EQ(emotes().GetDefaultEmote(Type::MatchMaking)->ConfigData->id, 35001);
}

TEST_F(EmoteSystemTest, AMissingSheetLeavesAnEmptyCatalogueThatStillSendsTheDefaults) {
  // The catalogue is filled first, so the empty list further down shows that a parse without data
  // drops the earlier entries and doesn't keep them.
  Catalogue();
  emotes().ParseEmotesFrom(ConfigurationArchive{}, 5);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "No data for emote item found"));
  EXPECT_TRUE(emotes().GetEmotesAsList(std::nullopt).empty());
  // With nothing in the catalogue the two default ids are still listed, matchmaking before
  // victory.
  EXPECT_EQ(emotes().GetAllEquippedEmotesAsCsv(), "35001,35000");
  emotes().SetPlayerNextEmotes();
  EXPECT_EQ(emotes().GetNextPlayerEmotesAsList(), (std::vector<int32_t>{35001, 35000}));
}

TEST_F(EmoteSystemTest, TheOpponentsEmotesComeFromTheMatchStartWithDefaultsForWhatIsMissing) {
  Catalogue();
  struct Case {
    const char* name;
    std::vector<int32_t> list;
    int32_t matchmaking, victory;
  };
  // The cases run one after another on the same system. The last one repeats the empty list after
  // real ids were set, to show that nothing of the previous opponent is carried over.
  const Case cases[] = {
      {"no list", {}, 35001, 35000},
      {"a victory emote only", {35007}, 35001, 35007},
      {"two victory emotes: the later", {35007, 35009}, 35001, 35009},
      {"both kinds", {35008, 35007}, 35008, 35007},
      {"ids this client lacks", {39998, 39999}, 35001, 35000},
      {"after X and Y, an empty list", {}, 35001, 35000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    emotes().SetOpponentNextEmotes(c.list);
    EXPECT_EQ(emotes().GetNextEmotesToBePlayedID(Player::Opponent, Type::MatchMaking), c.matchmaking);
    EXPECT_EQ(emotes().GetNextEmotesToBePlayedID(Player::Opponent, Type::Victory), c.victory);
    EXPECT_EQ(emotes().IsDefaultEquipped(Player::Opponent, Type::Victory), c.victory == 35000);
  }
  // The built-ins are in memory, so the matchmaking page need not wait for them.
  EXPECT_TRUE(emotes().AreOpponentBundleReady());
  // 35007 is in the catalogue, so it is chosen and not replaced by the default, but no asset was
  // ever bound to it. Readiness therefore depends on the chosen emotes' assets and not on their
  // catalogue entries.
  emotes().SetOpponentNextEmotes({35007});
  EXPECT_FALSE(emotes().AreOpponentBundleReady()) << "35007 has no asset";
}

TEST_F(EmoteSystemTest, EquippingKeepsOrderAndTheLastOfATypeStays) {
  Catalogue();
  emotes().SetEquippedEmotes(std::vector<int32_t>{35007});
  // The list held a victory emote only, so 35001 is added behind it. The equipped hook fires for
  // the added default and not for 35007, followed by one slot refresh and one send for the whole
  // change.
  EXPECT_EQ(calls, (std::vector<std::string>{"equipped 35001", "slot 35007,35001", "send"}))
      << "only the missing type's default is put on";
  EXPECT_EQ(emotes().GetAllEquippedEmotesAsCsv(), "35007,35001");
  calls.clear();
  emotes().EquipEmote(35000);
  EXPECT_EQ(emotes().GetAllEquippedEmotesAsCsv(), "35007,35001,35000");

  calls.clear();
  emotes().ToggleEmote(35007);  // one of two victory emotes
  EXPECT_EQ(calls, (std::vector<std::string>{"slot 35001,35000", "send"}));
  calls.clear();
  emotes().ToggleEmote(35000);  // now the only one
  // Taking off the last emote of a type is refused: the toast is the only call, with no slot
  // refresh and no send, and the emote stays on.
  EXPECT_EQ(calls, (std::vector<std::string>{"toast emotes_message_warning"}));
  EXPECT_TRUE(emotes().IsEquipped(35000));

  calls.clear();
  // The two calls together leave one toast and no slot refresh or send, so neither altered the
  // equipped set.
  emotes().EquipEmote(39999);
  emotes().UnequipEmote(39999);
  EXPECT_EQ(calls, (std::vector<std::string>{"toast emotes_message_warning"})) << "an unknown id is refused";

  // Two victory emotes are on; one of that type that is not equipped changes nothing.
  emotes().EquipEmote(35009);
  calls.clear();
  emotes().UnequipEmote(35007);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(emotes().GetAllEquippedEmotesAsCsv(), "35001,35000,35009");
}

TEST_F(EmoteSystemTest, APackagesAssetsBindByTagAndReachEachLiveListenerOncePerAsset) {
  // The three emotes separate the two halves of the match: the first two share a package but not a
  // tag, the first and third share a tag but not a package.
  emotes().AddEmote({.id = 36000, .tag = "dance", .type = Type::Victory, .packageName = "emotes_a"});
  emotes().AddEmote({.id = 36001, .tag = "bow", .type = Type::Victory, .packageName = "emotes_a"});
  emotes().AddEmote({.id = 36002, .tag = "dance", .type = Type::Victory, .packageName = "emotes_b"});
  struct Listener : EmoteSystem::IEmoteRequestor {
    std::vector<std::string> heard;
    void OnEmoteReady(const std::string& bundle, const std::shared_ptr<EmoteScriptableBase>& e) override {
      heard.push_back(bundle + "/" + e->id);
    }
  };
  // Being a component as well ties this listener's life to its game object, which is destroyed
  // before any asset arrives. Binding must then pass over it, and the test doesn't touch the
  // pointer again.
  struct ComponentListener : engine::Component, Listener {};
  Listener plain;
  engine::GameObject* holder = CreateObject("cell");
  auto* cell = holder->AddComponent<ComponentListener>();
  emotes().RegisterListener("emotes_a", &plain);
  emotes().RegisterListener("emotes_a", &plain);  // once only
  emotes().RegisterListener("emotes_a", cell);
  engine::DestroyImmediate(holder);

  for (const char* tag : {"dance", "bow"}) {
    auto asset = std::make_shared<EmoteScriptableVictory>();
    // For binding, the asset's id is compared with the emote's tag and not with its numeric id.
    asset->id = tag;
    emotes().BindPackageAsset("emotes_a", asset);
  }
  EXPECT_EQ(emotes().GetEmote(36000)->bundle->id, "dance");
  EXPECT_EQ(emotes().GetEmote(36001)->bundle->id, "bow");
  EXPECT_FALSE(emotes().IsEmoteBundleLoaded(36002)) << "another package's emote of the same tag";
  // The listener was registered twice, yet it hears two entries for two assets and not four.
  EXPECT_EQ(plain.heard, (std::vector<std::string>{"emotes_a/dance", "emotes_a/bow"}));
}

TEST_F(EmoteSystemTest, ShadowsArePooledAndADestroyedOneIsReplaced) {
  std::vector<engine::GameObject*> first = emotes().RequestPreviewShadow(1);
  ASSERT_EQ(first.size(), 1u);
  // Destroys an object the pool still holds, so the next request must notice the dead entry and
  // create a fresh one in its place.
  engine::DestroyImmediate(first[0]);
  const std::vector<engine::GameObject*> two = emotes().RequestPreviewShadow(2);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NE(two[0], two[1]);
  EXPECT_EQ(emotes().RequestPreviewShadow(2), two) << "kept for the next request";
  auto* animator = two[1]->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  // Puts the pooled shadow in the state where its animator has lost its controller. The next
  // request has to repair it on the same object, because the pointer read above is used again for
  // the checks.
  animator->SetRuntimeAnimatorController(nullptr);
  emotes().RequestPreviewShadow(2);
  EXPECT_TRUE(animator->runtimeAnimatorController()) << "an unbound shadow gets the template's controller back";
  EXPECT_EQ(animator->controllerName(), "Striker");
  EXPECT_TRUE(emotes().RequestPreviewShadow(0).empty());
  emotes().HideAllShadows();
  for (engine::GameObject* shadow : two) EXPECT_FALSE(shadow->activeSelf());
}

TEST_F(EmoteSystemTest, TheWinnerPlaysItsEmoteAndTheLoserTheLoseAnimation) {
  struct Case {
    const char* name;
    bool playerWin, singlePlayer;
    const char* player;    // the player's first actor's state
    const char* opponent;  // the same for the opponent; null: it plays nothing
    bool logged;           // a winner's journey line
  };
  const Case cases[] = {
      {"a won match", true, false, "Reward_Win", "Reward_Lose", true},
      {"a lost match", false, false, "Reward_Lose", "Reward_Win", true},
      {"a single player's win", true, true, "Reward_Win", nullptr, true},
      {"a single player's loss", false, true, "Reward_Lose", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Clears the log so that the journey line checked at the end of a case can only come from that
    // case.
    log().Clear();
    EmoteSystem& emotes = emotes_system_test_helpers::Emotes();
    emotes.AddEmote({.id = 35000, .type = Type::Victory}, emotes.defaultVictoryEmoteBundle());
    // The scene's four characters.
    std::vector<engine::GameObject*> characters;
    for (const char* controller : {"Striker", "Goalkeeper", "Striker", "Goalkeeper"})
      characters.push_back(CreateObject(controller));
    // These objects get no avatar variant, so EmoteUtils falls back to the animator found on the
    // object itself. Even positions are strikers and odd ones goalkeepers, matching the order in
    // which the hook hands them out.
    for (size_t i = 0; i < characters.size(); ++i)
      characters[i]->AddComponent<engine::Animator>()->SetController(i % 2 == 0 ? "Striker" : "Goalkeeper");
    EmoteUtils::hooks().sceneObjects = [characters] {
      EmoteUtils::SceneObjects s;
      s.striker = characters[0];
      s.goalkeeper = characters[1];
      s.opponentStriker = characters[2];
      s.opponentGoalkeeper = characters[3];
      return s;
    };
    EmoteUtils::PlayVictoryEmotes(c.playerWin, c.singlePlayer, 0, 0);
    // PlayVictoryEmotes only queues timed events. The states change when the group runs, so one
    // step is needed before they are read.
    Step();
    const auto state = [&emotes](bool isPlayer) -> std::string {
      const auto actors = EmoteUtils::GetEmoteActors(emotes.defaultVictoryEmoteBundle(), 0, isPlayer);
      if (actors.empty()) return "no actor";
      auto* animator = actors.front()->GetComponent<engine::Animator>();
      if (animator == nullptr) return "no animator";
      for (const char* name : {"Reward_Win", "Reward_Lose"})
        if (animator->GetCurrentAnimatorStateInfo(0).IsName(name)) return name;
      return "other";
    };
    EXPECT_EQ(state(true), c.player);
    // The opponent's actor still exists in single player, so the helper finds it and reports
    // "other": its animator is in neither result state.
    EXPECT_EQ(state(false), c.opponent != nullptr ? c.opponent : "other");
    EXPECT_EQ(log().Contains(engine::LogLevel::Log, "[journey] victory emote 35000"), c.logged);
  }
  // The hooks are static and outlive the test, and the function stored here holds raw pointers to
  // this test's characters.
  EmoteUtils::hooks() = {};
}

TEST(EmoteAssetReader, OnlyTheTwoEmoteKindsAreRead) {
  // This is a plain test without the fixture, so it sets up the engine itself for its own
  // duration.
  engine::Engine engine;
  struct Case {
    const char* text;
    bool read;
  };
  // The base type and an unrelated type are refused by name alone. A field of the wrong kind, text
  // where clipLengthMax needs a number, makes the whole asset unreadable and doesn't fall back to
  // a default.
  const Case cases[] = {
      {R"({"type": "EmoteScriptableVictory", "fields": {"id": "dance", "clipLengthMax": 3.5}})", true},
      {R"({"type": "EmoteScriptableMatchmaking", "fields": {"id": "wave"}})", true},
      {R"({"type": "EmoteScriptableBase"})", false},
      {R"({"type": "Animator"})", false},
      {R"({"type": "EmoteScriptableVictory", "fields": {"clipLengthMax": "long"}})", false},
      {"not json", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(EmoteAssetReader::Read(c.text, "test") != nullptr, c.read);
  }
  EXPECT_FLOAT_EQ(EmoteAssetReader::Read(cases[0].text, "test")->ClipLengthMax(), 3.5f);
}

}  // namespace emote_system_test
