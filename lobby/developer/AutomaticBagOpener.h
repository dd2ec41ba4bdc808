#pragma once
// A developer tool on the bag opening page: one button opens the page's bag
// on its own as soon as the page is up (no gestures), the other opens it at
// once and buys another bag of the shop's last category. Both buttons start
// hidden; without the developer switch the tool removes its object, buttons
// and all, so a shipped player never reaches it.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}  // namespace engine

class AutomaticBagOpener : public engine::MonoBehaviour {
 public:
  // ---- scene data ----
  engine::Ref<engine::GameObject> autoOpenBtn, opneCheatBtn;

  // An automatic open is waiting for the page.
  bool isstarted = false;

  // The auto-open button: starts the wait for the page, or stops a running one.
  void Signal_onAutoOpenClick();
  // The cheat-open button: opens the page's bag now and starts a bag purchase.
  void Signal_onOpenClick();

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Routine automaticOpenBag();
};
