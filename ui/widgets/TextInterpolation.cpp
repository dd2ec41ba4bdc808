/*
 * Drives a text towards queued targets, one letter position at a time. AnimateTo queues a text and
 * its letter time, then starts Animate unless a run is going, which picks the new entry up itself.
 * On a hidden object SettleAtOnce shows the results and raises the events directly. Both paths
 * empty the two pools when done; the pools share their indices and must grow and clear together.
 */
#include "ui/widgets/TextInterpolation.h"

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Random.h"
#include "platform/Utf8.h"

ENGINE_REGISTER_TYPE(TextInterpolation, engine::Component);

namespace {

std::string Encode(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) platform::Utf8::AppendCodePoint(out, c);
  return out;
}

}  // namespace

std::u32string TextInterpolation::Shown() const {
  if (textUi) return engine::ui::DecodeUtf8(textUi->text());
  if (textMesh) return engine::ui::DecodeUtf8(textMesh->text);
  return std::u32string();
}

void TextInterpolation::Show(const std::u32string& text) {
  if (textUi) {
    textUi->SetText(Encode(text));
  } else if (textMesh) {
    textMesh->text = Encode(text);
  }
}

void TextInterpolation::AnimateTo(const std::string& endText, float letterInterpTime, bool force,
                                  std::function<void()> callback) {
  if (force) {
    // Force drops the queue and the running routine but not the letters on screen, so the new text
    // starts from them.
    textPool.clear();
    durationsPool.clear();
    StopRoutine(routine);
    routine = {};
    animating = false;
  }
  if (textUi) {
    // Anchors come in rows of left, centre and right, so the remainder is the column: MiddleCenter
    // gives 1.
    alignment = static_cast<int32_t>(textUi->alignment()) % 3;
  } else if (textMesh) {
    alignment = static_cast<int32_t>(textMesh->anchor) % 3;
  }
  textPool.push_back(endText);
  durationsPool.push_back(letterInterpTime);
  if (animating) return;
  if (!gameObject()->activeInHierarchy()) {
    // Nothing runs on a hidden object, and the caller waits for the end.
    SettleAtOnce(std::move(callback));
    return;
  }
  routine = StartRoutine(Animate(std::move(callback)));
}

void TextInterpolation::SettleAtOnce(std::function<void()> callback) {
  AnimEvent.Invoke(AnimState::Start);
  for (size_t i = 0; i < textPool.size(); ++i) {
    Show(engine::ui::DecodeUtf8(textPool[i]));
    AnimEvent.Invoke(i + 1 < textPool.size() ? AnimState::Next : AnimState::End);
  }
  if (callback) callback();
  textPool.clear();
  durationsPool.clear();
}

void TextInterpolation::OnDisable() {
  // Hiding the object stopped the run: later texts must not queue behind it.
  if (animating && !gameObject()->activeInHierarchy()) {
    textPool.clear();
    durationsPool.clear();
    routine = {};
    animating = false;
  }
}

engine::Routine TextInterpolation::Animate(std::function<void()> callback) {
  animating = true;
  AnimEvent.Invoke(AnimState::Start);
  const std::u32string letters = engine::ui::DecodeUtf8(chars);
  // The size is read again each round, so texts queued during the run are played too.
  for (size_t i = 0; i < textPool.size(); ++i) {
    const std::u32string target = engine::ui::DecodeUtf8(textPool[i]);
    const float perLetter = durationsPool[i];
    std::u32string working = Shown();
    float timer = perLetter;
    size_t position = 0;
    // Pads a shorter text to the target's length on the side its alignment leaves free: centred
    // "AB" going to four letters becomes " AB", then " AB ". A longer text is not cut.
    for (size_t pad = 0; working.size() < target.size(); ++pad) {
      const bool front = alignment == 2 || (alignment == 1 && pad % 2 == 0);
      if (front) {
        working.insert(working.begin(), U' ');
      } else {
        working.push_back(U' ');
      }
    }
    // A letter time of zero or less never enters the loop: the text stays and only the events are
    // raised.
    while (timer > 0.0f) {
      timer -= TimeManager::deltaTime();
      // A timer run out to exactly zero has settled too.
      const bool settled = timer <= 0.0f;
      char32_t letter = U' ';
      if (settled) {
        // Positions past the target's end settle to spaces, so "STAGE" to "GO" ends as "GO" and
        // three spaces.
        if (position < target.size()) letter = target[position];
      } else if (!letters.empty()) {
        letter = letters[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(letters.size())))];
      }
      // Out of range only when both the shown text and the target are empty.
      if (position < working.size()) {
        working[position] = letter;
      } else {
        working.push_back(letter);
      }
      // Moves on with a fresh timer; at the last position the timer stays run out, which ends the
      // loop.
      if (settled && position + 1 < working.size()) {
        ++position;
        timer = perLetter;
      }
      Show(working);
      co_await engine::NextFrame{};
    }
    AnimEvent.Invoke(i + 1 < textPool.size() ? AnimState::Next : AnimState::End);
  }
  if (callback) callback();
  textPool.clear();
  durationsPool.clear();
  animating = false;
}

void TextInterpolation::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("textMesh", textMesh);
  v.Field("textUi", textUi);
  v.Field("chars", chars);
}
