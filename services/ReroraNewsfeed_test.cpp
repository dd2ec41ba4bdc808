/*
 * Runs the newsfeed board against the desktop library and checks it from two sides: the recorded
 * list of native calls, and the fixture's fields, which the board's hooks read and write. A test
 * first sets those fields or a configuration, then creates the component, which makes the start
 * calls at once. What the library reports back, such as a board appearing or a video starting, is
 * checked after a Step, so a missing Step makes a test look at the old state.
 */
#include "services/ReroraNewsfeed.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/DesktopNewsfeedLibrary.h"
#include "platform/NativeLibrary.h"
#include "services/PluginsUtils.h"
#include "services/newsfeed/CApiNewsfeedImplementation.h"
#include "testing/EngineFixture.h"

namespace {

using Library = platform::DesktopNewsfeedLibrary;
using Language = Vel_ZoServices::Newsfeed::Implementations::CApiNewsfeedImplementation::NewsfeedLanguage;

// Plays the rest of the game for the board. The hooks capture this fixture, so they are bound anew
// for each test, before the component exists.
class ReroraNewsfeedTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The start test compares the whole call list, so calls left by an earlier test would make it
    // fail.
    platform::NativeLibrary::Reset();
    // Must be set before the component wakes: the start call passes this identifier on.
    PluginsUtils::SetBundleIdentifier("com.freekick.game");
    ReroraNewsfeed::Hooks& h = ReroraNewsfeed::hooks();
    h.mainPageActive = [this] { return mainPage_; };
    // Counts the push and reports success; from 0 the first push gives 1, which is above 0, so the
    // popup counts as being on the stack.
    h.pushInputBlocker = [this] { return ++blockers_ > 0; };
    h.popInputBlocker = [this] { --blockers_; };
    h.musicVolume = [this] { return volume_; };
    h.setMusicVolume = [this](float v) { volume_ = v; };
    h.disableConnectionTimeout = [this] { suspended_ = true; };
    h.enableConnectionTimeout = [this] { suspended_ = false; };
    h.updateNewsfeedButton = [this] { ++buttonUpdates_; };
    h.currentLanguageId = [this] { return language_; };
  }

  ReroraNewsfeed* Create() {
    news_ = CreateObject("newsfeed")->AddComponent<ReroraNewsfeed>();
    return news_;
  }
  // Returns the calls recorded after the first `from` ones. With 13 calls and from = 11 it gives
  // the last two; a larger `from` is cut to the size and gives an empty list.
  static std::vector<std::string> CallsSince(size_t from) {
    const std::vector<std::string> calls = platform::NativeLibrary::Calls();
    return {calls.begin() + static_cast<std::ptrdiff_t>(std::min(from, calls.size())), calls.end()};
  }

  ReroraNewsfeed* news_ = nullptr;
  bool mainPage_ = true;
  int32_t blockers_ = 0;
  // Differs from both silence and the component's initial 1.0, so getting 0.8 back proves the
  // volume was really read from the game.
  float volume_ = 0.8f;
  bool suspended_ = false;
  int32_t buttonUpdates_ = 0;
  std::string language_ = "en";
};

// The callbacks are registered before the start call, and without a configuration no video limit
// is sent. The comparison is exact: an extra, absent or reordered call fails.
TEST_F(ReroraNewsfeedTest, TheStartMakesItsElevenCallsInOrderWithTheGamesSettings) {
  Create();
  EXPECT_EQ(platform::NativeLibrary::Calls(),
            (std::vector<std::string>{"zo_connection_load_helper", "zo_newsfeed_setNewsfeedBoardDidAppearCallback",
                                      "zo_newsfeed_setNewsfeedBoardDidDisappearCallback",
                                      "zo_newsfeed_setNewsfeedValidActionCallback",
                                      "zo_newsfeed_setNewsfeedPerformActionCallback",
                                      "zo_newsfeed_setNewsfeedBoardWillShowVideoCallback",
                                      "zo_newsfeed_setNewsfeedBoardFinishedShowingVideoCallback",
                                      "zo_newsfeed_setSandBox(0)", "zo_newsfeed_setShowBadge(0)",
                                      "zo_newsfeed_setMinimumSessionDuration(3)", "zo_newsfeed_start(com.freekick.game)"}));
  EXPECT_EQ(ReroraNewsfeed::Instance(), news_);
  // The board's offers are never carried out.
  EXPECT_FALSE(Library::OfferAction("open_url", "https://example.invalid", false));
  EXPECT_FALSE(Library::OfferAction("open_url", "https://example.invalid", true));
}

