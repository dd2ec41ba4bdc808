#pragma once
// The main page's own behaviour, beside its page component.

#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class UIStartupElement;

class UIMainPage : public engine::MonoBehaviour {
 public:
  // Set while a panel opened from the page covers it; its buttons wait.
  bool exiting = false;

  // Carries the start-up offers (scene data); queued by the priority sheet.
  engine::Ref<engine::GameObject> startupElementsHolder;
  std::vector<UIStartupElement*> orderedStartupElements;
  bool initialisedStartupElements = false;
  float idleTimer = 0.0f;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  // The idle tick, least form: the start-up offers every 0.2 s of game time.
  void Update() override;

  // Orders the holder's offers by "startupFlowPriorities"; once per page.
  void InitialiseStartupElements();
  // Shows the first offer that wants to be shown; later ones wait a tick.
  // True when one was shown.
  bool OfferStartupElement();
};
