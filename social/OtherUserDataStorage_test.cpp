/*
 * Drives the opponent store through its public methods, with hooks and a fake BotMatchServices
 * standing in for the rest of the game. The first fixture records profile requests and sends no
 * reply, so a test hands in the replies itself in the order it wants to check. The picture fixture
 * builds on it and does the same for image requests, keeping their success and failure callbacks.
 */
#include "social/OtherUserDataStorage.h"

#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "downloads/SpriteCacheManager.h"
#include "protocol/player.pb.h"
#include "engine/Application.h"
#include "engine/render/Texture.h"
#include "match/control/BotMatchServices.h"
#include "match/control/TurnManager.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"

namespace other_user_data_storage_test {

using Skill = Rerora::Rerora::AISkillLevel;

// The player's name and the configured bot-number range.
class Services : public Rerora::BotMatchServices {
 public:
  std::string playerName = "Guest_1234";
  // The draw excludes the upper bound.
  int32_t low = 1000, high = 100000;
  PlayerProfile Player() override {
    PlayerProfile p;
    p.displayName = playerName;
    p.level = 10;
    return p;
  }
  int32_t BotNameMin() override { return low; }
  int32_t BotNameMax() override { return high; }
};

// The hooks read the members below through this when they are called, so a test can change guest,
// limit or playerWon between steps without setting the hooks again.
class OtherUserDataStorageTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    services = std::make_shared<Services>();
    Rerora::BotMatchServices::Set(services);
    // tierRow, opponentSet and playerCountryCode are left unset here, so the store works with an
    // empty tier row and country.
    OtherUserDataStorage::Hooks& h = OtherUserDataStorage::hooks();
    h.playerIsGuest = [this] { return guest; };
    h.avatarIdCharsLimit = [this] { return limit; };
    // The outcome is built when MatchEnded asks, so playerWon has to be set before that call.
    h.matchOutcome = [this]() -> std::optional<MatchOutcome> {
      return MatchOutcome(playerWon, 3, GameManager::GameplayTypes::Penaltykick, false, false, 2, 1, 0, 0, 0, false, 0, 0);
    };
    h.requestUserInfo = [this](const std::string& id, const std::string& additional) { asked.push_back({id, additional}); };
  }
  void TearDown() override {
    Rerora::BotMatchServices::Set(nullptr);
    EngineFixture::TearDown();
  }

  static OtherUserDataStorage& Store() { return OtherUserDataStorage::Instance(); }
  // The win streak is the field to watch: a profile reworked for the match result can come out
  // with a different one.
  static protocol::user_data Profile(const std::string& id, int32_t winStreak) {
    protocol::user_data d;
    d.set_user_id(id);
    d.set_display_name("from the server");
    d.set_win_streak(winStreak);
    return d;
  }

  std::shared_ptr<Services> services;
  bool guest = true;
  bool playerWon = true;
  std::optional<int32_t> limit = 4;
  std::vector<std::pair<std::string, std::string>> asked;
};

