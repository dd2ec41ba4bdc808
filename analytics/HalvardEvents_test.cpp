/*
 * Checks how replies become published records, from JSON text to what subscribers receive. The
 * fixture subscribes to the four record names and two start-up names and collects log lines. Each
 * test feeds a reply through a second thread, steps the main thread so that the posted records
 * come out, and then compares names, payloads and log counts.
 */
#include "analytics/HalvardEvents.h"

#include <any>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "analytics/Halvard.h"
#include "core/EngineThreadDispatcher.h"
#include "core/EventDispatcher.h"
#include "testing/EngineFixture.h"

namespace {

using Quillon::HalvardEvents;
using Quillon::Core::Json;

// Published records and log lines pile up over a test, so a test that sends several replies must
// clear heard_ or count on from the earlier ones.
class HalvardEventsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Quillon::Core::EngineThreadDispatcher::Initialize();
    // Lines can come from the sender thread as well as from the main thread, hence the lock.
    Quillon::Logger::SetHandler([this](const std::string& line) {
      std::lock_guard lock(mutex_);
      lines_.push_back(line);
    });
    for (const char* name : {"cms", "tessel", "optimove", "feature", "client_init", "init"}) {
      Quillon::Core::EventDispatcher<>::GlobalInstance().AddSubscriber(
          name,
          [this](const std::string& event, const Quillon::Core::ParameterArray& args) {
            EXPECT_TRUE(Quillon::Core::EngineThreadDispatcher::IsMainThread());
            // A failed ASSERT returns from this callback, so args[0] is not read when the count is
            // wrong.
            ASSERT_EQ(args.size(), 1u);
            heard_.push_back({event, args[0]});
          },
          this);
    }
  }
  void TearDown() override {
    // Subscribers and log handler both capture this fixture, so they are taken out before it is
    // torn down.
    Quillon::Core::EventDispatcher<>::GlobalInstance().RemoveAllSubscribers();
    Quillon::Logger::SetHandler(nullptr);
    EngineFixture::TearDown();
  }

  // Handles the reply on another thread, as an upload does, then lets the main thread publish.
  void Reply(const std::string& body, std::optional<std::string> vip) {
    // The join lets the lambda capture by reference. An exception leaving the thread would end the
    // test program, so each bad reply also proves that send catches its own errors.
    std::thread sender([&] { HalvardEvents::send(Json::Deserialize(body), vip); });
    sender.join();
    // The sender has only posted its records; they are published while these frames run.
    StepFrames(2);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& [name, arg] : heard_) names.push_back(name);
    return names;
  }
  // Counts the lines that contain the text, not how often it occurs within a line.
  size_t LinesWith(const std::string& text) {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const std::string& line : lines_) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

  // Needs no lock: the callbacks that fill it run on the main thread, the one the tests read it
  // from.
  std::vector<std::pair<std::string, std::any>> heard_;
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

TEST_F(HalvardEventsTest, StartUpReplyPublishesEachEntryThenTheCombinedResultOnTheMainThread) {
  Reply(R"({"content":[{"type":"tessel","t1":"B"},{"type":"cms","model":"shop","segment":"s2"}]})", "client_init");
  ASSERT_EQ(Names(), (std::vector<std::string>{"tessel", "cms", "client_init"}));
  const auto& tessel = std::any_cast<const HalvardEvents::Tessel&>(heard_[0].second);
  EXPECT_EQ(tessel.Trial, "t1");
  EXPECT_EQ(tessel.Group, "B");
  const auto& cms = std::any_cast<const HalvardEvents::ContentManagement&>(heard_[1].second);
  EXPECT_EQ(cms.Key, "shop");
  // The list holds trials before models because they are merged in that order, whatever their
  // order in the reply.
  const auto& combined = std::any_cast<const HalvardEvents::ResponseList&>(heard_[2].second);
  ASSERT_EQ(combined.size(), 2u);
  EXPECT_EQ(combined[0].Key, "t1");
  EXPECT_EQ(combined[0].Value.As<std::string>(), "B");
  EXPECT_EQ(combined[1].Key, "shop");
  EXPECT_EQ(combined[1].Value.As<std::string>(), "s2");
  EXPECT_EQ(LinesWith("[INFO] Sent Halvard Server Response event triggered by event client_init"), 1u);
}

