/*
 * A plain value type with a full set of default colours and modes, which Fields hands to a visitor
 * one by one under fixed string keys.
 */
#pragma once
// The look of one POM card, delivered with the promotion's view bundle: its
// colours, how its value badge reads and what a completed card does.

#include <cstdint>

#include "engine/FieldVisitor.h"
#include "engine/math/Color.h"

class POMItemUIDataSO {
 public:
  // The explicit numbers keep each value fixed if the enumerators are reordered or another is
  // added between them.
  enum class MultiplierType : int32_t { Value = 0, Percentage = 1 };
  enum class CompleteType : int32_t { Disappear = 0, SoldOutRibbon = 1 };

  // The outline and the black stroke start as opaque black, the other ten colours as opaque white.
  engine::Color textsColor{1, 1, 1, 1}, outlinesColor{0, 0, 0, 1}, progressBarColor{1, 1, 1, 1},
      bottomStrokeColor{1, 1, 1, 1}, strokeColor{1, 1, 1, 1}, blackStrokeColor{0, 0, 0, 1}, backgroundColor{1, 1, 1, 1},
      backgroundColor2{1, 1, 1, 1}, priceUnderlineColor{1, 1, 1, 1}, gradientColor{1, 1, 1, 1},
      insideGradientColor{1, 1, 1, 1}, insideStrokeColor{1, 1, 1, 1};
  MultiplierType multiplierType = MultiplierType::Value;
  CompleteType completeType = CompleteType::Disappear;

  // The keys are separate from the C++ member names: renaming a member is harmless, while changing
  // a key breaks the match with data written under the old one.
  void Fields(engine::FieldVisitor& v) {
    v.Field("textsColor", textsColor);
    v.Field("outlinesColor", outlinesColor);
    v.Field("progressBarColor", progressBarColor);
    v.Field("bottomStrokeColor", bottomStrokeColor);
    v.Field("strokeColor", strokeColor);
    v.Field("blackStrokeColor", blackStrokeColor);
    v.Field("backgroundColor", backgroundColor);
    v.Field("backgroundColor2", backgroundColor2);
    v.Field("priceUnderlineColor", priceUnderlineColor);
    v.Field("gradientColor", gradientColor);
    v.Field("insideGradientColor", insideGradientColor);
    v.Field("insideStrokeColor", insideStrokeColor);
    v.Field("multiplierType", multiplierType);
    v.Field("completeType", completeType);
  }
};
