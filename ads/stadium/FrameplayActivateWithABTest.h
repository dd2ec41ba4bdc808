#pragma once
// Shows or hides one object of the stadium by the player's group in the
// in-stadium adverts A/B test; for the groups that check whether adverts
// arrive, again once that check has answered.

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace FrameplaySDK {

class FrameplayActivateWithABTest : public engine::MonoBehaviour {
 public:
  struct ABTestLogic {
    std::string name;
    std::vector<std::string> groups;
    bool enable = false;
    void Fields(engine::FieldVisitor& v);
  };

  // ---- scene data ----
  engine::Ref<engine::GameObject> go;
  std::vector<ABTestLogic> ABTestLogics;

  // The argument is not consulted: the ad manager's group says it all.
  void OnCheckAdsAvailability(bool adsAvailable);
  // For the scene's event bindings.
  void SetActive(bool enable);
  bool isInitialize() const { return isInitialize_; }

  void Start() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  bool isInitialize_ = false;
  engine::EventToken availabilityToken_ = 0;
};

}  // namespace FrameplaySDK
