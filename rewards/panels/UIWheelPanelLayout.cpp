// The wheel's arrangement of prizes over its sectors: higher categories
// first, on the top half where the budget allows, bags and cash kept off
// neighbours of their own kind, then the alternating colours.

#include <algorithm>
#include <string>

#include "config/ConfigurationManager.h"
#include "engine/Debug.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "rewards/panels/UIWheelPanel.h"
#include "rewards/wheel/UISpinAndWinWheel.h"

namespace {

using Prize = UIWheelPanel::Prize;

// A random integer in [a, b], both included.
int32_t Between(int32_t a, int32_t b) { return b < a ? a : engine::Random::Range(a, b + 1); }

// The importantPrize flag and the bag reward are left out of the comparison, so rows alike in
// these three fields count as equal.
bool SamePrize(const Prize& x, const Prize& y) { return x.type == y.type && x.amount == y.amount && x.cat == y.cat; }

// Matches only at the start of the string: bag_common and bag_vip share the family bag, while
// coins gets nullptr and so never conflicts with a neighbour.
const char* FamilyOf(const std::string& type) {
  if (type.rfind("bag", 0) == 0) return "bag";
  if (type.rfind("cash", 0) == 0) return "cash";
  return nullptr;
}

// The sectors of the top half first: sector 0 is under the pointer at rest.
const std::vector<int32_t> kFreePositions = {8, 9, 0, 1, 2, 3, 4, 5, 6, 7};

}  // namespace

// Returns true when no free position suits the prize, false when s is usable. On entry s must be
// freePositions[j]; on a conflict both move on together, wrapping round the whole list, so a prize
// drawn for the top half can end up below it. An empty list or wheel also returns true.
bool UIWheelPanel::CheckNeighbour(const std::string& type, const std::vector<int32_t>& freePositions,
                                  const std::vector<Prize>& result, int32_t& j, int32_t& s) {
  const char* family = FamilyOf(type);
  const int32_t n = static_cast<int32_t>(result.size());
  const int32_t tries = static_cast<int32_t>(freePositions.size()) + 1;
  if (freePositions.empty() || n == 0) return true;
  for (int32_t t = 0; t < tries; ++t) {
    // Adding n keeps the index from going negative: with ten sectors, sector 0 looks at 9 and 1. A
    // sector not yet filled has an empty type, which matches no family.
    const std::string& before = result[static_cast<size_t>((s + n - 1) % n)].type;
    const std::string& after = result[static_cast<size_t>((s + 1) % n)].type;
    const bool conflict = family != nullptr && (before.rfind(family, 0) == 0 || after.rfind(family, 0) == 0);
    if (!conflict) return false;
    j = (j + 1) % static_cast<int32_t>(freePositions.size());
    s = freePositions[static_cast<size_t>(j)];
  }
  return true;
}

// Draws a random prize of the category and removes it from byCat before looking for a place, so
// the prize is used up even when a neighbour conflict makes the call return false. With no prize
// or no free position it returns false and changes nothing.
bool UIWheelPanel::AssignPrizeItem(int32_t cat, bool firstSection, std::map<int32_t, std::vector<Prize>>& byCat,
                                   std::vector<int32_t>& freePositions, std::vector<Prize>& result,
                                   int32_t itemsSetupped, bool neighbourRule) {
  auto list = byCat.find(cat);
  if (list == byCat.end() || list->second.empty() || freePositions.empty()) return false;
  const int32_t pick = Between(0, static_cast<int32_t>(list->second.size()) - 1);
  const Prize prize = list->second[static_cast<size_t>(pick)];
  list->second.erase(list->second.begin() + pick);
  // For the first section the bound shrinks with each prize placed, as the free sectors of the top
  // half lead the list: with two placed, 4 - 2 allows indices 0 to 2, the three still free.
  int32_t highest = static_cast<int32_t>(freePositions.size()) - 1;
  // A first-section budget above the top half would point before the list: held at 0.
  if (firstSection) highest = std::max(0, std::min(4 - itemsSetupped, highest));
  int32_t j = Between(0, highest);
  int32_t s = freePositions[static_cast<size_t>(j)];
  if (neighbourRule && CheckNeighbour(prize.type, freePositions, result, j, s)) return false;
  result[static_cast<size_t>(s)] = prize;
  // Erasing in place keeps the order, which the first-section bound relies on to find the top half
  // at the front.
  freePositions.erase(freePositions.begin() + j);
  return true;
}

