/*
 * Holds the one shared BuilderFacts, created on first use.
 */
#include "analytics/builders/BuilderFacts.h"

namespace Services::Analytics::Events {

BuilderFacts& builderFacts() {
  static BuilderFacts facts;
  return facts;
}

}  // namespace Services::Analytics::Events
