/*
 * Drives the analytics client through queueing, batching, signing, retrying, saving and shutting
 * down without real time or a network. The fixture gives the client a manual scheduler, a clock
 * read from that scheduler and a transport that records requests and returns scripted answers.
 * Events go from Queue into a batch, from there into a JSON body and a request, and then are
 * dropped, put back at the head or written to the saved file. Upload time is simulated by moving
 * the same clock on, which is how the intervals between runs can be checked to the millisecond.
 */
#include "analytics/Halvard.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "core/EventDispatcher.h"
#include "core/Json.h"
#include "platform/Base64.h"
#include "platform/Crypto.h"
#include "platform/HttpClient.h"
#include "testing/EngineFixture.h"

namespace {

using Quillon::Halvard;
using Quillon::Logger;

constexpr int64_t kHalvardTestStart = 638'000'000'000'000'000;  // a local time in the 2020s, in ticks

// The timer on a manual clock; pool tasks wait until the test runs them.
class HalvardTestScheduler : public Halvard::Scheduler {
 public:
  // One timer slot only: arming again replaces the earlier callback and its due time.
  void Arm(int32_t dueMilliseconds, std::function<void()> run) override {
    std::lock_guard lock(mutex);
    due = nowMs + dueMilliseconds;
    timer = std::move(run);
  }
  void Disarm() override {
    std::lock_guard lock(mutex);
    due.reset();
    timer = nullptr;
  }
  void RunTask(std::function<void()> task) override {
    std::lock_guard lock(mutex);
    tasks.push_back(std::move(task));
  }

  // Moves the clock on, firing the timer each time it falls due; returns the moments it fired at.
  std::vector<int64_t> Advance(int64_t ms) {
    std::vector<int64_t> fired;
    // The end is fixed before any callback runs, because callbacks may move the clock themselves
    // through a simulated upload.
    const int64_t until = nowMs + ms;
    for (;;) {
      std::function<void()> run;
      {
        std::lock_guard lock(mutex);
        if (!due || *due > until) break;
        // The clock may already stand past the due time after a slow upload, and it must never go
        // back.
        nowMs = std::max(nowMs.load(), *due);
        fired.push_back(nowMs);
        // The slot is cleared before the callback runs, so a timer the callback arms is kept and
        // the loop picks it up if it also falls due in time.
        due.reset();
        run = std::move(timer);
      }
      // Called after the lock is released: a callback that arms the next run takes the same mutex,
      // which is not recursive, and would otherwise block forever.
      run();
    }
    // A callback may have carried the clock beyond the requested end; then it stays where it is.
    nowMs = std::max(nowMs.load(), until);
    return fired;
  }
  size_t RunTasks() {
    std::vector<std::function<void()>> now;
    {
      std::lock_guard lock(mutex);
      // Swapping the list out lets tasks run without the lock. A task that queues another leaves
      // it for the next call, and it is not counted in this one.
      now.swap(tasks);
    }
    for (auto& task : now) task();
    return now.size();
  }
  // A tick is 100 ns, so one millisecond is 10,000 ticks: at nowMs 1500 the result is the start
  // plus 15,000,000.
  int64_t Ticks() const { return kHalvardTestStart + nowMs * 10000; }

