/*
 * Turns touch messages in "x:y" text form into StartTouch and EndTouch calls on the referenced
 * input object, silently dropping a message when its text does not parse or the reference is null.
 */
#include "match/striker/CallNativeCode.h"

#include <cmath>
#include <cstdlib>

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "services/PluginsUtils.h"

ENGINE_REGISTER_TYPE(CallNativeCode, engine::Component);

namespace {
std::optional<float> ParseFloat(const std::string& text) {
  // Without this check empty text would pass as 0, since strtof leaves end at the start, which is
  // also the end.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  // Rejects trailing characters, as in "12px", and the "inf" and "nan" spellings that strtof
  // accepts.
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}
}  // namespace

// Anything from a second colon on is ignored: "12:30:5" with a screenHeight of 100 gives (12, 70),
// because y is flipped to count from the opposite edge.
std::optional<engine::Vector2> CallNativeCode::ParseTouch(const std::string& dataReceived, float screenHeight) {
  const size_t colon = dataReceived.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const size_t next = dataReceived.find(':', colon + 1);
  const auto x = ParseFloat(dataReceived.substr(0, colon));
  const auto y = ParseFloat(dataReceived.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1));
  if (!x || !y) return std::nullopt;
  return engine::Vector2{*x, screenHeight - *y};
}

void CallNativeCode::ReceiveDownEvent(const std::string& dataReceived) {
  auto* inputs = nativePlayerInputsTest.get();
  const auto at = ParseTouch(dataReceived, PluginsUtils::GetNativeScreenHeight());
  if (inputs != nullptr && at) inputs->StartTouch(at->x, at->y);
}

void CallNativeCode::ReceiveUpEvent(const std::string& dataReceived) {
  auto* inputs = nativePlayerInputsTest.get();
  const auto at = ParseTouch(dataReceived, PluginsUtils::GetNativeScreenHeight());
  if (inputs != nullptr && at) inputs->EndTouch(at->x, at->y);
}

const engine::MessageTable& CallNativeCode::Messages() const {
  // Built once, on the first call, then shared by all instances, so the returned reference stays
  // valid.
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("ReceiveDownEvent", &CallNativeCode::ReceiveDownEvent),
       engine::Message("ReceiveUpEvent", &CallNativeCode::ReceiveUpEvent),
       engine::Message("ReceiveMoveEvent", &CallNativeCode::ReceiveMoveEvent)});
  return table;
}

void CallNativeCode::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("nativePlayerInputsTest", nativePlayerInputsTest);
}
