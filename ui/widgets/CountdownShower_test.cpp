// Countdowns and the price text switch, with the game's time texts.
#include "ui/widgets/CountdownShower.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/WidgetsBindings.h"
#include "controller/GameManager.h"
#include "core/TaskExecutorScript.h"
#include "core/TimeManager.h"
#include "economy/ZeviveDoVari.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/ui/UITestSupport.h"
#include "persistence/LocalizationManager.h"
#include "testing/EngineFixture.h"
#include "testing/PageDriver.h"
#include "ui/widgets/UILiveOpsTextSwitcher.h"

namespace {

using engine::GameObject;

// Gives the time-text tests one canvas, the game clock and a small set of English texts written to
// disk. Tests call Label for a countdown and Shown for the text it displays, and move time on with
// StepSeconds.
class TimeTextsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    clock_ = TimeManager::Instance();
    canvas_ = engine::ui::testsupport::MakeCanvas(800, 600);
    CreateWith<TaskExecutorScript>("TaskExecutorScript");
    // The locale is fixed to en, matching the en_text.json written below, so the texts do not
    // depend on the machine running the tests.
    LocalizationManager::hooks().deviceLocale = [] { return std::string("en"); };
    // The game controller writes the time, as the composition root binds it.
    CountdownShower::hooks().limitedTimeString = &GameManager::GetLimitedTimeString;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before the manager that reads it is created.
    std::ofstream(std::filesystem::path(persistentPath()) / "en_text.json", std::ios::binary) << R"({
      "time_day_text": "$ days", "time_hour_text": "$ h", "time_minute_text": "$ min", "time_second_text": "$ s",
      "countdown_ends_in": "Ends in {time}", "countdown_finished": "Finished!", "countdown_not_set": "Soon",
      "offer_big": "Best value", "offer_small": "Starter"})";
    auto* manager = CreateWith<LocalizationManager>("LocalizationManager");
    // The language file is parsed on a thread of its own; bounded wait.
    for (int i = 0; i < 3000 && manager->TextCount() == 0; ++i) {
      // Frames are stepped between the sleeps so that the main thread can take over what the
      // parsing thread has finished. With at least 1 ms asleep in a round, 3000 rounds give the
      // parser no less than three seconds.
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal failure in SetUp makes gtest skip the test body, so a missing language file is
    // reported here and not as a series of wrong texts.
    ASSERT_GT(manager->TextCount(), 0u);
    driver_ = std::make_unique<PageDriver>(harness());
  }
  CountdownShower* Label() {
    // The label comes from the shipped template, so the tests also depend on the text ids and
    // switches set there. The result is null if the template gives no object or the object has no
    // CountdownShower.
    GameObject* label = engine::Instantiate(engine::Template::Load("ui/widgets/CountdownLabel"), canvas_.go);
    return label != nullptr ? label->GetComponent<CountdownShower>() : nullptr;
  }
  std::string Shown(CountdownShower* c) const { return c->GetComponent<engine::ui::Text>()->text(); }

  TimeManager* clock_ = nullptr;
  engine::ui::testsupport::TestCanvas canvas_;
  std::unique_ptr<PageDriver> driver_;
};

// Two clocks are told apart here: the moment of a refresh follows the game clock, while the time
// left follows real time. Pausing the game clock therefore freezes the shown text but not the
// countdown itself.
TEST_F(TimeTextsTest, ACountdownRefreshesTwiceASecondOnRealTimeThatRunsThroughAPause) {
  CountdownShower* countdown = Label();
  ASSERT_NE(countdown, nullptr);
  EXPECT_EQ(Shown(countdown), "Soon");  // nothing set yet
  countdown->SetRemainigTime(90.0f, "");
  EXPECT_EQ(Shown(countdown), "Ends in 01 min 30 s");
  StepSeconds(0.4);
  EXPECT_EQ(Shown(countdown), "Ends in 01 min 30 s");  // not half a second yet
  // 0.6 s have now passed, so the refresh at half a second has happened. About 89.5 s were left
  // then, and the part below a whole second is dropped: 1 min 29 s.
  StepSeconds(0.2);
  EXPECT_EQ(Shown(countdown), "Ends in 01 min 29 s");
  // The same label is read a second time through the page driver, which finds it by the name an
  // instantiated template carries, with (Clone) at its end.
  ASSERT_TRUE(driver_->SetPage("CountdownLabel(Clone)"));
  EXPECT_EQ(driver_->TextOf("CountdownLabel(Clone)"), "Ends in 01 min 29 s");

  clock_->MasterSource()->Pause();
  StepSeconds(3.0);
  EXPECT_EQ(Shown(countdown), "Ends in 01 min 29 s");  // the game clock stands still
  clock_->MasterSource()->Resume();
  // In all 0.6 + 3.0 + 0.6 = 4.2 s have run, so roughly 85.8 s are left and 1 min 25 s is shown.
  // Had the pause stopped the countdown too, the text would still be at 1 min 28 s or more.
  StepSeconds(0.6);
  EXPECT_EQ(Shown(countdown), "Ends in 01 min 25 s");  // the time left did not
}

