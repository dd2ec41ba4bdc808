#pragma once
// Receives the touches that the device's activity sends while touch
// registration is on: "x:y" in screen pixels from the top.

#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Messages.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "match/striker/PlayerInputs.h"

class CallNativeCode : public engine::MonoBehaviour {
 public:
  engine::Ref<Rerora::Player::NativePlayerInputsTest> nativePlayerInputsTest;

  // The point from the bottom, or nothing when the first two parts are not numbers.
  static std::optional<engine::Vector2> ParseTouch(const std::string& dataReceived, float screenHeight);

  void ReceiveDownEvent(const std::string& dataReceived);
  void ReceiveUpEvent(const std::string& dataReceived);
  void ReceiveMoveEvent(const std::string&) {}

  const engine::MessageTable& Messages() const override;
  void Fields(engine::FieldVisitor& v) override;
};
