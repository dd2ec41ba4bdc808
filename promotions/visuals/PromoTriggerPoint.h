#pragma once
// Fires a promotion on a random number of visits to one page, with a chance:
// once the visits reach the drawn count, each further visit draws whether it
// fires; a firing starts a new round with a new count.

#include <cstdint>
#include <string>

class PromoTriggerPoint {
 public:
  PromoTriggerPoint(std::string promoId, std::string pageName, int32_t counterRandomMin, int32_t counterRandomMax,
                    int32_t probability);

  const std::string& GetPromoId() const { return promoId; }
  void SetEnabled(bool value) { enabled = value; }
  // A new count for this round; the visits so far are kept.
  void Reset();
  bool OnTrigger(const std::string& page);

  int32_t Counter() const { return counter; }

 private:
  std::string promoId;
  std::string pageName;
  int32_t counter = 0;
  int32_t counterRandomMin = 0;
  int32_t counterRandomMax = 0;
  int32_t counterRandom = 0;
  int32_t probability = 0;
  bool enabled = true;
};