// An id without a language of its own, such as "ja", falls back to English, and so does an empty
// one. A language change still drops the empty id before the library is called, so two changes
// leave one call.
TEST_F(ReroraNewsfeedTest, LanguageIdsMapToTheLibrarysLanguagesAndAnEmptyOneIsNotPassedOn) {
  const std::pair<const char*, Language> cases[] = {{"pt", Language::NewsfeedLanguagePortuguese},
                                                    {"de", Language::NewsfeedLanguageGerman},
                                                    {"es", Language::NewsfeedLanguageSpanish},
                                                    {"fr", Language::NewsfeedLanguageFrench},
                                                    {"it", Language::NewsfeedLanguageItalian},
                                                    {"ja", Language::NewsfeedLanguageEnglish},
                                                    {"", Language::NewsfeedLanguageEnglish}};
  for (const auto& [id, language] : cases) {
    EXPECT_EQ(Vel_ZoServices::Newsfeed::Implementations::CApiNewsfeedImplementation::LanguageOf(id), language) << id;
  }
  Create();
  const size_t before = platform::NativeLibrary::Calls().size();
  language_ = "de";
  news_->OnChangeLanguage();
  language_ = "";
  news_->OnChangeLanguage();
  EXPECT_EQ(CallsSince(before), (std::vector<std::string>{"zo_newsfeed_setLanguage(3)"}));
}

// Fewer than three parts give 0.0.0 as a whole, and parts after the third are ignored. A part that
// is no unsigned number becomes 0 alone, so "10.x.2" keeps its 10 and 2.
TEST_F(ReroraNewsfeedTest, VersionsParseOnlyWithThreeParts) {
  using V = ReroraNewsfeed::OSVersion;
  const std::pair<const char*, V> cases[] = {{"10.3.1", {10, 3, 1}}, {"10.3", {0, 0, 0}}, {"10", {0, 0, 0}},
                                             {"10.x.2", {10, 0, 2}}, {"1.2.3.4", {1, 2, 3}}, {"", {0, 0, 0}},
                                             {"-1.2.3", {0, 2, 3}}};
  for (const auto& [text, version] : cases) EXPECT_EQ(ReroraNewsfeed::ParseVersion(text), version) << text;
}

TEST_F(ReroraNewsfeedTest, TheConfigurationRoundsHalvesToEvenAndSkipsAnEmptyMinimumOs) {
  ReroraNewsfeed::SetConfiguration(NewsfeedConfigData{2.5f, 3.5f, 0.0f, std::nullopt, std::nullopt});
  Create();
  const std::vector<std::string> start = platform::NativeLibrary::Calls();
  // The limits follow the start call, so they are the last two entries: 2.5 goes to the even 2 and
  // 3.5 to the even 4.
  EXPECT_EQ(std::vector<std::string>(start.end() - 2, start.end()),
            (std::vector<std::string>{"zo_newsfeed_setVideoTimeout(2)", "zo_newsfeed_setVideoMinimumMemory(4)"}))
      << "a configuration parsed before the board woke still applies";
  const size_t before = start.size();
  // With the component awake the row is applied at once. The negative memory value is skipped with
  // a warning, while the time-out and the minimum version of the same row still go through.
  ReroraNewsfeed::SetConfiguration(NewsfeedConfigData{3.5f, -5.0f, 2.0f, std::string("8.1.0"), std::string("12.0.0")});
  EXPECT_EQ(CallsSince(before),
            (std::vector<std::string>{"zo_newsfeed_setVideoTimeout(4)", "zo_newsfeed_setVideoMinimumOS(1,8,1,0)"}));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "minimumRam out of range"));
}

