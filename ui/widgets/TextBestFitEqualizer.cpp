/*
 * Watches for a request flag and, at the end of that frame, measures the best-fit texts and lowers
 * their greatest sizes to a common one. The watching routine lives from OnEnable to OnDisable, so
 * a request made while disabled waits for the next enable.
 */
#include "ui/widgets/TextBestFitEqualizer.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(TextBestFitEqualizer, engine::Component);

void TextBestFitEqualizer::OnEnable() { equalizeRoutine = StartRoutine(Watch()); }

void TextBestFitEqualizer::OnDisable() {
  StopRoutine(equalizeRoutine);
  equalizeRoutine = {};
}

engine::Routine TextBestFitEqualizer::Watch() {
  for (;;) {
    if (shouldEqualize) {
      // Cleared before the wait, so a request that arrives during it gets a pass of its own.
      shouldEqualize = false;
      co_await engine::EndOfFrame{};
      Equalize();
    }
    co_await engine::NextFrame{};
  }
}

void TextBestFitEqualizer::RequestReset() {
  shouldEqualize = false;
  for (const auto& text : allTexts) {
    if (text && text->resizeTextForBestFit()) text->SetResizeTextMaxSize(bestFitMaxSize);
  }
}

void TextBestFitEqualizer::Equalize() {
  int32_t smallest = bestFitMaxSize;
  std::vector<int32_t> used;
  for (const auto& text : allTexts) {
    if (!text || !text->resizeTextForBestFit()) continue;
    used.push_back(text->fontSizeUsedForBestFit());
    smallest = std::min(smallest, used.back());
  }
  // Texts that already agree keep their greatest sizes, even when these are higher than the size
  // used.
  if (!used.empty() && std::all_of(used.begin(), used.end(), [&](int32_t s) { return s == used.front(); })) return;
  for (const auto& text : allTexts) {
    // Used sizes 30, 28 and 28 give 28: a greatest size of 40 drops to 28, while 29 is within the
    // one-point slack and stays.
    if (text && text->resizeTextMaxSize() > smallest + 1) text->SetResizeTextMaxSize(smallest);
  }
}

void TextBestFitEqualizer::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("allTexts", allTexts);
  v.Field("bestFitMaxSize", bestFitMaxSize);
}