TEST_F(TimeTextsTest, TheEndShowsTheFinishedTextAndIsAnnouncedOnce) {
  CountdownShower* countdown = Label();
  int32_t ends = 0;
  // The event hands over the component that ended, so one handler could serve several countdowns.
  // The counter shows whether later refreshes announce the same end again.
  countdown->OnCountdownEnded.Subscribe([&](CountdownShower* sender) {
    EXPECT_EQ(sender, countdown);
    ++ends;
  });
  countdown->SetRemainigTime(1.2f, "Round ends in {time}");
  EXPECT_EQ(Shown(countdown), "Round ends in 01 s");
  // The refresh at 1.0 s still finds 0.2 s left, which shows as 00 s. Zero on the label is thus
  // not yet the end.
  StepSeconds(1.1);
  EXPECT_EQ(Shown(countdown), "Round ends in 00 s");
  StepSeconds(0.7);  // run out, seen at the next refresh
  EXPECT_EQ(Shown(countdown), "Finished!");
  // Three more seconds cover several refresh intervals, in which a countdown that had not stopped
  // would raise its event again.
  StepSeconds(3.0);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(countdown->IsRunning());

  countdown->useFinishedText = false;  // without the finished text it rests at zero
  countdown->SetRemainigTime(0.5f, "");
  // The 0.5 s run out well within these 2 s. The label stays at zero in the wording of the first
  // countdown, and the count of ends stays at 1, so this end is not announced.
  StepSeconds(2.0);
  EXPECT_EQ(Shown(countdown), "Round ends in 00 s");
  EXPECT_EQ(ends, 1);
}

TEST_F(TimeTextsTest, ResetShowsTheNotSetTextOrNothing) {
  CountdownShower* countdown = Label();
  // 5000 s are 1 h, 23 min and 20 s. Once hours are shown the seconds are left out, and the
  // expected text keeps the space after the minutes.
  countdown->SetRemainigTime(5000.0f, "");
  EXPECT_EQ(Shown(countdown), "Ends in 1 h 23 min ");
  countdown->Reset();
  EXPECT_EQ(Shown(countdown), "Soon");
  countdown->notSetTextId = "missing_key";
  countdown->gameObject()->SetActive(false);
  countdown->gameObject()->SetActive(true);  // the texts are looked up again
  // The id is cleared after the lookup, yet Reset still shows missing_key. This proves that Reset
  // uses the text fetched on enabling and does not look the id up again.
  countdown->notSetTextId.clear();
  countdown->useNotSetText = true;
  countdown->Reset();
  EXPECT_EQ(Shown(countdown), "missing_key");  // what a missing key gives
  countdown->useNotSetText = false;
  countdown->Reset();
  EXPECT_EQ(Shown(countdown), "");
}

