/*
 * Compares a visit counter with a randomly drawn threshold. The constructor draws the first
 * threshold, and a firing zeroes the counter before Reset draws the next.
 */
#include "promotions/visuals/PromoTriggerPoint.h"

#include <utility>

#include "engine/math/Random.h"

namespace {

// Both ends included.
int32_t Draw(int32_t from, int32_t to) { return engine::Random::Range(from, to + 1); }

}  // namespace

PromoTriggerPoint::PromoTriggerPoint(std::string promoId_, std::string pageName_, int32_t counterRandomMin_,
                                     int32_t counterRandomMax_, int32_t probability_)
    : promoId(std::move(promoId_)),
      pageName(std::move(pageName_)),
      counterRandomMin(counterRandomMin_),
      counterRandomMax(counterRandomMax_),
      probability(probability_) {
  Reset();
}

void PromoTriggerPoint::Reset() { counterRandom = Draw(counterRandomMin, counterRandomMax); }

bool PromoTriggerPoint::OnTrigger(const std::string& page) {
  if (!enabled || page != pageName) return false;
  ++counter;
  if (counter < counterRandom) return false;
  // Draws one of 101 values, so a chance of 50 wins for 0 to 49. A lost draw keeps the counter,
  // and the next visit draws again.
  if (Draw(0, 100) >= probability) return false;
  counter = 0;
  Reset();
  return true;
}
