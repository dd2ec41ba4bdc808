#pragma once
// Turns a text into another letter by letter, each letter flickering through
// random letters for its time before it settles, on game time. Texts asked
// for while one runs wait in a queue. It drives an interface text, else a 3D
// text mesh (the career map's signs).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"

class TextInterpolation : public engine::MonoBehaviour {
 public:
  enum class AnimState : int32_t { Start = 0, Next = 1, End = 2 };

  engine::Event<AnimState> AnimEvent;
  engine::Ref<engine::TextMesh> textMesh;
  engine::Ref<engine::ui::Text> textUi;  // used when both are set
  std::vector<std::string> textPool;
  std::vector<float> durationsPool;
  std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  bool animating = false;
  int32_t alignment = 0;  // 0 left, 1 centre, 2 right

  void AnimateTo(const std::string& endText, float letterInterpTime, bool force, std::function<void()> callback);
  void AnimateTo(const std::string& endText, float letterInterpTime, bool force) {
    AnimateTo(endText, letterInterpTime, force, {});
  }

  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void SettleAtOnce(std::function<void()> callback);
  engine::Routine Animate(std::function<void()> callback);
  std::u32string Shown() const;
  void Show(const std::u32string& text);

  engine::RoutineHandle routine;
};
