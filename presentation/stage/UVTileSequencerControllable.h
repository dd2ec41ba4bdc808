#pragma once
// Plays named sub-sequences of a tile sheet ("_Frame"), each a number of
// times (ping-pong when asked), then follows it with what was asked: hold,
// loop, or move on to the next or previous sub-sequence. The crowd groups
// stand up, cheer and sit down through it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace engine {
class Material;
}

class UVTileSequencerControllable : public engine::MonoBehaviour {
 public:
  // The engine's hook, beside the private start of one sub-sequence.
  using engine::MonoBehaviour::Start;
  struct UvAnimationData {
    std::string animationName;
    float startingFrame = 0;
    float endingFrame = 0;
    float frameDuration = 0.06f;
    // After the end, back to the start (ping-pong).
    bool doReverse = false;
    // Plays before the fill behaviour applies.
    int32_t internalLoops = 1;
    void Fields(engine::FieldVisitor& v);
  };

  enum class FillBehaviour : int32_t {
    HoldEnd = 0,
    Loop = 1,
    GoToNext = 2,
    GoToPrevious = 3,
    GoToNextAndLoop = 4,
    GoToPreviousAndLoop = 5,
    ReversePreviousAndLoop = 6,
    ForthAndBack = 7,
  };

  struct OnAnimationCompletedEventArgs {
    std::string animationName;
    FillBehaviour nextFillBehaviour = FillBehaviour::HoldEnd;
  };

  // ---- scene data ----
  std::vector<UvAnimationData> AllUVAnimations;
  std::string autoStartAnimation;
  bool useSharedMaterial = false;
  bool logFrames = false;

  // ---- state ----
  engine::Event<UVTileSequencerControllable*, const OnAnimationCompletedEventArgs&> OnAnimationCompleted;
  std::shared_ptr<engine::Material> material;
  // Index into AllUVAnimations of the sub-sequence playing.
  std::optional<size_t> currentAnimation;
  bool isPlaying = false;
  float nextFrameTime = 0;
  bool forward = true;
  float currentFramePosition = 0;
  bool externalReverse = false;
  int32_t currentInternalLoopsToDo = 0;
  FillBehaviour currentRequestedFillBehaviour = FillBehaviour::HoldEnd;

  // By name (the first entry with that non-empty name) or index; with none
  // selected the component stops.
  void Play(const std::string& animationName, FillBehaviour fillBehaviour, bool reverseAll);
  void Play(int32_t animationIdx, FillBehaviour fillBehaviour, bool reverseAll);
  // Resumes, or plays the first sub-sequence when none is selected.
  void Play();
  void Pause() { isPlaying = false; }
  void SetActualAnimation(const std::string& name);
  void SetActualAnimation(int32_t position);
  const UvAnimationData* CurrentAnimation() const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  std::optional<size_t> Find(const std::string& name) const;
  std::optional<size_t> Find(int32_t index) const;
  void Start(std::optional<size_t> index, FillBehaviour fillBehaviour, bool reverseAll);
  void Animate();
  void WriteStep(float delta, float now);
  void HandleInternalLoopsOrFillBehaviour(float now);
};
