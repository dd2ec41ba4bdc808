/*
 * Plays a line of text as separately moving letters, either as an entrance, hold and exit or as a
 * sideways exit alone. A public call resets the previous run and starts a routine, which lays the
 * line out once to learn where its characters fall, then poses one copy of the source text per
 * visible character, frame by frame. The routines share allLettersPositions:
 * GenerateAnimationLetters fills it, LetterAnimation times it and DestroyAnimationLetters empties
 * it, so layout has to finish before animation begins. The animator can go away during a
 * suspension, so self is tested again before its next use.
 */
#include "career/map/CareerTextAnimator.h"

#include <cmath>

#include "core/GameUtils.h"
#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_TYPE(CareerTextAnimator, engine::Component);

namespace {

// Gap between neighbouring starts as a share of one letter's duration: 0 starts all letters
// together, 1 plays them end to end, and 0.3 starts a letter when the one before it is 30%
// through.
constexpr float kOverlap = 0.3f;

// These four characters take a step in the stagger but get no text element; any other character is
// expected to own a quad in the generator's output.
bool IsBlank(const std::string& letter) { return letter == " " || letter == "\n" || letter == "\r" || letter == "\t"; }

// Encodes one code point, since the layout is walked by character while a letter's text is a byte
// string. The lead byte holds the high bits and each following byte six more: U+20AC becomes E2 82
// AC.
std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// Starts slowly and speeds up: t runs from 0 to d, b is the start value and c the change. With b
// 0, c 900 and d 1, t 0.5 gives about 264 and t 1 the full 900.
float EaseInSine(float t, float b, float c, float d) {
  return -c * std::cos(t / d * (engine::Mathf::PI / 2.0f)) + c + b;
}

}  // namespace

void CareerTextAnimator::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("myText", myText);
}

// Solves d + (n - 1) * p * d = T for d, so the last letter ends exactly at T. Ten letters in 0.6 s
// at overlap 0.3 get 0.6 / 3.7, about 0.162 s each, and start 0.049 s apart.
float CareerTextAnimator::LetterDuration(float animationTime, float letterOverlappingPerc, int32_t letters) {
  return animationTime / (1.0f + letterOverlappingPerc * static_cast<float>(letters - 1));
}

void CareerTextAnimator::Initialize() {
  myCanvas = engine::Ref<engine::ui::Canvas>(GameUtils::GetCanvas(transform()));
  if (engine::ui::Text* text = myText.get()) textColor = text->color();
  initialized = true;
}

// Routines stop first so that none works on letters about to go. The letters go before the colour
// is written back because, on first use, DestroyAnimationLetters runs Initialize, which reads
// textColor from the source. A run cut off during layout may have left the source transparent;
// restoring it here lets the next layout read the real colour.
void CareerTextAnimator::Reset() {
  StopAllRoutines();
  DestroyAnimationLetters();
  if (engine::ui::Text* text = myText.get()) {
    text->SetColor(textColor);
    text->gameObject()->SetActive(false);
  }
}

// Entries can be null for characters without a quad, and dummyText is unset for blanks and for
// letters not yet started. Emptying the optional also ends the frame loop of LetterAnimation.
void CareerTextAnimator::DestroyAnimationLetters() {
  if (!initialized) Initialize();
  if (allLettersPositions) {
    for (auto& entry : *allLettersPositions) {
      if (!entry) continue;
      if (engine::ui::Text* letter = entry->dummyText.get()) engine::Object::Destroy(letter->gameObject());
    }
  }
  allLettersPositions.reset();
}

// Cutting off a running sequence keeps its routine from reaching the final Invoke, so the event
// reports only runs that play to their end.
void CareerTextAnimator::AnimateStageCompletedText(const std::string& text, float entranceAnimationDuration,
                                                   float waitAnimationDuration, float exitAnimationDuration) {
  Reset();
  StartRoutine(StageCompletedRoutine(engine::Ref<CareerTextAnimator>(this), text, entranceAnimationDuration,
                                     waitAnimationDuration, exitAnimationDuration));
}

