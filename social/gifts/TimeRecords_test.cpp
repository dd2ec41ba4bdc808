/*
 * Checks the tables of times against the device store, both through the class and by reading and
 * writing the stored text directly. The tests cover what reaches the store and when, how times are
 * rounded, and which stored text is skipped on loading. A second table with the same identifier
 * stands for a later start of the game.
 */
#include "social/gifts/TimeRecords.h"

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "testing/EngineFixture.h"

namespace time_records_test {

using platform::DateTime;
using platform::DateTimeKind;

class TimeRecordsTest : public EngineFixture {};

TEST_F(TimeRecordsTest, ANeverSavedTableIsEmptyAndAnEmptySaveDeletesTheKey) {
  TimeRecords records("gifts_cooldowns");
  EXPECT_FALSE(records.HasRecordForKey("u1"));
  EXPECT_EQ(records.GetRecordForKey("u1"), 0);

  // Written after the table was loaded, so the table in memory is still empty and saving it has to
  // remove this text.
  engine::PlayerPrefs::SetString("time_records_gifts_cooldowns", "{\"u1\":5}");
  records.PersistRecords();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("time_records_gifts_cooldowns"));
}

TEST_F(TimeRecordsTest, RecordsComeBackAsWholeSecondsUnderTheirOwnKey) {
  TimeRecords records("gift_requests_cooldowns");
  // The repeated "u1" gives one record. The map keeps its keys sorted, so the saved text can be
  // compared as a whole.
  records.UpdateRecords({"u1", "u2", "u1"}, int64_t{1700000000});
  records.PersistRecords();
  EXPECT_EQ(engine::PlayerPrefs::GetString("time_records_gift_requests_cooldowns"), "{\"u1\":1700000000,\"u2\":1700000000}");

  // A delete that is not saved leaves the device's copy as it was.
  records.DeleteRecord("u2");
  TimeRecords again("gift_requests_cooldowns");
  EXPECT_EQ(again.GetRecordForKey("u2"), 1700000000);
  EXPECT_EQ(again.Records().size(), 2u);
}

TEST_F(TimeRecordsTest, AClearForgetsMemoryTooSoTheNextSaveKeepsNothingOfTheLastUser) {
  TimeRecords records("gifts_cooldowns");
  records.UpdateRecord("u-last-user", int64_t{42});
  records.PersistRecords();
  records.Clear();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("time_records_gifts_cooldowns"));
  EXPECT_FALSE(records.HasRecordForKey("u-last-user"));

  // Saving writes the whole map, so a record left in memory by Clear would come back with this
  // save.
  records.UpdateRecord("u-new-user", int64_t{7});
  records.PersistRecords();
  TimeRecords reloaded("gifts_cooldowns");
  EXPECT_FALSE(reloaded.HasRecordForKey("u-last-user"));
  EXPECT_EQ(reloaded.GetRecordForKey("u-new-user"), 7);
}

TEST_F(TimeRecordsTest, HalfSecondsRoundToTheEvenNeighbour) {
  TimeRecords records("facebook_first_login");
  // 1.5 goes up to 2 and 2.5 goes down to 2; rounding halves up would make the second 3. The kinds
  // differ, yet no time zone shift is applied.
  records.UpdateRecord("a", DateTime(1970, 1, 1, 0, 0, 1, 500, DateTimeKind::Local));
  records.UpdateRecord("b", DateTime(1970, 1, 1, 0, 0, 2, 500, DateTimeKind::Utc));
  EXPECT_EQ(records.GetRecordForKey("a"), 2);
  EXPECT_EQ(records.GetRecordForKey("b"), 2);
}

TEST_F(TimeRecordsTest, StoredTextThatIsNoTableOrNoWholeNumberIsSkipped) {
  struct Case {
    const char* stored;
    std::map<std::string, int64_t> loaded;
  };
  const Case cases[] = {
      {"", {}},
      {"not json", {}},
      {"[1,2]", {}},
      {"{\"a\":1,\"b\":\"2\",\"c\":2.5,\"d\":null,\"e\":-3}", {{"a", 1}, {"e", -3}}},
      {"{\"a\":1,\"a\":9}", {{"a", 9}}},
      {"{\"big\":18446744073709551615}", {}},
  };
  // Of two equal keys the last wins, so "a" loads as 9. The big number fits only an unsigned
  // 64-bit integer and is left out.
  for (const Case& c : cases) {
    EXPECT_EQ(TimeRecordsPersistence::BuildTimeRecordsFromJson(c.stored), c.loaded) << c.stored;
  }
}

}  // namespace time_records_test