  std::mutex mutex;
  // Atomic because the transport and the clock use it without taking the mutex.
  std::atomic<int64_t> nowMs{0};
  std::optional<int64_t> due;
  std::function<void()> timer;
  std::vector<std::function<void()>> tasks;
};

// Sets up the shared client afresh for each test. Tests steer it through answers_, taken front
// first, and uploadMs_, and then read back requests_ and lines_. Both records have their own
// mutex, since the client may upload or log from a thread other than the test's.
class HalvardTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Logger::SetHandler([this](const std::string& line) {
      std::lock_guard lock(linesMutex_);
      lines_.push_back(line);
    });
    scheduler_ = std::make_shared<HalvardTestScheduler>();
    Halvard& client = Halvard::Instance();
    client.SetScheduler(scheduler_);
    client.SetClock([s = scheduler_.get()] { return s->Ticks(); });
    client.SetTransport([this](const platform::HttpRequest& request) {
      std::lock_guard lock(requestsMutex_);
      requests_.push_back(request);
      // The upload takes its time on the manual clock, so a following run armed after it is due
      // that much later.
      scheduler_->nowMs += uploadMs_;
      // Without a scripted answer the upload succeeds, so tests list only the answers that matter
      // to them.
      if (answers_.empty()) {
        platform::HttpResponse ok;
        ok.statusCode = 200;
        ok.body = "{}";
        return ok;
      }
      platform::HttpResponse next = answers_.front();
      answers_.pop_front();
      return next;
    });
    Halvard::Settings settings;
    settings.domainSuffix = ".collector.test";
    client.Init(kApiKey, kHmacKey, settings);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    // Removed last, so lines logged during the base tear-down are still recorded, but before
    // lines_ and its mutex are destroyed.
    Logger::SetHandler(nullptr);
  }

  static platform::HttpResponse Status(int32_t status) {
    platform::HttpResponse response;
    response.statusCode = status;
    return response;
  }
  // A failure below HTTP: the error is set and the status is left as constructed, unlike Status,
  // which gives a server's answer.
  static platform::HttpResponse Refused() {
    platform::HttpResponse response;
    response.error = platform::HttpError::CannotConnect;
    response.errorMessage = "connection refused";
    return response;
  }

  std::vector<platform::HttpRequest> Requests() {
    // Returns a copy, so callers can walk it without holding the lock while more uploads arrive.
    std::lock_guard lock(requestsMutex_);
    return requests_;
  }
  // Events per type of each request's body.
  std::vector<size_t> BatchSizes() {
    std::vector<size_t> sizes;
    for (const platform::HttpRequest& request : Requests()) {
      const auto body = Quillon::Core::Json::Deserialize(request.body);
      size_t count = 0;
      // The reference points into body, which lives until the end of this loop pass.
      const auto& events = body.As<Quillon::Core::Json::Dictionary>().Find("events")->As<Quillon::Core::Json::Dictionary>();
      // Events are grouped by type, so the batch size is the sum over the lists:
      // {"a":[x,y],"b":[z]} counts 3.
      for (const auto& list : events.values()) count += list.As<Quillon::Core::Json::List>().size();
      sizes.push_back(count);
    }
    return sizes;
  }
  size_t LinesWith(const std::string& text) {
    std::lock_guard lock(linesMutex_);
    return static_cast<size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }
  std::vector<std::string> Lines() {
    std::lock_guard lock(linesMutex_);
    return lines_;
  }
  void Ids(const std::string& user, const std::string& session) {
    Halvard::Instance().UserId(user);
    Halvard::Instance().SessionId(session);
  }

  static constexpr const char* kApiKey = "apikey-7f3a";
  static constexpr const char* kHmacKey = "hmac-secret-91c";

  std::shared_ptr<HalvardTestScheduler> scheduler_;
  int64_t uploadMs_ = 0;
  std::deque<platform::HttpResponse> answers_;
  std::mutex requestsMutex_;
  std::vector<platform::HttpRequest> requests_;
  std::mutex linesMutex_;
  std::vector<std::string> lines_;
};

TEST_F(HalvardTest, FortyFiveEventsFromTwoThreadsLeaveAsTwentyTwentyFiveFiveSecondsAfterEachRun) {
  Ids("u1", "s1");
  auto queueSome = [](int32_t from, int32_t count) {
    for (int32_t i = from; i < from + count; ++i) {
      Halvard::Instance().Queue("shop_visit", "{\"n\":" + std::to_string(i) + "}");
    }
  };
  // 23 and 22 events make 45. All carry one user and session, so only the limit of 20 splits them:
  // 20, 20 and 5.
  std::thread first(queueSome, 0, 23);
  std::thread second(queueSome, 100, 22);
  first.join();
  second.join();
  uploadMs_ = 250;  // each upload takes a quarter of a second

  Halvard::Instance().Start();
  // The first run is due at 5000, one millisecond after this advance ends.
  EXPECT_TRUE(scheduler_->Advance(4999).empty());
  // The next run is due 5 s after the previous one ended, however long its upload took.
  EXPECT_EQ(scheduler_->Advance(15600), (std::vector<int64_t>{5000, 10250, 15500}));
  EXPECT_EQ(BatchSizes(), (std::vector<size_t>{20, 20, 5}));
  EXPECT_TRUE(Halvard::Instance().QueuedEvents().empty());
  // The third upload ended at 15750, so the next run is due at 20750. The clock goes from 20599 to
  // 25599, which takes in that run but not the one after it at 25750.
  EXPECT_EQ(scheduler_->Advance(5000).size(), 1u);
  EXPECT_EQ(LinesWith("[INFO ] There are no events to transmit"), 1u);
}

