/*
 * Checks both time text forms of GameManager against exact strings, trailing spaces included. The
 * fixture writes a small English text file, creates a LocalizationManager and waits until its
 * texts are there; only then do the table-driven tests call the static formatters. The short
 * templates differ for the normal and single-character keys, so an expected string also shows
 * which key was used.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "controller/GameManager.h"
#include "core/TaskExecutorScript.h"
#include "persistence/LocalizationManager.h"
#include "testing/EngineFixture.h"

namespace {

class LimitedTimeStringTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<TaskExecutorScript>("TaskExecutorScript");
    // The locale answered here matches the name of en_text.json, and both are in place before the
    // manager is created.
    LocalizationManager::hooks().deviceLocale = [] { return std::string("en"); };
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the manager can read it.
    std::ofstream(std::filesystem::path(persistentPath()) / "en_text.json", std::ios::binary) << R"({
      "time_week_text": "$w", "time_day_text": "$d", "time_hour_text": "$h", "time_minute_text": "$min",
      "time_minute_single_text": "$m", "time_second_text": "$sec", "time_second_single_text": "$s"})";
    auto* manager = CreateWith<LocalizationManager>("LocalizationManager");
    // The language file is parsed on a thread of its own; bounded wait.
    for (int i = 0; i < 3000 && manager->TextCount() == 0; ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal failure in SetUp keeps the test body from running, so no case is compared without
    // loaded texts.
    ASSERT_GT(manager->TextCount(), 0u);
  }
};

platform::TimeSpan Span(int32_t days, int32_t hours, int32_t minutes, int32_t seconds) {
  return platform::TimeSpan(days, hours, minutes, seconds);
}

TEST_F(LimitedTimeStringTest, WritesTheLargestUnitsFirstUpToTheLimit) {
  // The fields follow the parameter order of GetLimitedTimeString; text is the exact result.
  struct Case {
    platform::TimeSpan span;
    int32_t limit;
    bool weeks, clock, shortMinute, shortSecond;
    const char* text;
  };
  // Rows with the same span and different limits or switches show what one argument changes: nine
  // days, three hours and four minutes give "1w 2d 3h ", "1w " or "9d 3h 04min ".
  const Case cases[] = {
      {Span(0, 0, 1, 30), 2, false, false, false, false, "01min 30sec"},
      {Span(1, 0, 5, 0), 2, false, false, false, false, "1d 05min "},
      {Span(1, 0, 0, 0), 2, false, false, false, false, "1d "},  // no seconds while a day is left
      {Span(3, 4, 0, 0), 1, false, false, false, false, "3d "},
      {Span(0, 2, 0, 30), 3, false, false, false, false, "2h 00min 30sec"},
      {Span(0, 0, 0, 45), 2, false, false, true, true, "45s"},
      {Span(0, 0, 7, 5), 2, false, false, true, true, "07m 05s"},
      {Span(9, 3, 4, 0), 3, true, false, false, false, "1w 2d 3h "},
      {Span(9, 3, 4, 0), 1, true, false, false, false, "1w "},
      {Span(9, 3, 4, 0), 3, false, false, false, false, "9d 3h 04min "},
      {Span(0, 1, 5, 9), 2, false, true, false, false, "01:05"},
      {Span(0, 1, 5, 9), 3, false, true, false, false, "01:05.09"},
      {Span(0, 0, 5, 9), 2, false, true, false, false, "05.09"},
      {Span(0, 0, 0, 9), 2, false, true, false, false, "09"},
      {Span(2, 1, 0, 0), 2, false, true, false, false, "2d 1h "},  // a day or more is never a clock
  };
  for (const auto& c : cases) {
    // The expected text is printed on failure to tell the rows apart, and the loop goes on to the
    // next one.
    EXPECT_EQ(GameManager::GetLimitedTimeString(c.span, c.limit, c.weeks, c.clock, c.shortMinute, c.shortSecond), c.text)
        << c.text;
  }
}

TEST_F(LimitedTimeStringTest, TheFullFormDropsMinutesForWeeksAndSecondsForDays) {
  const std::pair<platform::TimeSpan, const char*> cases[] = {
      {platform::TimeSpan(8, 3, 4, 0), "1w 1d 3h "},
      {platform::TimeSpan(7, 0, 0, 0), "1w 0d 0h "},
      {platform::TimeSpan(1, 0, 5, 7), "1d 0h 05min "},
      {platform::TimeSpan(0, 2, 0, 30), "2h 00min 30sec"},
      {platform::TimeSpan(0, 0, 0, 45), "45sec"},
      {platform::TimeSpan(0, 0, 0, 0), "00sec"},
  };
  for (const auto& [span, text] : cases) {
    EXPECT_EQ(GameManager::GetTimeString(span, true), text);
    // The flag must not change the text, so both values share one expectation.
    EXPECT_EQ(GameManager::GetTimeString(span, false), text);
  }
}


}  // namespace