// Fills the wheel in three stages: quantities drawn per category from the highest down, then the
// pool of categories whose quantity is -1, then a fill from category 0 up. Sectors that no prize
// reaches keep a default Prize with an empty type. The drawn quantity is written back into rules,
// where the fill reads it.
std::vector<Prize> UIWheelPanel::RandomizePrizeList(const std::vector<Prize>& rows, Rules& rules, int32_t maxCat,
                                                    int32_t firstSectionMin, int32_t firstSectionMax,
                                                    int32_t totItems) {
  std::vector<Prize> result(static_cast<size_t>(std::max(totItems, 0)));
  std::vector<int32_t> free;
  // With 12 sectors the list becomes 8, 9, 0 to 7, 10, 11; with 8 it is 0 to 7.
  for (int32_t p : kFreePositions)
    if (p < totItems) free.push_back(p);
  for (int32_t p = static_cast<int32_t>(kFreePositions.size()); p < totItems; ++p) free.push_back(p);
  std::map<int32_t, std::vector<Prize>> byCat;
  for (const Prize& row : rows) {
    Prize copy = row;
    // Compared with maxCat and not topCat: when no rule reaches maxCat, no prize on the wheel is
    // marked.
    copy.importantPrize = copy.cat == maxCat;
    byCat[copy.cat].push_back(copy);
  }
  std::vector<Prize> pool;
  int32_t itemsSetupped = 0;
  int32_t firstSectionLeft = Between(firstSectionMin, firstSectionMax);

  // The highest category comes from the downloaded configuration: categories
  // above the last rule have nothing to place, so they are not walked one by one.
  const int32_t lastRule = rules.empty() ? -1 : rules.rbegin()->first;
  const int32_t topCat = std::min(maxCat, lastRule);
  if (maxCat > lastRule)
    engine::Debug::LogWarning("[UIWheelPanel] no quantity rule for wheel categories above " + std::to_string(lastRule) +
                              " (highest " + std::to_string(maxCat) + "); none placed");
  for (int32_t cat = topCat; cat >= 0; --cat) {
    auto rule = rules.find(cat);
    if (rule == rules.end()) {
      engine::Debug::LogWarning("[UIWheelPanel] no quantity rule for wheel category " + std::to_string(cat) +
                                "; none placed");
      continue;
    }
    SpinAndWinData::SpinPrizeProbability& r = rule->second;
    // A chance of 60 picks option1 for draws 0 to 59; 100 always picks it and 0 never does.
    const int32_t n = Between(0, 99) < r.option1Chance ? r.option1 : r.option2;
    r.quantity = n;
    if (n >= 1) {
      // Each try takes one prize of the category, placed or not: no more tries than prizes.
      auto list = byCat.find(cat);
      const int32_t tries = list == byCat.end() ? 0 : static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(n), list->second.size()));
      for (int32_t k = 0; k < tries; ++k) {
        if (AssignPrizeItem(cat, cat > 0 && firstSectionLeft > 0, byCat, free, result, itemsSetupped, true)) {
          --firstSectionLeft;
          ++itemsSetupped;
        }
      }
    } else if (n == -1) {
      auto list = byCat.find(cat);
      if (list == byCat.end() || list->second.empty()) {
        engine::Debug::LogWarning("[UIWheelPanel] wheel category " + std::to_string(cat) +
                                  " goes to the pool but has no rows");
        continue;
      }
      pool.insert(pool.end(), list->second.begin(), list->second.end());
    }
  }
  // A Fisher-Yates shuffle. Its draws are part of the random sequence, so the arrangement a seed
  // gives depends on them.
  for (size_t i = pool.size(); i > 1; --i) std::swap(pool[i - 1], pool[static_cast<size_t>(Between(0, static_cast<int32_t>(i) - 1))]);

  while (itemsSetupped < totItems && !pool.empty() && !free.empty()) {
    const int32_t pick = Between(0, static_cast<int32_t>(pool.size()) - 1);
    const Prize e = pool[static_cast<size_t>(pick)];
    pool.erase(pool.begin() + pick);
    int32_t j = Between(0, static_cast<int32_t>(free.size()) - 1);
    int32_t s = free[static_cast<size_t>(j)];
    // A prize refused here leaves the pool but stays in byCat, so the fill below can still place
    // it.
    if (CheckNeighbour(e.type, free, result, j, s)) continue;
    result[static_cast<size_t>(s)] = e;
    free.erase(free.begin() + j);
    auto& list = byCat[e.cat];
    // The pool held copies; without this the fill could place the same prize a second time.
    auto same = std::find_if(list.begin(), list.end(), [&](const Prize& p) { return SamePrize(p, e); });
    if (same != list.end()) list.erase(same);
    ++itemsSetupped;
  }

  // The second pass drops the neighbour rule for prizes still left when the first one stops.
  for (bool neighbourRule : {true, false}) {
    while (itemsSetupped < totItems) {
      int32_t placedFrom = -1;
      for (int32_t cat = 0; cat <= topCat; ++cat) {
        auto rule = rules.find(cat);
        if (rule == rules.end() || rule->second.quantity == 0) continue;
        if (AssignPrizeItem(cat, false, byCat, free, result, itemsSetupped, neighbourRule)) {
          ++itemsSetupped;
          placedFrom = cat;
          break;
        }
      }
      // A pass ends when a round places nothing, or right after a prize of the highest category,
      // so each pass adds at most one of those.
      if (placedFrom < 0 || placedFrom == maxCat) break;
    }
  }
  return result;
}

