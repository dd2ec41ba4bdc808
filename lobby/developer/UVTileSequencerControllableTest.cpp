/*
 * Turns two flags, set through the serialized fields or by named messages, into calls on the
 * player found on the same object. Raising a flag does nothing by itself; Update carries it out.
 */
#include "lobby/developer/UVTileSequencerControllableTest.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"

void UVTileSequencerControllableTest::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("animationName", animationName);
  v.Field("fillBehaviour", fillBehaviour);
  v.Field("play", play);
  v.Field("pause", pause);
}

const engine::MessageTable& UVTileSequencerControllableTest::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("RequestPlay", &UVTileSequencerControllableTest::RequestPlay),
       engine::Message("RequestPause", &UVTileSequencerControllableTest::RequestPause)});
  return table;
}

void UVTileSequencerControllableTest::Start() { itemToTest = GetComponent<UVTileSequencerControllable>(); }

void UVTileSequencerControllableTest::Update() {
  UVTileSequencerControllable* item = itemToTest.get();
  // Lowered even without a player, so a request that finds none is dropped, not kept for later.
  if (play) {
    play = false;
    if (item != nullptr) {
      if (animationName.empty())
        item->Play();
      else
        item->Play(animationName, fillBehaviour, false);
    }
  }
  // Handled after play, so when both are raised in one frame the player starts and is then paused.
  if (pause) {
    pause = false;
    if (item != nullptr) item->Pause();
  }
}

ENGINE_REGISTER_TYPE(UVTileSequencerControllableTest, engine::Component);
