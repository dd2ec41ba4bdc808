#pragma once
// A view's hold on one event's art while it is shown. What is in memory comes
// back at once; what is not is asked for and handed to the view when it
// arrives, so a page opened before its art takes the art then rather than at
// its next opening. Letting go (or holding another event) releases the record.

#include <cstdint>
#include <functional>
#include <memory>

#include "events/art/RAMData.h"

class SpecialEventArtHold : public ISpecialEventStateListener {
 public:
  using EventArtArrived = std::function<void(std::shared_ptr<SpecialEventDataSO>)>;
  using CupArtArrived = std::function<void(std::shared_ptr<SpecialEventCupSO>)>;

  SpecialEventArtHold() = default;
  SpecialEventArtHold(const SpecialEventArtHold&) = delete;
  SpecialEventArtHold& operator=(const SpecialEventArtHold&) = delete;
  // Views let go in their destroy hook, while the engine still runs; a hold
  // still held here reaches the manager now.
  ~SpecialEventArtHold() override {
    if (eventId_ >= 0 || cupEventId_ >= 0) Release();
  }

  // The event's art now, or null while it loads; `arrived` is told once it comes.
  std::shared_ptr<SpecialEventDataSO> Hold(int32_t eventId, EventArtArrived arrived);
  // The same for the cup type of the event.
  std::shared_ptr<SpecialEventCupSO> HoldCup(int32_t eventId, CupArtArrived arrived);
  void Release();

  void OnEventRamDataLoaded(int32_t eventId, std::shared_ptr<SpecialEventDataSO> dataAsset) override;
  void OnCupRamDataLoaded(std::shared_ptr<SpecialEventCupSO> dataAsset) override;

 private:
  int32_t eventId_ = -1, cupEventId_ = -1;
  EventArtArrived eventArrived_;
  CupArtArrived cupArrived_;
};