void CareerTextAnimator::AnimateLateralExit(const std::string& text, float animationDuration, float initialWait) {
  Reset();
  StartRoutine(LateralExitRoutine(engine::Ref<CareerTextAnimator>(this), text, animationDuration, initialWait));
}

float CareerTextAnimator::OwnWidth() const {
  const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(transform());
  return rect != nullptr ? rect->rect().width : 0.0f;
}

// Lays the text out on the source itself, which is switched on for this and hidden again
// afterwards; the letters copied from it later take its place on screen. With donotshow the source
// is fully transparent meanwhile, so the line does not flash up whole.
engine::Routine CareerTextAnimator::GenerateAnimationLetters(engine::Ref<CareerTextAnimator> self, std::string text,
                                                             bool donotshow) {
  if (!self) co_return;
  if (!self->initialized) self->Initialize();
  self->DestroyAnimationLetters();
  engine::ui::Text* source = self->myText.get();
  if (source == nullptr) co_return;
  source->gameObject()->SetActive(true);
  // Read before the colour is cleared, as it becomes both the letters' colour and the one the
  // source gets back.
  self->textColor = source->color();
  if (donotshow) source->SetColor(engine::Color{0, 0, 0, 0});
  source->SetText(text);
  // The rectangle and generation settings are read after this wait, with the new text in place.
  // The animator or its text may be gone by then.
  co_await engine::EndOfFrame{};
  if (!self || !self->myText) co_return;
  source = self->myText.get();

  // The generator works in device pixels: lay the text out at the canvas's
  // scale and bring the quads back to interface units.
  const engine::ui::Canvas* canvas = self->myCanvas.get();
  const float scale = canvas != nullptr && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
  engine::ui::RectTransform* rect = source->rectTransform();
  const engine::Vector2 size = rect != nullptr ? engine::Vector2{rect->rect().width, rect->rect().height} : engine::Vector2{};
  engine::ui::TextGenerationSettings settings = source->GetGenerationSettings(size);
  // At a scale factor of 2, size 60 is laid out as 120 in doubled extents, and a corner at x 300
  // later comes back as 150.
  settings.fontSize = static_cast<int32_t>(std::lround(static_cast<float>(settings.fontSize) * scale));
  settings.generationExtents = settings.generationExtents * scale;
  engine::ui::TextGenerator generator;
  generator.Populate(text, settings);
  const auto& vertices = generator.vertexPositions();
  const std::u32string& laidOut = generator.layoutText();

  // Our generator gives quads to visible characters only; a blank keeps its
  // place in the stagger at the pen position after the glyph before it.
  std::vector<std::optional<LetterPositionGroup>> letters;
  // Counts quads, not characters: in "AB C" the C has character index 3 but quad index 2.
  size_t quad = 0;
  engine::Vector3 pen;
  for (char32_t c : laidOut) {
    const std::string letter = Utf8(c);
    if (IsBlank(letter)) {
      letters.emplace_back(LetterPositionGroup(letter, pen, pen));
      continue;
    }
    // Once the quads run out, visible characters get null entries, which keep the list as long as
    // the text and so leave the stagger unchanged.
    if (vertices.size() < 4 * quad + 4) {
      letters.emplace_back(std::nullopt);
      continue;
    }
    const engine::Vector3 tl = vertices[4 * quad], tr = vertices[4 * quad + 1], br = vertices[4 * quad + 2],
                          bl = vertices[4 * quad + 3];
    ++quad;
    const engine::Vector3 centre = (tl + tr + br + bl) / 4.0f / scale;
    const engine::Vector3 bottom = (br + bl) / 2.0f / scale;
    pen = engine::Vector3{std::max(br.x, bl.x) / scale, bottom.y, 0};
    letters.emplace_back(LetterPositionGroup(letter, centre, bottom));
  }
  self->allLettersPositions = std::move(letters);
  source->SetColor(self->textColor);
  source->gameObject()->SetActive(false);
}

