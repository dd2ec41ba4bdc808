#pragma once
// The manager of the POM display component: it keeps the shown bundle view
// where the shop's POM section finds it instead of putting it on screen.

#include <any>
#include <vector>

#include "core/Tuple.h"

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "promotions/engine/PromotionComponent.h"

namespace Quillon::PromoSystem {

class PomDisplayComponent;

class ReroraShopPomSingleDisplayManager : public engine::MonoBehaviour, public IPromotionComponentManager {
 public:
  // The bundle view shown now, and the component of the live manager.
  static inline engine::Ref<engine::GameObject> pomGo;
  static inline engine::Ref<PomDisplayComponent> DisplayComponent;
  // The text ids of the bundle shown last: the reward page its claim opens
  // reads them after the shop, and with it the view, has gone.
  static inline std::vector<StringTuple> lastLocalizationIds;

  engine::Ref<PomDisplayComponent> displayComponent;

  bool ShowDisplay(const std::any& holder) override;
  void RemoveDisplay(bool forceExit) override;

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Quillon::PromoSystem