TEST_F(TimeTextsTest, ThePriceSwitchTakesTheUnderTextAtTheThreshold) {
  // The switch reads the store as the composition root binds it.
  freekick::app::UnwiredList waiting;
  // Without this binding the switcher would have no way to ask for a price. It comes before the
  // store exists, so the first Setup covers the case of no store.
  freekick::app::BindWidgets(waiting);
  auto* text = engine::ui::testsupport::MakeWith<engine::ui::Text>("Tag", canvas_.go, 0, 0, 200, 40);
  auto* switcher = text->gameObject()->AddComponent<UILiveOpsTextSwitcher>();
  switcher->TextToSwitch = text;
  switcher->PriceThreshold = 9.99f;
  switcher->OverThresholdTranslationID = "offer_big";
  switcher->UnderThresholdTranslationID = "offer_small";
  switcher->Setup("pack_big");  // no store: price -1
  EXPECT_EQ(text->text(), "Starter");
  auto* store = CreateWith<ZeviveDoVari>("ZeviveDoVari");
  // Builds a store product whose numeric price is set apart from its price string. The number is
  // what is meant to be compared; the string is just the dollar sign and the value with six
  // decimals.
  const auto priced = [](const char* id, float price) {
    InAppsFlowWrapper::Utils::InAppProduct product(id, "$" + std::to_string(price));
    product.LocalizedPrice = price;
    return product;
  };
  store->OnProductsLoaded(std::vector<InAppsFlowWrapper::Utils::InAppProduct>{priced("pack_big", 19.99f), priced("pack_even", 9.99f)});
  struct Case {
    const char* offer;
    const char* shown;
  };
  // pack_even costs exactly the threshold of 9.99 and still gets the under text, so a price must
  // lie above the threshold for the other one. An offer the store does not know is treated like a
  // cheap one.
  for (const Case& c : {Case{"pack_big", "Best value"}, Case{"pack_even", "Starter"}, Case{"pack_unknown", "Starter"}}) {
    switcher->Setup(c.offer);
    EXPECT_EQ(text->text(), c.shown) << c.offer;
  }
}

// A key the packaged texts lack shows as the key itself, and an active text
// without its placeholder never shows the time: every countdown the shipped
// templates and scenes set up must find its texts.
TEST(ShippedCountdownsTest, EveryCountdownFindsItsTextsInThePackagedLanguage) {
  namespace fs = std::filesystem;
  const fs::path root = engine::Resources::dataRoot();
  std::ifstream textsFile(root / "config" / "en_text.json", std::ios::binary);
  // With exceptions turned off, a missing or broken file gives a discarded value instead of a
  // throw. That value is not an object, so the assertion below stops the test.
  const nlohmann::json texts = nlohmann::json::parse(textsFile, nullptr, false);
  ASSERT_TRUE(texts.is_object());
  std::vector<std::string> faults;
  size_t countdowns = 0;
  for (const char* folder : {"templates", "scenes"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
      const std::string file = fs::relative(entry.path(), root).string();
      // Walks the JSON depth first, whatever its layout, and checks the nodes typed
      // CountdownShower. It is a std::function because the lambda has to call itself by name.
      std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        if (node.is_array()) {
          for (const auto& item : node) walk(item);
          return;
        }
        if (!node.is_object()) return;
        if (node.value("type", "") == "CountdownShower" && node.contains("fields") && node["fields"].is_object()) {
          ++countdowns;
          const nlohmann::json& f = node["fields"];
          for (const auto& [use, key] : {std::pair{"useActiveText", "activeTextId"},
                                         std::pair{"useFinishedText", "finishedTextId"},
                                         std::pair{"useNotSetText", "notSetTextId"}}) {
            const std::string id = f.value(key, "");
            // A text that is switched off, has no switch in the data or has no id is never looked
            // up, so it needs no entry in the language file.
            if (!f.value(use, false) || id.empty()) continue;
            if (!texts.contains(id) || !texts[id].is_string()) {
              faults.push_back(file + ": no text for " + id);
            } else if (std::string(use) == "useActiveText" &&
                       texts[id].get<std::string>().find(f.value("targetToReplace", "")) == std::string::npos) {
              // For the active text the key alone is not enough: "Ends in {time}" passes for the
              // target {time}, while "Ends soon" would be reported.
              faults.push_back(file + ": " + id + " lacks " + f.value("targetToReplace", ""));
            }
          }
        }
        // The walk goes on below a countdown as well, so countdowns nested deeper in the same
        // object are counted too.
        for (const auto& [name, value] : node.items()) walk(value);
      };
      walk(data);
    }
  }
  // Guards against an empty pass: if the folders or the type name changed and nothing was found,
  // the list of faults would be empty as well.
  EXPECT_GT(countdowns, 0u);
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

}  // namespace