// Creates the letter's element on first need and returns the same one afterwards. It does not
// switch the element on; LetterAnimation does that. Null means the source or the copy's text
// component is missing.
engine::ui::Text* CareerTextAnimator::LetterText(LetterPositionGroup& entry) {
  if (engine::ui::Text* existing = entry.dummyText.get()) return existing;
  engine::ui::Text* source = myText.get();
  if (source == nullptr) return nullptr;
  engine::GameObject* copy = engine::Instantiate(*source->gameObject(), gameObject());
  engine::ui::Text* letter = copy->GetComponent<engine::ui::Text>();
  if (letter == nullptr) return nullptr;
  copy->transform()->SetLocalScale(source->transform()->localScale());
  letter->SetText(entry.letter);
  letter->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  // A pivot in the middle of the bottom edge matches anchoredBottom, so a letter scaled from 4 to
  // 1 shrinks towards its foot and does not drift.
  if (engine::ui::RectTransform* rect = letter->rectTransform()) rect->SetPivot({0.5f, 0.0f});
  entry.dummyText = engine::Ref<engine::ui::Text>(letter);
  return letter;
}

// Takes x from the letter's place in the layout but y from the source's anchored position, shared
// by the whole line. The offset is a separate argument because the caller eases it;
// pose.positionOffset is not read here.
void CareerTextAnimator::ApplyPose(LetterPositionGroup& entry, const LetterAnimationState& pose, engine::Vector3 offset) {
  engine::ui::Text* letter = entry.dummyText.get();
  engine::ui::Text* source = myText.get();
  if (letter == nullptr || source == nullptr) return;
  letter->SetColor(pose.color);
  const float y = source->rectTransform() != nullptr ? source->rectTransform()->anchoredPosition().y : 0.0f;
  if (engine::ui::RectTransform* rect = letter->rectTransform())
    rect->SetAnchoredPosition({entry.anchoredBottom.x + offset.x, y + offset.y});
  letter->transform()->SetLocalScale(pose.scale);
  letter->transform()->SetLocalEulerAngles(pose.eulerAngles);
}

// Moves the letters from state a to state b. The first loop sets their time windows, the second
// their opening look, and the frame loop then poses those whose window has opened. With
// initialVisibility the whole line stands in state a from the beginning; without it a letter
// appears at its own start.
engine::Routine CareerTextAnimator::LetterAnimation(engine::Ref<CareerTextAnimator> self, float animationTime,
                                                    float letterOverlappingPerc, bool rightToLeft,
                                                    bool initialVisibility, float initialWait, bool finalVisibility,
                                                    LetterAnimationState a, LetterAnimationState b) {
  if (!self || !self->allLettersPositions) co_return;
  // Used only before the first suspension; the frame loop goes through self again because the list
  // may have been dropped meanwhile.
  auto& letters = *self->allLettersPositions;
  const int32_t n = static_cast<int32_t>(letters.size());
  const float d = LetterDuration(animationTime, letterOverlappingPerc, n);
  float t = TimeManager::time();
  for (int32_t k = 0; k < n; ++k) {
    auto& entry = letters[static_cast<size_t>(rightToLeft ? n - 1 - k : k)];
    if (entry) {
      entry->animateLetter = !IsBlank(entry->letter);
      entry->animationStarted = false;
      entry->startTime = t + initialWait;
      entry->endTime = t + d + initialWait;
    }
    // Blanks and null entries advance the time too. "AB CD" over 0.5 s gives d 0.227 and steps of
    // 0.068: from right to left D starts at 0, the blank takes the step at 0.136, and A starts at
    // 0.273 and ends at 0.5.
    t += d * letterOverlappingPerc;
  }
  for (auto& entry : letters) {
    if (!entry || !entry->animateLetter) continue;
    if (initialVisibility) {
      if (engine::ui::Text* letter = self->LetterText(*entry)) letter->gameObject()->SetActive(true);
      self->ApplyPose(*entry, a, a.positionOffset);
    } else if (engine::ui::Text* letter = entry->dummyText.get()) {
      letter->gameObject()->SetActive(false);
    }
  }
  if (initialWait > 0) co_await engine::WaitForSeconds{initialWait};
  while (self && self->allLettersPositions) {
    const float now = TimeManager::time();
    bool isAnimating = false;
    for (auto& entry : *self->allLettersPositions) {
      if (!entry || !entry->animateLetter) continue;
      if (entry->startTime > now) continue;
      engine::ui::Text* letter = self->LetterText(*entry);
      if (!entry->animationStarted) {
        entry->animationStarted = true;
        if (letter != nullptr) letter->gameObject()->SetActive(true);
        self->ApplyPose(*entry, a, a.positionOffset);
      }
      const float u = (now - entry->startTime) / (entry->endTime - entry->startTime);
      // The negated test also catches NaN, which a zero duration can produce as 0 / 0. The exact
      // end state is applied here, so the result does not depend on where the last frame fell.
      if (!(u < 1.0f)) {
        self->ApplyPose(*entry, b, b.positionOffset);
        entry->animateLetter = false;
        continue;
      }
      const float c = engine::Mathf::Clamp01(u);
      LetterAnimationState pose;
      pose.color = engine::Color::Lerp(a.color, b.color, u);
      pose.scale = engine::Vector3::Lerp(a.scale, b.scale, c);
      pose.eulerAngles = engine::Vector3::Lerp(a.eulerAngles, b.eulerAngles, c);
      // Only the offset is eased; colour, scale and rotation run linearly.
      const engine::Vector3 offset{EaseInSine(u, a.positionOffset.x, b.positionOffset.x - a.positionOffset.x, 1.0f),
                                   EaseInSine(u, a.positionOffset.y, b.positionOffset.y - a.positionOffset.y, 1.0f), 0};
      self->ApplyPose(*entry, pose, offset);
      isAnimating = true;
    }
    co_await engine::NextFrame{};
    if (isAnimating) continue;
    co_await engine::EndOfFrame{};
    if (!finalVisibility && self && self->allLettersPositions) {
      for (auto& entry : *self->allLettersPositions) {
        if (!entry || !entry->animateLetter) continue;
        if (engine::ui::Text* letter = entry->dummyText.get()) letter->gameObject()->SetActive(false);
      }
    }
    co_return;
  }
}

