#pragma once
// A named point of the game at which an interstitial may be shown.

namespace Vel_Interstitials::TriggerPoints {

class TriggerPoint {
 public:
  virtual ~TriggerPoint() = default;
  virtual void Reset() = 0;
  // True: show an interstitial now.
  virtual bool OnTrigger() = 0;
};

}  // namespace Vel_Interstitials::TriggerPoints