TEST_F(HalvardTest, ABatchHoldsOnlyTheLeadingRunOfOneUserAndSession) {
  Ids("u1", "s1");
  Halvard& client = Halvard::Instance();
  client.Queue("a", "{\"i\":1}");
  client.Queue("a", "{\"i\":2}");
  client.UserId("u2");
  client.Queue("a", "{\"i\":3}");
  // The limit of 20 is not what ends this batch: the third event belongs to u2, so it waits
  // although there is room. GetPackage also removes what it returns, which is why the next call
  // starts at u2.
  ASSERT_EQ(client.GetPackage(20)->size(), 2u);
  const auto rest = client.GetPackage(20);
  ASSERT_EQ(rest->size(), 1u);
  EXPECT_EQ(rest->front().userId, "u2");
  EXPECT_FALSE(client.GetPackage(20).has_value());
}

TEST_F(HalvardTest, BodyListsTypesInOrdinalOrderStablyWithTimesInMillisecondsSinceYearOne) {
  // The quote and the backslash must come out escaped in the body's global parameters.
  Ids("u\"1", "s\\1");
  Halvard& client = Halvard::Instance();
  client.Queue("shop_visit", "{\"n\":1}");
  // The events after this are created 1500 ms in and the body is built at 2000 ms, so their age is
  // 500, while the first event's is 2000.
  scheduler_->nowMs += 1500;
  client.Queue("achievement", "{}");
  client.Queue("shop_visit", "{ \"n\":2}");
  // An object holding only white space must add no comma after event_age, or the body would not be
  // valid JSON.
  client.Queue("Zebra", "  {  \t}");
  auto package = client.GetPackage(20);
  scheduler_->nowMs += 500;
  const std::string body = client.BuildBody(*package);
  const int64_t start = kHalvardTestStart / 10000;
  const std::string t0 = std::to_string(start);
  const std::string t1 = std::to_string(start + 1500);
  // Ordinal order puts upper case before lower case, hence Zebra before achievement. The two
  // shop_visit events keep their queue order, and the space inside the second one's object is
  // passed through unchanged.
  EXPECT_EQ(body, "{\"global_parameters\":{\"timestamp\":" + std::to_string(start + 2000) +
                      ",\"user_id\":\"u\\\"1\",\"session_id\":\"s\\\\1\"},\"events\":{"
                      "\"Zebra\":[{\"timestamp\":" + t1 + ",\"event_age\":500}],"
                      "\"achievement\":[{\"timestamp\":" + t1 + ",\"event_age\":500}],"
                      "\"shop_visit\":[{\"timestamp\":" + t0 + ",\"event_age\":2000,\"n\":1},"
                      "{\"timestamp\":" + t1 + ",\"event_age\":500, \"n\":2}]}}");
  EXPECT_TRUE(Quillon::Core::Json::Deserialize(body).Is<Quillon::Core::Json::Dictionary>());
  EXPECT_GT(start, 60'000'000'000'000);  // about 6.4e13 ms in the 2020s, not since 1970
}