// Letters enter left to right, shrinking from four times their size while fading in, hold for wait
// seconds, then slide off by the animator's own width, last letter first. Empty text has nothing
// to pose but still passes through the wait and raises the event.
engine::Routine CareerTextAnimator::StageCompletedRoutine(engine::Ref<CareerTextAnimator> self, std::string text,
                                                          float entrance, float wait, float exit) {
  co_await GenerateAnimationLetters(self, text, true);
  if (!self) co_return;
  const engine::Color color = self->textColor;
  // Keeps red, green and blue and drops only alpha, so the fade does not shift the hue.
  engine::Color clear = color;
  clear.a = 0;
  co_await LetterAnimation(self, entrance, kOverlap, false, false, 0, true,
                           LetterAnimationState{{}, {4, 4, 4}, {}, clear}, LetterAnimationState{{}, {1, 1, 1}, {}, color});
  co_await engine::WaitForSeconds{wait};
  if (!self) co_return;
  // The entrance left its elements in dummyText, so this pass reuses them and gives the entries
  // new windows.
  co_await LetterAnimation(self, exit, kOverlap, true, true, 0, false, LetterAnimationState{{}, {1, 1, 1}, {}, color},
                           LetterAnimationState{{self->OwnWidth(), 0, 0}, {1, 1, 1}, {}, color});
  if (!self) co_return;
  self->DestroyAnimationLetters();
  // Raised after the letters are gone, so a handler finds allLettersPositions empty.
  self->OnStageCompletedTextAnimationHandler.Invoke(self.get());
}

// The letters stand at rest through initialWait and then slide off, last one first. No event marks
// the end.
engine::Routine CareerTextAnimator::LateralExitRoutine(engine::Ref<CareerTextAnimator> self, std::string text,
                                                       float duration, float initialWait) {
  co_await GenerateAnimationLetters(self, text, true);
  if (!self) co_return;
  const engine::Color color = self->textColor;
  co_await LetterAnimation(self, duration, kOverlap, true, true, initialWait, false,
                           LetterAnimationState{{}, {1, 1, 1}, {}, color},
                           LetterAnimationState{{self->OwnWidth(), 0, 0}, {1, 1, 1}, {}, color});
  if (self) self->DestroyAnimationLetters();
}
