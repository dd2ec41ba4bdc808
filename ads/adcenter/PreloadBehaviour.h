#pragma once
// Keeps placements loaded at the game's three moments: when initialisation
// completes, while another advert shows and after an advert was shown.

#include <memory>
#include <string>

#include "ads/adcenter/Ad.h"
#include "ads/adcenter/AdCenterConfiguration.h"
#include "engine/Ref.h"

namespace Adcenter {

class AdCenterManager;

class PreloadBehaviour {
 public:
  explicit PreloadBehaviour(AdCenterManager* manager) : adCenterManager(manager) {}
  virtual ~PreloadBehaviour() = default;
  virtual void DoPreloads() = 0;

 protected:
  // Loads the placement unless it is missing, loading, showing or ready, or the game refuses.
  void PreloadPlacement(const std::shared_ptr<Placement>& placement);
  engine::Ref<AdCenterManager> adCenterManager;
};

class PreloadBehaviourAggressive : public PreloadBehaviour {
 public:
  PreloadBehaviourAggressive(std::shared_ptr<AdsContainer> container, AdCenterManager* manager)
      : PreloadBehaviour(manager), adsContainer(std::move(container)) {}
  void DoPreloads() override;

 private:
  std::shared_ptr<AdsContainer> adsContainer;
};

class PreloadBehaviourConservative : public PreloadBehaviour {
 public:
  PreloadBehaviourConservative(std::shared_ptr<AdsContainer> container, AdCenterManager* manager,
                               PreloadConditionType condition, std::shared_ptr<Ad> ad)
      : PreloadBehaviour(manager), adsContainer(std::move(container)), condition(condition), ad(std::move(ad)) {}
  void DoPreloads() override;

 private:
  std::shared_ptr<AdsContainer> adsContainer;
  PreloadConditionType condition;
  std::shared_ptr<Ad> ad;
};

class PreloadBehaviourFactory {
 public:
  static std::shared_ptr<PreloadBehaviour> Create(std::shared_ptr<AdsContainer> container, AdCenterManager* manager,
                                                  bool aggressive, PreloadConditionType condition,
                                                  const std::string& adId);
};

}  // namespace Adcenter