void UIWheelPanel::SetupWheelItemsConfiguration(bool free) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (config == nullptr) return;
  spinPrizesList = free ? config->GetSpinPrizesFree() : config->GetSpinPrizes();
  // A local copy, since RandomizePrizeList writes the drawn quantities into it.
  Rules rules = free ? config->GetSpinPrizeProbabilitiesFree() : config->GetSpinPrizeProbabilities();
  const int32_t maxCat = free ? config->SpinPrizeFreeMaxCat() : config->SpinPrizeMaxCat();
  const int32_t lo = free ? config->WheelItemOnFirstSectionFreeRandomMin() : config->WheelItemOnFirstSectionRandomMin();
  const int32_t hi = free ? config->WheelItemOnFirstSectionFreeRandomMax() : config->WheelItemOnFirstSectionRandomMax();
  spinPrizesOnWheel = RandomizePrizeList(spinPrizesList, rules, maxCat, lo, hi, totItems);
  const engine::Color32 base[2] = {free ? engine::Color32{17, 23, 18, 178} : engine::Color32{182, 0, 0, 178},
                                   free ? engine::Color32{40, 124, 74, 178} : engine::Color32{105, 0, 0, 178}};
  const engine::Color32 glow = free ? engine::Color32{6, 212, 58, 255} : engine::Color32{255, 0, 0, 255};
  const int32_t r = Between(0, 4);
  if (!spinAndWinWheel) return;
  for (int32_t i = 0; i < totItems; ++i) {
    // r decides which colour comes first: with ten sectors and r = 3, sectors 0 and 6 get base[1]
    // and sector 7 gets base[0], so the colours alternate all the way round.
    spinAndWinWheel->SetupWheelItemBgColor(i, base[((r + i) % totItems) % 2]);
    spinAndWinWheel->SetupWheelItemGlowColor(i, glow);
    spinAndWinWheel->SetupWheelItem(i, spinPrizesOnWheel[static_cast<size_t>(i)]);
  }
}
