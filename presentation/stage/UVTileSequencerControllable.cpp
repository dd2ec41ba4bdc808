/*
 * Plays one sub-sequence at a time by writing a frame number to the material. Both Play overloads
 * that take a selection resolve it with Find and hand it to the private Start, which sets
 * position, direction and loop count. Update then calls Animate, which writes at most one frame
 * once the current one has run its time. When no step is left in either direction, the play is
 * counted off, and after the last one the completion event fires and the fill behaviour decides
 * what follows, often by calling Play again.
 */
#include "presentation/stage/UVTileSequencerControllable.h"

#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/stage/ShadersProperties.h"

ENGINE_REGISTER_TYPE(UVTileSequencerControllable, engine::Component);
ENGINE_REGISTER_ENUM(UVTileSequencerControllable::FillBehaviour, HoldEnd, Loop, GoToNext, GoToPrevious,
                     GoToNextAndLoop, GoToPreviousAndLoop, ReversePreviousAndLoop, ForthAndBack);

using Fill = UVTileSequencerControllable::FillBehaviour;

void UVTileSequencerControllable::UvAnimationData::Fields(engine::FieldVisitor& v) {
  v.Field("animationName", animationName);
  v.Field("startingFrame", startingFrame);
  v.Field("endingFrame", endingFrame);
  v.Field("frameDuration", frameDuration);
  v.Field("doReverse", doReverse);
  v.Field("internalLoops", internalLoops);
}

void UVTileSequencerControllable::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("AllUVAnimations", AllUVAnimations);
  v.Field("autoStartAnimation", autoStartAnimation);
  v.Field("useSharedMaterial", useSharedMaterial);
  v.Field("logFrames", logFrames);
}

void UVTileSequencerControllable::Awake() {
  if (auto* renderer = GetComponent<engine::MeshRenderer>()) {
    material = useSharedMaterial ? renderer->sharedMaterial() : renderer->material();
  }
}

void UVTileSequencerControllable::OnEnable() {
  // The frame property's id must be known before the first step writes to the material.
  if (!ShadersProperties::initialized()) ShadersProperties::RefreshIds();
  if (!autoStartAnimation.empty()) Play(autoStartAnimation, Fill::Loop, false);
}

std::optional<size_t> UVTileSequencerControllable::Find(const std::string& name) const {
  if (name.empty()) return std::nullopt;
  for (size_t i = 0; i < AllUVAnimations.size(); ++i) {
    if (AllUVAnimations[i].animationName == name) return i;
  }
  return std::nullopt;
}

std::optional<size_t> UVTileSequencerControllable::Find(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= AllUVAnimations.size()) return std::nullopt;
  return static_cast<size_t>(index);
}

const UVTileSequencerControllable::UvAnimationData* UVTileSequencerControllable::CurrentAnimation() const {
  // Points into AllUVAnimations, so it must not be kept across changes to that list.
  return currentAnimation ? &AllUVAnimations[*currentAnimation] : nullptr;
}

// Selecting changes neither the position nor whether it is playing; the play state is set up by
// the Play overloads that take a selection.
void UVTileSequencerControllable::SetActualAnimation(const std::string& name) { currentAnimation = Find(name); }
void UVTileSequencerControllable::SetActualAnimation(int32_t position) { currentAnimation = Find(position); }

void UVTileSequencerControllable::Play(const std::string& animationName, FillBehaviour fillBehaviour, bool reverseAll) {
  Start(Find(animationName), fillBehaviour, reverseAll);
}

void UVTileSequencerControllable::Play(int32_t animationIdx, FillBehaviour fillBehaviour, bool reverseAll) {
  Start(Find(animationIdx), fillBehaviour, reverseAll);
}

void UVTileSequencerControllable::Play() {
  if (!currentAnimation) {
    // Uses the fill behaviour last requested. With an empty list, index 0 is not found and the
    // component just stops.
    Play(0, currentRequestedFillBehaviour, false);
    return;
  }
  isPlaying = true;
  // Position, direction and remaining loops are kept, and the next frame is due at once.
  nextFrameTime = engine::Time::time();
}

void UVTileSequencerControllable::Start(std::optional<size_t> index, FillBehaviour fillBehaviour, bool reverseAll) {
  currentAnimation = index;
  // An unknown name or index also drops the earlier selection, so nothing is left for a resume to
  // continue.
  if (!index) {
    isPlaying = false;
    return;
  }
  const UvAnimationData& a = AllUVAnimations[*index];
  externalReverse = reverseAll;
  currentRequestedFillBehaviour = fillBehaviour;
  // So that the first step writes the first frame.
  currentFramePosition = reverseAll ? a.endingFrame + 1 : a.startingFrame - 1;
  forward = true;
  currentInternalLoopsToDo = a.internalLoops;
  isPlaying = true;
  nextFrameTime = engine::Time::time();
}

void UVTileSequencerControllable::Update() { Animate(); }