TEST_F(HalvardEventsTest, RepliesToTimerBatchesAndEmptyContentPublishNoCombinedResult) {
  Reply(R"({"content":[{"type":"tessel","t1":"B"},{"type":"cms","model":"shop","segment":"s2"}]})", std::nullopt);
  EXPECT_EQ(Names(), (std::vector<std::string>{"tessel", "cms"}));
  // Without this, the two records of the first reply would still be there and the next check would
  // fail.
  heard_.clear();
  Reply(R"({"content":[]})", "client_init");
  EXPECT_TRUE(heard_.empty());
  Reply(R"({"ok":true})", "init");
  ASSERT_EQ(Names(), (std::vector<std::string>{"init"}));
  EXPECT_TRUE(std::any_cast<const HalvardEvents::ResponseList&>(heard_[0].second).empty());
}

TEST_F(HalvardEventsTest, NullSegmentsOptimoveDatesAndFeaturesBecomeTheirRecords) {
  // Five entries give three records: "odd" is an unknown type and the last tessel has no trial
  // key, so both are only logged. The fourth name heard is the combined result.
  Reply(R"({"content":[{"type":"cms","model":"m","segment":null},{"type":"optimove","template_id":42,"end_date_ts":86400},)"
        R"({"type":"feature","name":"n","value":7},{"type":"odd"},{"type":"tessel"}]})",
        "client_init");
  ASSERT_EQ(Names(), (std::vector<std::string>{"cms", "optimove", "feature", "client_init"}));
  EXPECT_TRUE(std::any_cast<const HalvardEvents::ContentManagement&>(heard_[0].second).Value.IsNull());
  const auto& optimove = std::any_cast<const HalvardEvents::Optimove&>(heard_[1].second);
  EXPECT_EQ(optimove.TemplateId, 42);
  // 86400 seconds are exactly one day after 1 January 1970.
  EXPECT_EQ(optimove.EndDate, platform::DateTime(1970, 1, 2));
  const auto& feature = std::any_cast<const HalvardEvents::Feature&>(heard_[2].second);
  EXPECT_EQ(feature.Name, "n");
  // The value 7 is a number, not text, so the feature is published without a value.
  EXPECT_FALSE(feature.Value.has_value());
  const auto& combined = std::any_cast<const HalvardEvents::ResponseList&>(heard_[3].second);
  // Only the cms entry counts towards the combined list; optimove and feature records never enter
  // it.
  ASSERT_EQ(combined.size(), 1u);
  EXPECT_TRUE(combined[0].Value.Is<Json::List>());  // a null segment gives an empty list
  EXPECT_EQ(LinesWith("[ERROR] Unknown event odd: "), 1u);
  EXPECT_EQ(LinesWith("[ERROR] Failed to decode a Tessel event from "), 1u);
}

TEST_F(HalvardEventsTest, ABrokenEntryStopsTheRestButKeepsWhatWasPosted) {
  // The second entry lacks "end_date_ts", so it throws: the "late" entry is not reached and no
  // client_init result follows.
  Reply(R"({"content":[{"type":"cms","model":"m","segment":1},{"type":"optimove","template_id":1},)"
        R"({"type":"cms","model":"late","segment":2}]})",
        "client_init");
  EXPECT_EQ(Names(), (std::vector<std::string>{"cms"}));
  EXPECT_EQ(LinesWith("[ERROR] Halvard response content has an invalid structure. Exception: "), 1u);
  Reply("", "client_init");
  Reply("[1]", std::nullopt);
  Reply(R"({"content":{"type":"cms"}})", std::nullopt);
  // The count runs on from the first reply: 1 + 3 = 4. The three later ones fail because the reply
  // is not an object (twice) or "content" is not a list.
  EXPECT_EQ(LinesWith("[ERROR] Halvard response content has an invalid structure. Exception: "), 4u);
}

}  // namespace
