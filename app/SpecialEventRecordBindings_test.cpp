// The "cup_event_progress" payloads built from a run's record.

#include "app/SpecialEventRecordBindings.h"

#include <string>

#include <gtest/gtest.h>

#include "events/record/CupEventData.h"

namespace {

using freekick::app::CupEventProgressOf;

// Drives the records directly, with no client or server running, and passes the player level in as
// 7.
TEST(CupEventProgressTest, EachActionCarriesItsOwnFields) {
  CupEventData free;
  free.OnCupEventStart_Free();
  free.SetCoreData("summer_cup", 2);
  CupEventData bought;
  bought.OnCupEventStart_VirtualPurchase(42);
  bought.SetCoreData("summer_cup", 3);
  // No entry is recorded here: "match" and "end" payloads don't depend on how the event was
  // entered.
  CupEventData played;
  played.SetCoreData("summer_cup", 3);
  played.SetupMatchData("m-9");
  played.OnCupEventMatchFinished(false);

  struct Case {
    const char* action;
    const CupEventData* record;
    // A fragment without outer braces, its keys in alphabetical order. It is compared whole, so an
    // extra field fails the case just as a missing one does, such as a ref_event_id on a free
    // start.
    std::string serialized;
  };
  const Case cases[] = {
      {"start", &free,
       R"("action":"start","attempt_count":2,"cup_event_id":"summer_cup","player_level":7,"type":"free")"},
      {"start", &bought,
       R"("action":"start","attempt_count":3,"cup_event_id":"summer_cup","player_level":7,"ref_event_id":"42","type":"entry_fee")"},
      // A lost match names no cup.
      {"match", &played,
       R"("action":"match","attempt_count":3,"cup_event_id":"summer_cup","current_stage":0,"player_level":7,"ref_event_id":"m-9","result":"lost","type":"shooting_race")"},
      {"end", &played,
       R"("action":"end","attempt_count":3,"cup_event_id":"summer_cup","current_stage":0,"player_level":7,"result":"lost")"},
  };
  for (const Case& c : cases) {
    // Names the action when a case fails; both "start" cases share a trace, and their type tells
    // them apart.
    SCOPED_TRACE(c.action);
    const auto payload = CupEventProgressOf(c.action, *c.record, 7);
    EXPECT_EQ(payload.Serialize(), c.serialized);
    EXPECT_TRUE(payload.Validate());
  }
}

}  // namespace
