#pragma once
// The toggle with which the player plays in the special-event stadium while
// such an event runs. It shows only while the event's stadium is active, its
// countdown runs and the player may play there; the tier cards show their
// badge while it is on. The countdown's end switches it off.

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "presentation/stage/EventCustomVisualHandler.h"

namespace engine::ui {
class Image;
class Toggle;
}  // namespace engine::ui
class CountdownShower;
class UITierItem;

class UIStadiumButton : public engine::MonoBehaviour, public EventCustomVisualHandler::IStadiumBadgesBundleDataListener {
 public:
  // ---- scene data ----
  engine::Ref<engine::ui::Image> stadiumButton;
  engine::Ref<CountdownShower> timer;
  engine::Ref<engine::ui::Toggle> toggle;
  // The cards this button's badge choice reaches.
  engine::Ref<engine::GameObject> tierItemsRoot;

  void ActivateIfEventIsUp(bool isChallenge, bool animateEntrance);
  void ActivateButton();
  void ActivateButton(bool active);
  void SetFlag(bool flag);
  bool PlayerHasMinLevel() const;
  void DeactivateOnTimerUp();
  void Signal_OnButtonPressed();
  void OnNewBadgesBundleDataLoaded(const std::string& bundleName,
                                   const std::shared_ptr<StadiumBadgesHandler>& data) override;

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  std::vector<UITierItem*> TierItems() const;
  engine::EventToken timerToken_ = 0;
  engine::EventToken toggleToken_ = 0;
  bool subscribed_ = false;
};
