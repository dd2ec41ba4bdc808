#pragma once
// A snapshot of a player's progress in a special event: the stage, the lives
// and how often each prize stage's prize was collected on both tracks.

#include <cstdint>
#include <vector>

class ActiveEventProgress {
 public:
  ActiveEventProgress() = default;
  ActiveEventProgress(int32_t stageId, uint32_t lifes, std::vector<int32_t> counters, std::vector<int32_t> vipCounters)
      : currentStageId(stageId),
        lifesRemaining(lifes),
        rewardCollectedCounters(std::move(counters)),
        vipRewardCollectedCounters(std::move(vipCounters)) {}

  void SetData(int32_t stageId, uint32_t lifes, std::vector<int32_t> counters, std::vector<int32_t> vipCounters) {
    currentStageId = stageId;
    lifesRemaining = lifes;
    rewardCollectedCounters = std::move(counters);
    vipRewardCollectedCounters = std::move(vipCounters);
  }

  // Every entry of the other's lists must match this one's at the same index.
  bool Equals(const ActiveEventProgress* other) const {
    if (other == nullptr) return false;
    return Is(other->currentStageId, other->lifesRemaining, other->rewardCollectedCounters,
              other->vipRewardCollectedCounters);
  }
  bool Is(int32_t stageId, uint32_t lifes, const std::vector<int32_t>& counters,
          const std::vector<int32_t>& vipCounters) const {
    return currentStageId == stageId && lifesRemaining == lifes && Covers(rewardCollectedCounters, counters) &&
           Covers(vipRewardCollectedCounters, vipCounters);
  }

  int32_t currentStageId = 0;
  // Lives are a count: never negative, however large the server's number.
  uint32_t lifesRemaining = 0;
  std::vector<int32_t> rewardCollectedCounters;
  std::vector<int32_t> vipRewardCollectedCounters;

 private:
  static bool Covers(const std::vector<int32_t>& mine, const std::vector<int32_t>& theirs) {
    if (theirs.size() > mine.size()) return false;
    for (size_t i = 0; i < theirs.size(); ++i) {
      if (mine[i] != theirs[i]) return false;
    }
    return true;
  }
};
