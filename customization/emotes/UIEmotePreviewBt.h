#pragma once
// A small button that opens the emote preview for a fixed emote; continue
// there raises the button's buy event.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Event.h"

class UIEmotePreviewBt : public engine::MonoBehaviour {
 public:
  int32_t emoteId = 0;
  engine::Event<> buyEvent;

  void OnBtClick();
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
