#pragma once
// The lock sign at the last reachable stadium: "requires" and the medals the
// next chapter needs, with a glow sized to the number.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/widgets/TextInterpolation.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
}  // namespace engine

class Career3DStageBlocker : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::TextMesh> mainTextMesh, numberOfMedalsText;
  engine::Ref<engine::GameObject> bigGlow, smallGlow;
  engine::Ref<engine::Transform> xText, xPlaceholder1, xPlaceholder2, xPlaceholder3;

  engine::Event<Career3DStageBlocker*> OnAnimationEnded;

  void Setup(int32_t numberOfMedals);
  void SetMainText(const std::string& mainText);
  void AnimateMainText(const std::string& mainText, std::function<void()> callback = {});
  // The text animation's events: its end is followed, a second later, by OnAnimationEnded.
  void TextInterpolation_AnimEvent(TextInterpolation::AnimState state);

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  static engine::Routine WaitThenSignalAnimationEnded(engine::Ref<Career3DStageBlocker> self);
  engine::Ref<TextInterpolation> textInterpolation_;
  engine::EventToken animToken_ = 0;
};

// The sign at the last stadium once every chapter is reachable.
class Career3DComingSoon : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::TextMesh> tfComingSoon;
  void SetText(const std::string& text);
  void Fields(engine::FieldVisitor& visitor) override;
};