// Takes the four combinations of human or computer, with or without a borrowed avatar. The
// computer's GUID and name are random, so the table holds marks that are filled in from the stored
// opponent.
TEST_F(OtherUserDataStorageTest, EachKindOfOpponentGivesItsIdsAndName) {
  struct Case {
    const char* name;
    bool bot;
    std::string fake;
    std::string forServer, forImage, shown;
    std::optional<std::string> fakeId;
  };
  // "$" stands for the bot's drawn GUID, "#" for its drawn guest name.
  const Case cases[] = {
      {"real", false, "", "rival", "rival", "Rival", std::nullopt},
      {"real with a borrowed avatar", false, "ghost-77", "rival", "ghost-77", "Ghost", std::nullopt},
      {"computer", true, "", "$", "", "#", std::nullopt},
      {"computer with a borrowed avatar", true, "ghost-77", "ghost-77", "ghost-77", "Ghost", std::string("ghos")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Needed because both human rows use the id "rival": without it the second would count as a
    // rematch and keep the representation without the avatar.
    Store().Clear();
    if (c.bot) {
      Store().SetBotOpponent(c.fake, c.fake.empty() ? "" : "Ghost", 5, "hard", 1);
    } else {
      Store().SetRealOpponent("rival", c.fake.empty() ? std::nullopt : std::optional<std::string>(c.fake), "Rival",
                              c.fake.empty() ? std::nullopt : std::optional<std::string>("Ghost"), 5);
    }
    const OtherUserRepresentation& o = *Store().GetCurrentOpponent();
    const auto expand = [&](const std::string& v) { return v == "$" ? o.UserId : v == "#" ? o.RealDisplayName : v; };
    EXPECT_EQ(Store().GetRealOpponentId(), o.UserId);
    EXPECT_EQ(Store().GetOpponentIdForServer(), expand(c.forServer));
    EXPECT_EQ(Store().GetOpponentIdForImage().value_or(""), c.forImage);
    EXPECT_EQ(Store().GetOpponentDisplayName(), expand(c.shown));
    EXPECT_EQ(Store().GetFakeAvatarId(), c.fakeId);
    EXPECT_EQ(Store().CurrentOpponentHasFakeAvatar(), !c.fake.empty());
    EXPECT_EQ(Store().GetOpponentLevel(), 5);
    // SetRealOpponent sets no difficulty, so a human stays at the value the representation starts
    // with.
    EXPECT_EQ(o.BotAiSkillLevel, c.bot ? Skill::hard : Skill::very_easy);
    if (c.bot) {
      EXPECT_TRUE(std::regex_match(o.UserId, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
          << o.UserId;
      EXPECT_TRUE(std::regex_match(o.RealDisplayName, std::regex("Guest_[0-9]+"))) << o.RealDisplayName;
    }
  }
  // The borrowed id is shown cut to the configured length only when it is longer.
  for (const std::optional<int32_t> l : {std::optional<int32_t>(0), std::optional<int32_t>(8), std::optional<int32_t>()}) {
    // The store still holds the last row, the computer wearing "ghost-77". A limit of 0, one equal
    // to the id's length of 8 and a missing one each give nothing.
    limit = l;
    EXPECT_EQ(Store().GetFakeAvatarId(), std::nullopt) << l.value_or(-1);
  }
  Store().Clear();
  EXPECT_EQ(Store().GetOpponentLevel(), 0);
  EXPECT_EQ(Store().GetRealOpponentId(), "");
  EXPECT_EQ(Store().GetOpponentIdForServer(), "");
  EXPECT_EQ(Store().GetOpponentIdForImage(), std::nullopt);
  EXPECT_EQ(Store().GetOpponentDisplayName(), "");
}

// A made-up profile shows the ball the computer opponent played with: the first
// item of the opponent's ball slot, else the common ball.
TEST_F(OtherUserDataStorageTest, TheMadeUpProfilesBallIsTheOneTheOpponentPlayedWith) {
  // The info is built anew at each call, so the same opponent shows a different ball as the slot
  // store changes.
  Store().SetBotOpponent("", "", 12, "easy", 1);
  EXPECT_EQ(Store().BuildCurrentBotInfo().ballId, 5000) << "no slot store";
  auto* slots = CreateWith<PlayerCustomizationDataHolder>("slots");
  protocol::player_customization items;
  auto* ball = items.add_equipped_items();
  ball->set_slot_id(1);
  ball->set_equipped_items("5042");
  slots->ReadOpponentDataFromServer("1", items, nullptr);
  EXPECT_EQ(Store().BuildCurrentBotInfo().ballId, 5042);
  slots->ReadOpponentDataFromServer("", protocol::player_customization(), nullptr);
  EXPECT_EQ(Store().BuildCurrentBotInfo().ballId, 5000) << "an empty ball slot";
}

// Covers three ways through the name draw: the fallback past the range, a redraw until another
// number comes, and no check at all for a player who is not a guest.
TEST_F(OtherUserDataStorageTest, AGuestNeverMeetsAComputerBearingItsOwnGuestName) {
  struct Case {
    const char* name;
    bool guest;
    int32_t low, high;
    bool mayBeOwn;
  };
  // The upper bound is exclusive: 1234 to 1235 holds one number, 1234 to 1236 holds two. In the
  // first row all draws give 1234 and the fallback yields 1235; in the second a draw reaches 1235.
  const Case cases[] = {
      {"guest, the range holds only its number", true, 1234, 1235, false},
      {"guest, a range of two", true, 1234, 1236, false},
      {"another realm, the range holds only that number", false, 1234, 1235, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    guest = c.guest;
    services->low = c.low;
    services->high = c.high;
    // The draw is random: in the range of two, a store without the check would still pass about
    // half of single runs.
    for (int32_t i = 0; i < 20; ++i) {
      Store().SetBotOpponent("", "", 3, "", 1);
      const std::string name = Store().GetCurrentOpponent()->RealDisplayName;
      // A guest's own number drawn again and again gets the one past it.
      EXPECT_EQ(name, c.mayBeOwn ? "Guest_1234" : "Guest_1235");
    }
  }
  // An unknown difficulty plays as medium; below level 1 a level is drawn.
  Store().SetBotOpponent("", "", 0, "impossible", 4);
  EXPECT_EQ(Store().GetCurrentOpponent()->BotAiSkillLevel, Skill::medium);
  // The level lock of 4 is the floor for the drawn level.
  EXPECT_GE(Store().GetOpponentLevel(), 4);
}

TEST_F(OtherUserDataStorageTest, ARematchKeepsTheOpponentButNotTheLastMatchOrProfile) {
  Store().SetRealOpponent("rival", std::nullopt, "Rival", std::nullopt, 7);
  Store().MatchEnded();
  ASSERT_TRUE(Store().GetLastMatchOutcome());
  Store().ComputeUserData();
  Store().OnUserDataReceived(Profile("rival", 2));
  ASSERT_TRUE(Store().GetUserData());

  // The same player again (its record may have changed): the representation stays as it was.
  Store().SetRealOpponent("rival", std::nullopt, "Rival renamed", std::nullopt, 8);
  // The new name and level 8 are ignored, since the id matches and the stored opponent is human.
  EXPECT_EQ(Store().GetOpponentDisplayName(), "Rival");
  EXPECT_EQ(Store().GetOpponentLevel(), 7);
  EXPECT_FALSE(Store().GetLastMatchOutcome());
  EXPECT_FALSE(Store().GetUserData());
  EXPECT_FALSE(Store().AwaitedUserId());

  // A computer in between, then the same id: a new representation.
  Store().SetBotOpponent("", "", 3, "easy", 1);
  // The computer replaced the stored opponent, so there is no human with this id left to keep.
  Store().SetRealOpponent("rival", std::nullopt, "Rival renamed", std::nullopt, 8);
  EXPECT_EQ(Store().GetOpponentDisplayName(), "Rival renamed");
  EXPECT_FALSE(Store().GetCurrentOpponent()->isBot);
}

// Follows the profile from request to reply for three opponents in turn: a human with a borrowed
// avatar, a computer with one, and a computer without. For the first, the id asked by and the id
// awaited differ, which is why a reply for "rival" is refused and one for "ghost-77" taken.
TEST_F(OtherUserDataStorageTest, OnlyTheAwaitedProfileIsTakenAndABorrowedOneIsAdjustedForTheResult) {
  // A real player wearing another's avatar: asked by its own id with the avatar's as the second.
  Store().SetRealOpponent("rival", std::string("ghost-77"), "Rival", std::string("Ghost"), 7);
  playerWon = true;
  Store().MatchEnded();
  Store().OnUserDataReceived(Profile("ghost-77", 5));
  EXPECT_FALSE(Store().GetUserData()) << "nothing was awaited yet";
  Store().ComputeUserData();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], (std::pair<std::string, std::string>{"rival", "ghost-77"}));
  // The refused reply leaves the wait in place, so the next one can still be taken.
  Store().OnUserDataReceived(Profile("rival", 5));
  EXPECT_FALSE(Store().GetUserData()) << "a reply for the player itself is not the avatar's";
  Store().OnUserDataReceived(Profile("ghost-77", 5));
  ASSERT_TRUE(Store().GetUserData());
  // The player won: the borrowed profile shows no win streak.
  EXPECT_EQ(Store().GetUserData()->win_streak(), 0);
  Store().ComputeUserData();
  EXPECT_EQ(asked.size(), 1u) << "a held profile is not asked for again";

  // Lost (a draw counts the same): the computer's streak is at least one.
  Store().SetBotOpponent("ghost-78", "Ghost", 7, "medium", 1);
  playerWon = false;
  Store().MatchEnded();
  Store().ComputeUserData();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1], (std::pair<std::string, std::string>{"ghost-78", ""}));
  // A streak of 0 goes in and 1 comes out, because the player's lost match was a win for the
  // computer.
  Store().OnUserDataReceived(Profile("ghost-78", 0));
  ASSERT_TRUE(Store().GetUserData());
  EXPECT_EQ(Store().GetUserData()->win_streak(), 1);

  // A computer without an avatar gets a profile made up at once, with its name and id.
  Store().SetBotOpponent("", "", 7, "medium", 1);
  Store().MatchEnded();
  Store().ComputeUserData();
  EXPECT_EQ(asked.size(), 2u);
  ASSERT_TRUE(Store().GetUserData());
  EXPECT_EQ(Store().GetUserData()->user_id(), Store().GetRealOpponentId());
  EXPECT_EQ(Store().GetUserData()->display_name(), Store().GetOpponentDisplayName());
}

