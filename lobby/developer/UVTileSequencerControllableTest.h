#pragma once
// Plays or pauses its object's sprite-sheet player when asked from the scene.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "presentation/stage/UVTileSequencerControllable.h"

class UVTileSequencerControllableTest : public engine::MonoBehaviour {
 public:
  engine::Ref<UVTileSequencerControllable> itemToTest;
  std::string animationName;
  UVTileSequencerControllable::FillBehaviour fillBehaviour{};
  bool play = false;
  bool pause = false;

  void Fields(engine::FieldVisitor& v) override;
  // "RequestPlay" and "RequestPause" by name: the developer page's buttons
  // raise the requests the next frame carries out.
  const engine::MessageTable& Messages() const override;
  void RequestPlay() { play = true; }
  void RequestPause() { pause = true; }
  void Start() override;
  void Update() override;
};
