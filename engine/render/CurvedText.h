#pragma once
// Bends a rich-text label's glyphs along a curve: each glyph is lifted by the
// curve at its place across the text (0 the left edge, 1 the right) times a
// scale, and turned to follow the curve's slope there. The scale comes from
// a table by the text's character count.

#include <vector>

#include "engine/Behaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/RichTextLabel.h"

namespace engine {

class CurvedText : public Behaviour {
 public:
  AnimationCurve vertexCurve;
  // Used when the table has no row for the text's length.
  float curveScale = 1.0f;
  std::vector<CountedValue> curveScales;

  void Setup(AnimationCurve curve, std::vector<CountedValue> scales);
  // Bends the label on the same object, laid out afresh; nothing without one.
  void CurveText();
  // The scale CurveText uses for the label's current text.
  float ScaleFor(const RichTextLabel& label) const;

  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