void UVTileSequencerControllable::WriteStep(float delta, float now) {
  currentFramePosition += delta;
  material->SetFloat(ShadersProperties::frameId(), currentFramePosition);
  // Timed from the actual moment of writing, so a late update delays the following frames rather
  // than skipping any.
  nextFrameTime = now + AllUVAnimations[*currentAnimation].frameDuration;
}

void UVTileSequencerControllable::Animate() {
  if (!material || !currentAnimation || !isPlaying) return;
  const float now = engine::Time::time();
  if (now < nextFrameTime) return;
  const UvAnimationData& a = AllUVAnimations[*currentAnimation];
  const float p = currentFramePosition, s = a.startingFrame, e = a.endingFrame;
  // Forward along the reading direction is +1, or -1 when played reversed.
  const float ahead = externalReverse ? -1.0f : 1.0f;
  // For frames 4 to 7 the position starts at 3 and 4, 5, 6, 7 are written; at 7 the next would be
  // 8, so it ends. Reversed, it starts at 8 and writes 7, 6, 5, 4.
  const bool canAhead = externalReverse ? p > s : p + 1 <= e;
  const bool canBack = a.doReverse && (externalReverse ? p + 1 <= e : p > s);
  if (forward) {
    if (canAhead) {
      WriteStep(ahead, now);
      return;
    }
    if (canBack) {
      // The turn writes the frame next to the end, so a ping-pong over 4 to 7 gives 4, 5, 6, 7, 6,
      // 5, 4 with 7 shown once.
      forward = false;
      WriteStep(-ahead, now);
      return;
    }
  } else if (canBack) {
    WriteStep(-ahead, now);
    return;
  }
  // Reached only after the last frame has had its full duration; this update writes no frame
  // itself.
  HandleInternalLoopsOrFillBehaviour(now);
}

void UVTileSequencerControllable::HandleInternalLoopsOrFillBehaviour(float now) {
  const UvAnimationData& a = AllUVAnimations[*currentAnimation];
  // A play that ended on the way back of a ping-pong does not repeat its first frame.
  const bool endedBack = !forward;
  --currentInternalLoopsToDo;
  // internalLoops 3 counts down to 2 and 1, each starting a repeat, then to 0, which makes three
  // plays. Values of 1 or less play once.
  if (currentInternalLoopsToDo >= 1) {
    if (externalReverse) {
      currentFramePosition = endedBack ? a.endingFrame : a.endingFrame + 1;
    } else {
      // Back at frame 4 after a ping-pong, the position stays at 4 and the next write is 5; after
      // a plain run it goes to 3, so that 4 is written again.
      currentFramePosition = endedBack ? a.startingFrame : a.startingFrame - 1;
    }
    forward = true;
    isPlaying = true;
    nextFrameTime = now;
    return;
  }
  // Read before the event, so the behaviour reported to the handlers is the one carried out, even
  // if a handler requests another.
  const Fill fill = currentRequestedFillBehaviour;
  if (!OnAnimationCompleted.Empty()) {
    OnAnimationCompletedEventArgs args{a.animationName, fill};
    // Handlers must leave AllUVAnimations unchanged and a sub-sequence selected, because both are
    // read again below.
    OnAnimationCompleted.Invoke(this, args);
  }
  const auto count = static_cast<int32_t>(AllUVAnimations.size());
  const auto index = static_cast<int32_t>(*currentAnimation);
  const int32_t next = (index + 1) % count;
  // Adding count keeps the value from going negative: with three entries, the one before 0 is 2.
  const int32_t previous = (index + count - 1) % count;
  switch (fill) {
    // The position is left alone, so the last frame written stays visible.
    case Fill::HoldEnd:
      forward = true;
      externalReverse = false;
      isPlaying = false;
      break;
    case Fill::Loop:
      currentFramePosition = endedBack ? a.startingFrame : a.startingFrame - 1;
      // A play started in reverse loops forward from here on.
      externalReverse = false;
      forward = true;
      currentInternalLoopsToDo = a.internalLoops;
      isPlaying = true;
      nextFrameTime = now;
      break;
    // Passes its own behaviour on, so playback keeps moving through the list and wraps round at
    // the end.
    case Fill::GoToNext: Play(next, Fill::GoToNext, false); break;
    case Fill::GoToPrevious: Play(previous, Fill::GoToPrevious, false); break;
    case Fill::GoToNextAndLoop: Play(next, Fill::Loop, false); break;
    case Fill::GoToPreviousAndLoop: Play(previous, Fill::Loop, false); break;
    case Fill::ReversePreviousAndLoop: Play(previous, Fill::GoToPreviousAndLoop, true); break;
    // With three entries, starting at 0: entry 1 plays forward, then entry 0 in reverse, and then
    // entry 2, the one before 0, loops.
    case Fill::ForthAndBack: Play(next, Fill::ReversePreviousAndLoop, false); break;
  }
}