// The bound is inclusive: 29.9 seconds is refused and 30.0 granted. The refusal must not move the
// window, or the check 0.1 seconds later would be refused too.
TEST_F(ReroraNewsfeedTest, UrgentChecksAreGrantedOncePerThirtySecondsOfDeviceTime) {
  Create();
  EXPECT_TRUE(news_->ParametersCheckIsAllowed()) << "the first check after start";
  Step(29.9);
  EXPECT_FALSE(news_->ParametersCheckIsAllowed());
  Step(0.1);
  EXPECT_TRUE(news_->ParametersCheckIsAllowed()) << "30.0 seconds later";
  Step(10.0);
  EXPECT_FALSE(news_->ParametersCheckIsAllowed()) << "the window starts again at the granted check";
}

TEST_F(ReroraNewsfeedTest, TheBoardBlocksInputSilencesVideosAndGivesEverythingBackWhenItCloses) {
  Create();
  suspended_ = true;  // as the mail button leaves it
  ASSERT_TRUE(news_->ShowBoard());
  // ShowBoard only tells that the request was accepted; the board appears, and the blocker is
  // pushed, during this step.
  Step();
  EXPECT_TRUE(news_->IsShowingNewsfeed());
  EXPECT_EQ(blockers_, 1);
  Library::StartVideo();
  Step();
  EXPECT_EQ(volume_, 0.0f);
  Library::EndVideo();
  Step();
  EXPECT_EQ(volume_, 0.8f) << "the volume stored when the board appeared";
  volume_ = 0.5f;  // changed while the board showed
  Library::CloseBoard();
  Step();
  EXPECT_FALSE(news_->IsShowingNewsfeed());
  EXPECT_EQ(blockers_, 0);
  // The volume stored at appearance wins over the 0.5 set meanwhile.
  EXPECT_EQ(volume_, 0.8f);
  EXPECT_FALSE(suspended_);
  EXPECT_EQ(buttonUpdates_, 1);
}

TEST_F(ReroraNewsfeedTest, ARefusedUrgentBoardResumesTheTimeOutAndEndsTheWait) {
  Create();
  Library::SetCounts({4, 2, 1});
  EXPECT_TRUE(news_->AreThereShowableUrgents());
  Library::SetShowsBoards(false);
  EXPECT_FALSE(news_->AreThereShowableUrgents());
  // The test acts as the caller here, which suspends the time-out before asking for the board.
  suspended_ = true;
  EXPECT_FALSE(news_->ShowUrgentBoard());
  EXPECT_FALSE(news_->IsWaitingForUrgentToAppear());
  EXPECT_FALSE(suspended_);

  Library::SetShowsBoards(true);
  suspended_ = true;
  EXPECT_TRUE(news_->ShowUrgentBoard());
  EXPECT_TRUE(news_->IsWaitingForUrgentToAppear());
  Step();
  EXPECT_FALSE(news_->IsWaitingForUrgentToAppear());
  // Appearing ends only the wait; the time-out stays off for as long as the board is up.
  EXPECT_TRUE(suspended_);
}

// The board pushed no blocker here, so closing it must leave the count at 5; a pop without its own
// push would give 4.
TEST_F(ReroraNewsfeedTest, ABoardOverAnotherPageIsDismissedAndPopsNothingItDidNotPush) {
  Create();
  mainPage_ = false;
  blockers_ = 5;  // another page's popups
  volume_ = 0.3f;
  ASSERT_TRUE(news_->ShowBoard());
  Step();  // appears, is dismissed
  Step();  // disappears
  EXPECT_FALSE(news_->IsShowingNewsfeed());
  EXPECT_FALSE(Library::BoardShown());
  EXPECT_EQ(blockers_, 5);
  EXPECT_EQ(volume_, 0.3f);
}

}  // namespace
