/*
 * Holds the single shared set of answers, created on first use.
 */
#include "analytics/records/RecordFacts.h"

namespace ReroraAnalytics::EventsData {

RecordFacts& facts() {
  static RecordFacts f;
  return f;
}

}  // namespace ReroraAnalytics::EventsData