TEST_F(HalvardTest, PostCarriesTheKeyAndABase64HmacSha1OfTheBody) {
  Ids("u1", "s1");
  Halvard::Instance().Queue("a", "{\"x\":1}");
  Halvard::Instance().Start();
  scheduler_->Advance(5000);
  const auto requests = Requests();
  ASSERT_EQ(requests.size(), 1u);
  const platform::HttpRequest& request = requests[0];
  EXPECT_EQ(request.url, "https://apikey-7f3a.collector.test");
  EXPECT_EQ(request.contentType, "text/plain; charset=utf-8");
  ASSERT_EQ(request.headers.size(), 3u);
  EXPECT_EQ(request.headers[0], (std::pair<std::string, std::string>{"Accept", "application/json"}));
  EXPECT_EQ(request.headers[1], (std::pair<std::string, std::string>{"apikey", kApiKey}));
  // The checksum is worked out over the body exactly as sent, so any change to the text after
  // signing would break the match.
  const std::string expected = platform::Base64::Encode(
      platform::Crypto::HmacSha1(platform::Crypto::AsBytes(kHmacKey), platform::Crypto::AsBytes(request.body)));
  EXPECT_EQ(request.headers[2], (std::pair<std::string, std::string>{"checksum", expected}));
  // HMAC-SHA1 gives 20 bytes, and Base64 writes 4 characters for each started group of 3: 7
  // groups, 28 characters.
  EXPECT_EQ(expected.size(), 28u);
  // Neither key may show up in the log, even after a successful upload.
  for (const std::string& line : Lines()) {
    EXPECT_EQ(line.find(kApiKey), std::string::npos) << line;
    EXPECT_EQ(line.find(kHmacKey), std::string::npos) << line;
  }
}

TEST_F(HalvardTest, TransientFailuresRequeueAtTheHeadAndOtherRefusalsDrop) {
  struct Case {
    const char* name;
    platform::HttpResponse answer;
    bool requeued;
  };
  // A refused connection and the statuses 500, 503, 429 and 408 bring the batch back; 400 and 404
  // do not, as sending the same batch again would meet the same refusal.
  const Case cases[] = {
      {"refused", Refused(), true},     {"500", Status(500), true}, {"503", Status(503), true},
      {"429", Status(429), true},       {"408", Status(408), true}, {"400", Status(400), false},
      {"404", Status(404), false},
  };
  Ids("u1", "s1");
  Halvard& client = Halvard::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Queued as b, then a, so that the order after a requeue shows the batch was sorted by type
    // before it came back.
    client.Queue("b", "{\"i\":1}");
    client.Queue("a", "{\"i\":2}");
    answers_.push_back(c.answer);
    client.Transmit();
    client.Queue("c", "{\"i\":3}");
    const auto queued = client.QueuedEvents();
    if (c.requeued) {
      // Back at the head in the batch's sorted order, before what came meanwhile.
      ASSERT_EQ(queued.size(), 3u);
      EXPECT_EQ(queued[0].type, "a");
      EXPECT_EQ(queued[1].type, "b");
      EXPECT_EQ(queued[2].type, "c");
    } else {
      ASSERT_EQ(queued.size(), 1u);
      EXPECT_EQ(queued[0].type, "c");
    }
    // GetPackage takes events out, so this empties the queue and the next case starts from
    // nothing.
    while (client.GetPackage(20)) {
    }
  }
  EXPECT_EQ(LinesWith("[ERROR] The collector refused a batch of 2 events with status 400: dropped"), 1u);
  // One line for each of the five cases marked as requeued.
  EXPECT_EQ(LinesWith("[INFO ] Requeuing events"), 5u);
}

TEST_F(HalvardTest, ATransportErrorNamingTheHostLogsNoKey) {
  Ids("u1", "s1");
  platform::HttpResponse failed = Refused();
  // The API key is part of the host name, so a resolver's message would carry it into the log.
  // Both keys must be masked there while the rest of the message stays readable.
  failed.errorMessage = std::string("Could not resolve host: ") + kApiKey + ".collector.test (" + kHmacKey + ")";
  answers_.push_back(failed);
  Halvard::Instance().Queue("a", "{\"i\":1}");
  Halvard::Instance().Transmit();
  EXPECT_EQ(LinesWith("[ERROR] Error transmitting events: Could not resolve host: ***.collector.test (***)"), 1u);
  for (const std::string& line : Lines()) {
    EXPECT_EQ(line.find(kApiKey), std::string::npos) << line;
    EXPECT_EQ(line.find(kHmacKey), std::string::npos) << line;
  }
}

