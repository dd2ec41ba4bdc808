#pragma once
// The root of the presentation managers that must outlive scene loads (a
// stage's scene replaces the scenes loaded before it): the audio manager,
// the screen fader, the stage loader, stadium personalisation, the event
// visuals and the render-texture groups sit under it in the first scene.

#include "engine/Behaviour.h"

class PresentationManagers : public engine::MonoBehaviour {
 public:
  void Awake() override;
};
