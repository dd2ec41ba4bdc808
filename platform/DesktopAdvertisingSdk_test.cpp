/*
 * Drives the SDK on its manual clock and compares the exact list of events each advert raises.
 * Each test scripts its units or relies on the default script, attaches a recorder through Listen,
 * and calls Advance, which returns only when the due events have run, so no test sleeps.
 */
#include "platform/DesktopAdvertisingSdk.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace desktop_advertising_sdk_test {

using platform::AdvertFormat;
using platform::AdvertObject;
using platform::DesktopAdvertisingSdk;

// What an advert raised, and whether it came from a thread other than the test's.
struct Heard {
  // Events are added on the SDK's thread and read on the test's.
  std::mutex mutex;
  std::vector<std::string> events;
  // A single event on the test's thread turns it false for good. It is also true when nothing was
  // heard, so it means something only beside a check of the events.
  bool offTestThread = true;
  // Taken at construction, so a Heard must be created on the thread that runs the test.
  std::thread::id test = std::this_thread::get_id();
  void Add(const std::string& event) {
    std::lock_guard lock(mutex);
    events.push_back(event);
    if (std::this_thread::get_id() == test) offTestThread = false;
  }
  std::vector<std::string> Events() {
    std::lock_guard lock(mutex);
    return events;
  }
};

// The handlers keep a reference to heard, which must therefore outlive every event the advert can
// still raise.
AdvertObject::Handlers Listen(Heard& heard) {
  AdvertObject::Handlers h;
  h.loaded = [&heard](AdvertObject*) { heard.Add("loaded"); };
  h.failedToLoad = [&heard](AdvertObject*, const std::string& error, const std::string&) { heard.Add("no fill: " + error); };
  h.opening = [&heard](AdvertObject*) { heard.Add("opening"); };
  h.closed = [&heard](AdvertObject*) { heard.Add("closed"); };
  h.failedToShow = [&heard](AdvertObject*, const std::string&) { heard.Add("failed to show"); };
  h.clicked = [&heard](AdvertObject*) { heard.Add("clicked"); };
  h.paid = [&heard](AdvertObject*, const platform::AdvertValue& v) { heard.Add("paid " + std::to_string(v.valueMicros)); };
  h.earnedReward = [&heard](AdvertObject*, const platform::AdvertReward& r) { heard.Add("reward " + r.type); };
  return h;
}

TEST(DesktopAdvertisingSdkTest, ScriptedUnitsLoadShowRewardAndPayOnTheSdksThreadAtTheirTimes) {
  auto sdk = std::make_shared<DesktopAdvertisingSdk>();
  sdk->UseManualTime();
  DesktopAdvertisingSdk::UnitScript script;
  script.click = true;
  script.paidMicros = 7;
  sdk->Script("unit", script);
  Heard heard;
  auto advert = sdk->CreateAdvert(AdvertFormat::Rewarded, "unit");
  advert->SetHandlers(Listen(heard));
  // Times from here: the fill is due at 0.5, so 0.4 is too early and 0.4 + 0.2 = 0.6 is past it.
  advert->Load({});
  sdk->Advance(0.4);
  EXPECT_TRUE(heard.Events().empty());
  sdk->Advance(0.2);
  EXPECT_TRUE(advert->IsLoaded());
  advert->Show();
  // Shown at 0.6, it opens and pays at 0.65, is clicked at 1.65, and gives the reward and closes
  // at 2.65, all before 3.6. The last two share a time and keep their posting order.
  sdk->Advance(3.0);
  EXPECT_EQ(heard.Events(), (std::vector<std::string>{"loaded", "opening", "paid 7", "clicked", "reward coins", "closed"}));
  EXPECT_TRUE(heard.offTestThread);
  EXPECT_FALSE(advert->IsLoaded());  // an advert plays once
}

TEST(DesktopAdvertisingSdkTest, NoFillSkipAFailedShowAndALoadThatNeverAnswers) {
  auto sdk = std::make_shared<DesktopAdvertisingSdk>();
  sdk->UseManualTime();
  DesktopAdvertisingSdk::UnitScript empty;
  empty.fill = false;
  sdk->Script("empty", empty);
  DesktopAdvertisingSdk::UnitScript skipped;
  skipped.skip = true;
  sdk->Script("skipped", skipped);
  DesktopAdvertisingSdk::UnitScript silent;
  silent.loadNeverAnswers = true;
  sdk->Script("silent", silent);

  Heard none;
  auto advert = sdk->CreateAdvert(AdvertFormat::Interstitial, "empty");
  advert->SetHandlers(Listen(none));
  advert->Load({});
  // Shown without waiting for the load: the opening at 0.05 finds nothing loaded, so the failed
  // show is heard before the missing fill at 0.5.
  advert->Show();
  sdk->Advance(1.0);
  EXPECT_EQ(none.Events(), (std::vector<std::string>{"failed to show", "no fill: No fill."}));

  Heard skip;
  auto rewarded = sdk->CreateAdvert(AdvertFormat::Rewarded, "skipped");
  rewarded->SetHandlers(Listen(skip));
  rewarded->Load({});
  sdk->Advance(1.0);
  rewarded->Show();
  sdk->Advance(3.0);
  // The skip closes the advert 1.0 s after opening instead of 2.0, and no reward comes although
  // the format is Rewarded.
  EXPECT_EQ(skip.Events(), (std::vector<std::string>{"loaded", "opening", "closed"}));

  Heard quiet;
  auto never = sdk->CreateAdvert(AdvertFormat::Rewarded, "silent");
  never->SetHandlers(Listen(quiet));
  never->Load({{{"npa", "1"}}});
  sdk->Advance(60.0);
  EXPECT_TRUE(quiet.Events().empty());
  // The load was recorded with its request although it never got an answer.
  EXPECT_EQ(sdk->Loads().back().request.extras.front().first, "npa");
}

TEST(DesktopAdvertisingSdkTest, ADestroyedAdvertRaisesNothingMore) {
  auto sdk = std::make_shared<DesktopAdvertisingSdk>();
  sdk->UseManualTime();
  Heard heard;
  auto advert = sdk->CreateAdvert(AdvertFormat::Interstitial, "unit");
  advert->SetHandlers(Listen(heard));
  advert->Load({});
  // The fill is still queued for 0.5 at this point; when it runs, Raise sees the destroyed advert
  // and calls no handler.
  advert->Destroy();
  sdk->Advance(2.0);
  EXPECT_TRUE(heard.Events().empty());
  EXPECT_EQ(sdk->AdvertsDestroyed(), 1);

  bool initialised = false;
  sdk->Initialize([&initialised] { initialised = true; });
  // Exactly the default initialisation delay: an event due at the very end of the step still runs.
  sdk->Advance(0.3);
  EXPECT_TRUE(initialised);
}

}  // namespace desktop_advertising_sdk_test