TEST_F(HalvardTest, StartUpTypesGoAtOnceEvenBeforeStart) {
  Ids("u1", "s1");
  // A client_init event skips the queue and is handed to the scheduler as a task. The client was
  // never started, so the timer plays no part in sending it.
  EXPECT_TRUE(Halvard::Instance().Queue("client_init", "{\"platform\":\"linux\"}"));
  EXPECT_EQ(LinesWith("[INFO ] Event queued"), 0u);
  EXPECT_TRUE(Halvard::Instance().QueuedEvents().empty());
  // The task holds the upload: no request exists until it is run here.
  EXPECT_EQ(scheduler_->RunTasks(), 1u);
  ASSERT_EQ(Requests().size(), 1u);
  EXPECT_NE(Requests()[0].body.find("\"client_init\":[{"), std::string::npos);
}

TEST_F(HalvardTest, QueueRefusesBeforeBothIdsAndTextsWithoutAnObject) {
  Halvard& client = Halvard::Instance();
  // SetUp calls Init but sets no ids, so this event is refused and not kept for later.
  EXPECT_FALSE(client.Queue("a", "{}"));
  EXPECT_EQ(LinesWith("[ERROR] userId and/or sessionId were not set, cannot post the event"), 1u);
  Ids("", "");
  EXPECT_TRUE(client.Queue("a", "{}"));
  EXPECT_FALSE(client.Queue("a", "no object"));
  // An opening brace is not enough: without a closing one the text is refused too.
  EXPECT_FALSE(client.Queue("a", "text {"));
  EXPECT_EQ(client.QueuedEvents().size(), 1u);
}

TEST_F(HalvardTest, FullQueueDropsTheOldestWithOneWarning) {
  Ids("u1", "s1");
  Halvard& client = Halvard::Instance();
  // Three events over the limit push out those numbered 0, 1 and 2, so the front is number 3. The
  // warning appears once, not once for each dropped event.
  for (int32_t i = 0; i < Halvard::kMinimumQueueLimit + 3; ++i) client.Queue("a", "{\"i\":" + std::to_string(i) + "}");
  const auto queued = client.QueuedEvents();
  ASSERT_EQ(queued.size(), static_cast<size_t>(Halvard::kMinimumQueueLimit));
  EXPECT_EQ(queued.front().json, "{\"i\":3}");
  EXPECT_EQ(LinesWith("[WARN ] The event queue is full"), 1u);
}

TEST_F(HalvardTest, StopSavesSixLinesPerEventAndStartRestoresThemAndEmptiesTheFile) {
  Ids("u1", "s1");
  Halvard& client = Halvard::Instance();
  client.Start();
  client.Queue("a", "{\"i\":1}");
  client.Queue("b", "{\"i\":2}");
  client.Queue("c", "{\"i\":3}");
  client.Stop();
  // Stop moves the events from memory to the file, so they are not held in both places.
  EXPECT_TRUE(client.QueuedEvents().empty());
  std::ifstream in(client.SavePath());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Three events of six lines each: userId, sessionId, type, json, timeCreated and end. Index 3 is
  // therefore the first event's json, and 17 the last event's end.
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[0], "userId u1");
  EXPECT_EQ(lines[3], "json {\"i\":1}");
  EXPECT_EQ(lines[4], "timeCreated " + std::to_string(kHalvardTestStart));
  EXPECT_EQ(lines[17], "end");

  client.Queue("d", "{\"i\":4}");  // queued while stopped: the restored ones follow it
  client.Start();
  const auto queued = client.QueuedEvents();
  ASSERT_EQ(queued.size(), 4u);
  EXPECT_EQ(queued[0].type, "d");
  EXPECT_EQ(queued[1].type, "a");
  // The creation time survives the round trip, so a restored event's age still counts from when it
  // was first queued.
  EXPECT_EQ(queued[3].timeCreated, kHalvardTestStart);
  EXPECT_TRUE(std::filesystem::exists(client.SavePath()));
  // Emptied once read: if the events stayed in the file, the following start would restore them a
  // second time.
  EXPECT_EQ(std::filesystem::file_size(client.SavePath()), 0u);

  client.Start();
  EXPECT_EQ(LinesWith("[WARN ] Halvard was already started, exiting"), 1u);
  // A repeated start leaves the queue alone and adds nothing to it.
  EXPECT_EQ(client.QueuedEvents().size(), 4u);
}

