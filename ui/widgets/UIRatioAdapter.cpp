/*
 * Turns the notch heights, given in screen pixels, into canvas units and insets this element by
 * them at top and bottom. Fit does the whole job and keeps the results for TopMargin and
 * BottomMargin. Both stay as they were when there is no notch, no canvas or no screen height.
 */
#include "ui/widgets/UIRatioAdapter.h"

#include <cmath>
#include <limits>

#include "core/GameUtils.h"
#include "engine/FieldVisitor.h"
#include "engine/Screen.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "presentation/quality/NotchUtils.h"
#include "ui/UIRoot.h"
#include "ui/widgets/RectTransformExtensions.h"

ENGINE_REGISTER_TYPE(UIRatioAdapter, engine::Component);

void UIRatioAdapter::Fit() {
  if (!UIRoot::HasNotch()) return;
  float topInset = 0.0f;
  float bottomInset = 0.0f;
  for (const NotchUtils::NotchData& notch : NotchUtils::GetNotchesData()) {
    // Two notches on one side do not add up: the later one in the list counts.
    if (notch.position == NotchUtils::NotchPosition::Top) topInset = static_cast<float>(notch.height);
    if (notch.position == NotchUtils::NotchPosition::Bottom) bottomInset = static_cast<float>(notch.height);
  }
  const float screenHeight = static_cast<float>(engine::Screen::height());
  // Without a bottom notch a small share of the screen height is kept free: 0.6 percent of 2000
  // pixels is 12.
  if (std::fabs(bottomInset) < 1e-5f) bottomInset = screenHeight * ANDROID_PERMANENT_BOTTOM_MARGIN_HEIGHT_PERCENT / 100.0f;
  engine::ui::Canvas* canvas = GameUtils::GetCanvas(transform());
  const auto* canvasRect = canvas != nullptr ? engine::ui::RectTransform::Of(canvas->gameObject()) : nullptr;
  if (canvasRect == nullptr || screenHeight <= 0.0f) return;
  // A canvas 1000 units high on a screen of 2000 pixels gives 0.5, so a notch of 80 pixels becomes
  // a margin of 40.
  const float toCanvas = canvasRect->rect().height / screenHeight;
  topMargin = topInset * toCanvas;
  bottomMargin = bottomInset * toCanvas;
  const float keep = std::numeric_limits<float>::infinity();
  RectTransformExtensions::SetRectTransform(engine::ui::RectTransform::Of(gameObject()), topMargin, bottomMargin, keep, keep);
}

void UIRatioAdapter::Fields(engine::FieldVisitor& v) { engine::MonoBehaviour::Fields(v); }