// Adds the image cache and the turn manager. Requests pile up unanswered and requests[i] goes with
// answers[i], so a test picks which picture arrives or fails, and when.
class OpponentPictureTest : public OtherUserDataStorageTest {
 protected:
  void SetUp() override {
    OtherUserDataStorageTest::SetUp();
    CreateWith<SpriteCacheManager>("Sprites");
    turns = CreateWith<TurnManager>("Turns");
    SpriteCacheManager::SetImageRequest([this](const std::string& url, int32_t size, auto onTexture, auto onFailure) {
      requests.push_back({url, size});
      answers.push_back({[onTexture] { onTexture(std::make_shared<engine::Texture2D>(16, 16)); }, onFailure});
    });
    PlayerData::avatarUrl = [](const std::string& id, int32_t& size, PlayerData::AvatarUrlSizeTier) {
      // Written through the reference, which is how 320 gets into the request; the default picture
      // leaves the -1 as it is.
      size = 320;
      return "https://pictures.test/" + id;
    };
    PlayerData::defaultAvatarUrl = [] { return std::string("https://pictures.test/default.png"); };
  }
  void TearDown() override {
    // The image request holds this, so it is removed before the fixture goes.
    SpriteCacheManager::SetImageRequest(nullptr);
    PlayerData::avatarUrl = nullptr;
    PlayerData::defaultAvatarUrl = nullptr;
    OtherUserDataStorageTest::TearDown();
  }