TEST_F(HalvardTest, RestoringSkipsIncompleteEventsAndReadsABadTimeAsZero) {
  Halvard& client = Halvard::Instance();
  {
    std::ofstream out(client.SavePath(), std::ios::binary);
    // The three line endings, CRLF, LF and a lone CR, must all be accepted. In turn the events
    // have an unreadable time, no json, an unclosed object, a negative time and no end line.
    out << "userId u1\r\nsessionId s1\r\ntype a\r\njson {\"i\":1}\r\ntimeCreated soon\r\nend\r\n"
        << "userId u1\nsessionId s1\ntype nojson\ntimeCreated 5\nend\n"
        << "userId u1\rsessionId s1\rtype open\rjson {\rtimeCreated 5\rend\r"
        << "unknown line\n"
        << "userId u1\nsessionId s1\ntype b\njson {\"i\":2}\ntimeCreated -7\nend\n"
        << "userId u1\nsessionId s1\ntype cut\njson {\"i\":3}\ntimeCreated 9\n";
  }
  client.Start();
  const auto queued = client.QueuedEvents();
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_EQ(queued[0].type, "a");
  EXPECT_EQ(queued[0].timeCreated, 0);
  EXPECT_EQ(queued[0].brace, 0);
  EXPECT_EQ(queued[1].type, "b");
  EXPECT_EQ(queued[1].timeCreated, -7);
  // The two counted are the one without json and the one with the unclosed object. The last event,
  // cut off before its end line, is not restored and is not in this count.
  EXPECT_EQ(LinesWith("[WARN ] 2 saved events were incomplete: dropped"), 1u);
  EXPECT_EQ(LinesWith("[INFO ] 2 events deserialized"), 1u);
}

// The saved file as the next run would restore it.
std::vector<std::string> SavedTypes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int32_t dropped = 0;
  std::vector<std::string> types;
  // Uses the client's own parser, so the result is what a start would accept. The count of
  // incomplete events is not passed on to the caller.
  for (const Halvard::Event& event : Halvard::ParseSaved(text, dropped)) types.push_back(event.type);
  return types;
}

TEST_F(HalvardTest, ShutdownSendsUntilAnUploadFailsAndSavesTheRestOnce) {
  Halvard& client = Halvard::Instance();
  Halvard::Settings settings;
  settings.domainSuffix = ".collector.test";
  // Shutdown sends within the call itself, so this sets how long it may go on. The clock is
  // manual, and a minute leaves ample room for two batches.
  settings.shutdownSendLimit = std::chrono::minutes(1);
  client.Init(kApiKey, kHmacKey, settings);
  Ids("u1", "s1");
  client.Start();
  // The names run from e100 to e144. With a fixed width, sorting by type keeps the queue order, so
  // the batches are e100 to e119 and e120 to e139.
  for (int i = 0; i < 45; ++i) client.Queue("e" + std::to_string(100 + i), "{\"i\":" + std::to_string(i) + "}");
  // The first batch is accepted and the second refused. Its 20 events go back in front of the 5
  // never tried, which makes the 25 saved.
  answers_ = {Status(200), Refused()};
  client.Shutdown();
  EXPECT_FALSE(client.IsStarted());
  EXPECT_EQ(BatchSizes(), (std::vector<size_t>{20, 20}));
  const std::vector<std::string> saved = SavedTypes(client.SavePath());
  ASSERT_EQ(saved.size(), 25u);
  EXPECT_EQ(saved.front(), "e120");  // the failed batch first, then what it went before
  EXPECT_EQ(saved.back(), "e144");
  EXPECT_TRUE(client.QueuedEvents().empty());
  // Nothing queued since: a second shutdown (quit, then teardown) neither sends nor writes.
  client.Shutdown();
  // Still two requests and one serialized line: the repeated call must not overwrite the saved
  // file with an empty queue.
  EXPECT_EQ(Requests().size(), 2u);
  EXPECT_EQ(LinesWith("[INFO ] 25 events serialized"), 1u);
}

