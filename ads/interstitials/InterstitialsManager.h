#pragma once
// Decides at named points of the game whether to show an interstitial: the
// point is consulted only while interstitials are enabled, presentable and
// not locked, and a provider shows the advert. Other features may lock the
// interstitials; each lock needs its own unlock. Nothing in the game uses it
// yet: a concrete manager says when interstitials are enabled and
// presentable and registers its trigger points.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/interstitials/InterstitialsImplementation.h"
#include "ads/interstitials/TriggerPoint.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace Vel_Interstitials {

class InterstitialsManager : public engine::MonoBehaviour {
 public:
  static InterstitialsManager* instance() { return instance_.get(); }

  virtual bool InterstitialCanBePresented() const = 0;
  virtual bool AreInterstitialsEnabled() const = 0;
  virtual void OnInterstitialDismissed() = 0;

  bool InterstitialIsReady() const { return implementation != nullptr && implementation->InterstitialIsReady(); }
  void TriggerInterstitial(const std::string& triggerPoint);
  TriggerPoints::TriggerPoint* GetInterstitialTrigger(const std::string& name) const;
  // Adds the point or replaces the one of that name.
  void AddTriggerPoint(const std::string& triggerPointName, std::shared_ptr<TriggerPoints::TriggerPoint> triggerPoint);
  void ResetTriggerPoints();
  bool InterstitialsAreLocked() const { return isLocked_; }
  void LockInterstitials();
  void UnlockInterstitials();
  int32_t lockCounter() const { return lockCounter_; }
  void Log(const std::string& /*logStr*/) const {}

  Implementations::InterstitialsImplementation* implementation = nullptr;

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<InterstitialsManager> instance_;
  // In the order the points were first added.
  std::optional<std::vector<std::pair<std::string, std::shared_ptr<TriggerPoints::TriggerPoint>>>> interstitialTriggers_;
  int32_t lockCounter_ = 0;
  bool isLocked_ = false;
};

}  // namespace Vel_Interstitials