  struct Answer {
    std::function<void()> ok, fail;
  };
  TurnManager* turns = nullptr;
  std::vector<std::pair<std::string, int32_t>> requests;
  std::vector<Answer> answers;
};

// Begins with the failing path, where the human's own picture and then the default both fail and
// no third request follows. The table after it checks the address and size asked for by the
// opponent's kind.
TEST_F(OpponentPictureTest, ThePictureComesByTheOpponentsKindAndFallsBackToTheDefaultOnce) {
  // A failed picture asks once for the default; its failure ends there.
  Store().SetRealOpponent("other", std::nullopt, "Other", std::nullopt, 5);
  Store().DownloadUserSprite();
  answers[0].fail();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1], (std::pair<std::string, int32_t>{"https://pictures.test/default.png", 320}));
  answers[1].fail();
  EXPECT_EQ(requests.size(), 2u);
  EXPECT_FALSE(Store().GetUserSprite());
  struct Case {
    const char* name;
    bool bot;
    std::string fake;
    std::pair<std::string, int32_t> asked;
  };
  // The default carries 320 when it replaces a failed picture but -1 when a computer asks for it
  // directly.
  const Case cases[] = {
      {"real", false, "", {"https://pictures.test/rival", 320}},
      {"real with a borrowed avatar", false, "ghost-77", {"https://pictures.test/ghost-77", 320}},
      {"computer", true, "", {"https://pictures.test/default.png", -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    requests.clear();
    answers.clear();
    if (c.bot) {
      Store().SetBotOpponent(c.fake, "", 5, "hard", 1);
    } else {
      // Another player each time: a rematch would keep the one before.
      Store().SetRealOpponent(c.fake.empty() ? "rival" : "masked", c.fake.empty() ? std::nullopt : std::optional<std::string>(c.fake),
                              "Rival", std::nullopt, 5);
    }
    Store().DownloadUserSprite();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], c.asked);
    answers[0].ok();
    ASSERT_TRUE(Store().GetUserSprite());
    EXPECT_EQ(turns->OpponentAvatarSprite, Store().GetUserSprite());
    Store().DownloadUserSprite();
    EXPECT_EQ(requests.size(), 1u) << "a held picture is not fetched again";
  }
  Store().SetRealOpponent("next", std::nullopt, "Next", std::nullopt, 5);
  EXPECT_FALSE(Store().GetUserSprite()) << "a new opponent forgets the last picture";

}

// Leaves the first opponent's picture unanswered while the second's is asked for, then answers in
// that order; the address tells the stale answer from the awaited one. The last part goes offline,
// where neither a request nor an awaited address may result.
TEST_F(OpponentPictureTest, AnAnswerForTheLastOpponentIsDroppedAndNothingIsAskedOffline) {
  Store().SetRealOpponent("first", std::nullopt, "First", std::nullopt, 5);
  Store().DownloadUserSprite();
  Store().SetRealOpponent("second", std::nullopt, "Second", std::nullopt, 5);
  Store().DownloadUserSprite();
  ASSERT_EQ(requests.size(), 2u);
  answers[0].ok();
  EXPECT_FALSE(Store().GetUserSprite());
  EXPECT_FALSE(turns->OpponentAvatarSprite);
  Store().OnOpponentImageFailedReceived("https://pictures.test/first");
  EXPECT_EQ(requests.size(), 2u) << "a stale failure asks for nothing";
  answers[1].ok();
  EXPECT_TRUE(Store().GetUserSprite());

  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  Store().SetRealOpponent("third", std::nullopt, "Third", std::nullopt, 5);
  Store().DownloadUserSprite();
  EXPECT_EQ(requests.size(), 2u);
  // Empty because setting the opponent cleared the address and the offline return came before a
  // new one was stored.
  EXPECT_TRUE(Store().RequestedSpriteId().empty());
}

}  // namespace other_user_data_storage_test