TEST_F(HalvardTest, ShutdownAfterAStopKeepsTheSavedEventsAndThoseQueuedSince) {
  Halvard& client = Halvard::Instance();
  Ids("u1", "s1");
  client.Start();
  client.Queue("a", "{\"i\":1}");
  client.Queue("b", "{\"i\":2}");
  // Writes a and b to the file; c then exists only in memory.
  client.Stop();
  client.Queue("c", "{\"i\":3}");
  answers_ = {Refused()};
  client.Shutdown();
  EXPECT_EQ(Requests().size(), 1u);
  // The shutdown must merge rather than overwrite: the events already in the file come first, then
  // c, whose one upload was refused.
  EXPECT_EQ(SavedTypes(client.SavePath()), (std::vector<std::string>{"a", "b", "c"}));
}

// The player quits through the back button (a Stop, then the quit's shutdown)
// while a batch is uploading: its events are saved, not lost with the process.
TEST_F(HalvardTest, ABatchThatFailsAfterAStopIsSavedAtTheQuit) {
  Halvard& client = Halvard::Instance();
  Ids("u1", "s1");
  client.Start();
  client.Queue("a", "{\"i\":1}");
  client.Queue("b", "{\"i\":2}");
  bool stopped = false;
  client.SetTransport([&](const platform::HttpRequest&) {
    if (!stopped) {
      stopped = true;
      // Stop is called from inside an upload, while the batch is out of the queue, so this save
      // cannot include it. It also means the client must not hold, during an upload, a lock that
      // Stop needs.
      client.Stop();
    }
    return Refused();
  });
  scheduler_->Advance(5000);
  ASSERT_TRUE(stopped);
  ASSERT_EQ(client.QueuedEvents().size(), 2u) << "the failed batch is back in memory, after the save";
  // The transport still refuses, so the batch can only be kept by being saved now.
  client.Shutdown();
  EXPECT_EQ(SavedTypes(client.SavePath()), (std::vector<std::string>{"a", "b"}));
}

TEST_F(HalvardTest, ABatchStillUploadingWhenTheQuitComesIsSavedWithTheRest) {
  Halvard& client = Halvard::Instance();
  Ids("u1", "s1");
  client.Start();
  client.Queue("a", "{\"i\":1}");
  std::promise<void> uploading;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int32_t> calls{0};
  client.SetTransport([&uploading, released, &calls](const platform::HttpRequest&) {
    // Only the first upload waits. A later one made by the shutdown must return at once, because
    // this thread would otherwise wait for a release that it has to give itself, and setting the
    // promise twice would throw.
    if (calls++ == 0) {
      uploading.set_value();
      released.wait();
    }
    return Refused();
  });
  // The upload blocks its caller, so the timer needs a thread of its own while this one stops and
  // shuts down.
  std::thread timer([this] { scheduler_->Advance(5000); });
  // Waits until the batch has really left the queue; otherwise Stop could save it in the ordinary
  // way and the case would not arise.
  uploading.get_future().wait();
  client.Stop();
  // The upload ends while the shutdown runs, before it saves.
  std::atomic<bool> ended{false};
  const auto endUpload = [&] {
    // Runs its body once, whoever calls first: a second set_value or join would throw.
    if (ended.exchange(true)) return;
    // Release comes before join, since the timer thread cannot end while its upload is waiting.
    release.set_value();
    timer.join();
  };
  Logger::SetHandler([&endUpload](const std::string& line) {
    // This line is logged as the shutdown goes to read the saved file. Ending the upload here, and
    // joining its thread, puts the failed batch back before the save.
    if (line.rfind("[INFO ] Deserializing events from", 0) == 0) endUpload();
  });
  client.Shutdown();
  // Joins the thread even if that line was never logged: destroying a std::thread that is still
  // joinable ends the program.
  endUpload();
  EXPECT_EQ(SavedTypes(client.SavePath()), (std::vector<std::string>{"a"}));
}

TEST_F(HalvardTest, ASavedQueueThatCannotBeReadWholeIsKeptAside) {
  Halvard& client = Halvard::Instance();
  // The kept copy lies in the same directory as the queue file.
  const std::filesystem::path aside = std::filesystem::path(client.SavePath()).parent_path() / Halvard::kUnreadFileName;
  const std::string good = "userId u1\nsessionId s1\ntype a\njson {\"i\":1}\ntimeCreated 5\nend\n";

  // Damaged: the complete event is restored, the whole file is kept aside and the queue file emptied.
  const std::string damaged = good + "\x01\xfe\x7f garbage\nuserId u2\nsessionId";
  std::ofstream(client.SavePath(), std::ios::binary) << damaged;
  client.Start();
  ASSERT_EQ(client.QueuedEvents().size(), 1u);
  EXPECT_EQ(client.QueuedEvents()[0].type, "a");
  {
    std::ifstream in(aside, std::ios::binary);
    // The copy matches byte for byte, including the part that could not be parsed.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), damaged);
  }
  EXPECT_EQ(std::filesystem::file_size(client.SavePath()), 0u);
  // Writes the restored event back to the file, leaving memory empty for the next case.
  client.Stop();

  // Unreadable (not a file): moved aside as it is, and the next stop writes a queue file anew.
  std::filesystem::remove(client.SavePath());
  // A directory at the queue's path cannot be read as a file, which gives a read error rather than
  // damaged text.
  std::filesystem::create_directories(client.SavePath());
  std::ofstream(std::filesystem::path(client.SavePath()) / "inside") << good;
  Ids("u1", "s1");
  client.Queue("b", "{\"i\":2}");
  client.Start();
  ASSERT_EQ(client.QueuedEvents().size(), 1u);
  // The file kept aside by the first case was still there, so the move has to replace it.
  EXPECT_TRUE(std::filesystem::exists(aside / "inside"));
  EXPECT_EQ(LinesWith("[ERROR] Error deserializing events: "), 1u);
  client.Stop();
  // The path is free again after the move, so Stop can write an ordinary file there.
  EXPECT_EQ(SavedTypes(client.SavePath()), (std::vector<std::string>{"b"}));

  // A sound file leaves nothing aside.
  std::filesystem::remove_all(aside);
  client.Start();
  EXPECT_FALSE(std::filesystem::exists(aside));
}

TEST_F(HalvardTest, StartBeforeInitStaysStopped) {
  // Undoes the Init made in SetUp.
  Halvard::Instance().Reset();
  Halvard::Instance().Start();
  EXPECT_FALSE(Halvard::Instance().IsStarted());
  EXPECT_EQ(LinesWith("[ERROR] Halvard not initialized, cannot start"), 1u);
}

TEST_F(HalvardTest, AnalyticsEventsFromTheDispatcherAreQueued) {
  using Quillon::Core::Json;
  Ids("u1", "s1");
  auto& dispatcher = Quillon::Core::EventDispatcher<>::GlobalInstance();
  Json::Dictionary payload;
  payload.Set("step", "loaded");
  Json::Dictionary map;
  map.Set("event_name", "video_ad_funnel");
  map.Set("payload", payload);
  // The payload dictionary must reach the queue as JSON text under the given event name.
  dispatcher.Publish("analytics_event", Quillon::Core::ParameterArray{std::any(map)});
  // A parameter that is not a dictionary is logged and ignored; it must not throw out of Publish.
  dispatcher.Publish("analytics_event", Quillon::Core::ParameterArray{std::any(7)});
  Json::Dictionary unnamed;
  unnamed.Set("payload", payload);
  dispatcher.Publish("analytics_event", Quillon::Core::ParameterArray{std::any(unnamed)});
  // Read straight after publishing, so the client has to handle the event within Publish. Only the
  // first of the three is queued.
  const auto queued = Halvard::Instance().QueuedEvents();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].type, "video_ad_funnel");
  EXPECT_EQ(queued[0].json, "{\"step\":\"loaded\"}");
  EXPECT_EQ(LinesWith("[ERROR] The analytics payload is null!"), 1u);
  EXPECT_EQ(LinesWith("[ERROR] The event type is null or empty!"), 1u);
}

TEST(HalvardHashTest, SplitsAtTheFirstSpaceAndHashesTheKeywordWithFnv1a) {
  std::string content;
  // Only the text before the first space is hashed; later spaces stay in the content, so a type
  // may itself contain them.
  EXPECT_EQ(Halvard::Hash("type shop visit", content), 0x5127f14du);  // FNV-1a of "type"
  EXPECT_EQ(content, "shop visit");
  // The space is not part of the keyword, so a line with a trailing space is still recognised.
  EXPECT_EQ(Halvard::Hash("end", content), Halvard::Hash("end ", content));
  EXPECT_EQ(content, "");
}

}  // namespace
