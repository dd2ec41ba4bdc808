/*
 * Checks the QRTEasing curves, which take time t, start b, change c and duration d as floats,
 * against reference formulas in double. Curves() pairs each function with its reference, and two
 * tests walk that table, one comparing values at chosen times and the other checking the ends
 * against b and b + c. In and Out references double as building blocks, which OutIn joins into the
 * combined ones. Further tests pin the expo offsets, the back overshoot and a bounce breakpoint
 * with direct calls.
 */
#include "core/qrt/QRTEasing.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using QRT::Math::QRTEasing;
using Fn = float (*)(float, float, float, float);
// Reference in double, from the curve's formula.
using Formula = std::function<double(double t, double b, double c, double d)>;

constexpr double kPi = 3.14159265358979323846;

double Bounce(double t, double b, double c, double d) {
  double u = t / d;
  if (u < 1 / 2.75) return b + c * 7.5625 * u * u;
  if (u < 2 / 2.75) return b + c * (7.5625 * (u - 1.5 / 2.75) * (u - 1.5 / 2.75) + 0.75);
  if (u < 2.5 / 2.75) return b + c * (7.5625 * (u - 2.25 / 2.75) * (u - 2.25 / 2.75) + 0.9375);
  return b + c * (7.5625 * (u - 2.625 / 2.75) * (u - 2.625 / 2.75) + 0.984375);
}

Formula OutIn(Formula out, Formula in) {
  return [out, in](double t, double b, double c, double d) {
    return t < d / 2 ? out(2 * t, b, c / 2, d) : in(2 * t - d, b + c / 2, c / 2, d);
  };
}

// fn is the function under test and formula gives its expected value; name labels failures and
// also decides which rows the end-point test skips.
struct Curve {
  std::string name;
  Fn fn;
  Formula formula;
};

std::vector<Curve> Curves() {
  // Sets how far the back curves overshoot: inBack stays below b while u is under s / (s + 1),
  // about 0.63, and outBack peaks near b + 1.1 * c.
  const double s = 1.70158;
  // InOutBack uses this larger value, about 2.595; OutInBack keeps s because it is built from the
  // plain halves.
  const double s2 = 1.70158 * 1.525;
  Formula inQuad = [](double t, double b, double c, double d) { return b + c * std::pow(t / d, 2); };
  Formula outQuad = [](double t, double b, double c, double d) { double u = t / d; return b - c * u * (u - 2); };
  Formula inCubic = [](double t, double b, double c, double d) { return b + c * std::pow(t / d, 3); };
  Formula outCubic = [](double t, double b, double c, double d) { return b + c * (std::pow(t / d - 1, 3) + 1); };
  Formula inQuart = [](double t, double b, double c, double d) { return b + c * std::pow(t / d, 4); };
  Formula outQuart = [](double t, double b, double c, double d) { return b - c * (std::pow(t / d - 1, 4) - 1); };
  Formula inQuint = [](double t, double b, double c, double d) { return b + c * std::pow(t / d, 5); };
  Formula outQuint = [](double t, double b, double c, double d) { return b + c * (std::pow(t / d - 1, 5) + 1); };
  Formula inSine = [](double t, double b, double c, double d) { return b + c - c * std::cos(t / d * kPi / 2); };
  Formula outSine = [](double t, double b, double c, double d) { return b + c * std::sin(t / d * kPi / 2); };
  Formula inExpo = [](double t, double b, double c, double d) {
    // The offset applies everywhere but at t = 0, so the curve ends at b + 0.999 * c.
    return t == 0 ? b : b + c * std::pow(2, 10 * (t / d - 1)) - 0.001 * c;
  };
  Formula outExpo = [](double t, double b, double c, double d) {
    // Without the t == d case the end would be b + 1.001 * c * (1 - 1/1024), slightly past b + c.
    return t == d ? b + c : b + 1.001 * c * (1 - std::pow(2, -10 * t / d));
  };
  Formula inCirc = [](double t, double b, double c, double d) { double u = t / d; return b - c * (std::sqrt(1 - u * u) - 1); };
  Formula outCirc = [](double t, double b, double c, double d) { double u = t / d - 1; return b + c * std::sqrt(1 - u * u); };
  Formula inElastic = [](double t, double b, double c, double d) {
    double u = t / d;
    // At t = 0 the sine is 0.5, so the formula alone would give b - c / 2048; the early return
    // makes the start exact.
    if (t == 0) return b;
    if (u == 1) return b + c;
    double v = u - 1, p = 0.3 * d, sh = p / 4;
    return b - c * std::pow(2, 10 * v) * std::sin((v * d - sh) * 2 * kPi / p);
  };
  Formula outElastic = [](double t, double b, double c, double d) {
    double u = t / d;
    if (t == 0) return b;
    if (u == 1) return b + c;
    double p = 0.3 * d, sh = p / 4;
    return b + c + c * std::pow(2, -10 * u) * std::sin((u * d - sh) * 2 * kPi / p);
  };
  Formula inBack = [s](double t, double b, double c, double d) { double u = t / d; return b + c * u * u * ((s + 1) * u - s); };
  Formula outBack = [s](double t, double b, double c, double d) {
    double v = t / d - 1;
    return b + c * (v * v * ((s + 1) * v + s) + 1);
  };
  // Bounce run backwards in time and turned upside down; it starts from 0 because b is added
  // outside.
  Formula inBounce = [](double t, double b, double c, double d) { return b + c - Bounce(d - t, 0, c, d); };

  return {
      {"None", QRTEasing::EaseNone, [](double t, double b, double c, double d) { return b + t * c / d; }},
      {"InQuad", QRTEasing::EaseInQuad, inQuad},
      {"OutQuad", QRTEasing::EaseOutQuad, outQuad},
      {"InOutQuad", QRTEasing::EaseInOutQuad,
       [](double t, double b, double c, double d) {
         // h runs from 0 to 2 and the halves meet at h = 1, where the first gives c / 2 and the
         // second -c / 2 * (0 - 1), the same. At h = 2 the second gives -c / 2 * (-1 - 1) = c.
         double h = t / (d / 2);
         return h < 1 ? b + c / 2 * h * h : b - c / 2 * ((h - 1) * (h - 3) - 1);
       }},
      {"OutInQuad", QRTEasing::EaseOutInQuad, OutIn(outQuad, inQuad)},
      {"InCubic", QRTEasing::EaseInCubic, inCubic},
      {"OutCubic", QRTEasing::EaseOutCubic, outCubic},
      {"InOutCubic", QRTEasing::EaseInOutCubic,
       [](double t, double b, double c, double d) {
         double h = t / (d / 2);
         // In the second half h - 2 goes from -1 to 0, so the bracket goes from 1 to 2 and the
         // result from b + c / 2 to b + c.
         return h < 1 ? b + c / 2 * std::pow(h, 3) : b + c / 2 * (std::pow(h - 2, 3) + 2);
       }},
      {"OutInCubic", QRTEasing::EaseOutInCubic, OutIn(outCubic, inCubic)},
      {"InQuart", QRTEasing::EaseInQuart, inQuart},
      {"OutQuart", QRTEasing::EaseOutQuart, outQuart},
      {"InOutQuart", QRTEasing::EaseInOutQuart,
       [](double t, double b, double c, double d) {
         double h = t / (d / 2);
         return h < 1 ? b + c / 2 * std::pow(h, 4) : b - c / 2 * (std::pow(h - 2, 4) - 2);
       }},
      {"OutInQuart", QRTEasing::EaseOutInQuart, OutIn(outQuart, inQuart)},
      {"InQuint", QRTEasing::EaseInQuint, inQuint},
      {"OutQuint", QRTEasing::EaseOutQuint, outQuint},
      {"InOutQuint", QRTEasing::EaseInOutQuint,
       [](double t, double b, double c, double d) {
         double h = t / (d / 2);
         return h < 1 ? b + c / 2 * std::pow(h, 5) : b + c / 2 * (std::pow(h - 2, 5) + 2);
       }},
      {"OutInQuint", QRTEasing::EaseOutInQuint, OutIn(outQuint, inQuint)},
      {"InSine", QRTEasing::EaseInSine, inSine},
      {"OutSine", QRTEasing::EaseOutSine, outSine},
      {"InOutSine", QRTEasing::EaseInOutSine,
       [](double t, double b, double c, double d) { return b - c / 2 * (std::cos(kPi * t / d) - 1); }},
      {"OutInSine", QRTEasing::EaseOutInSine, OutIn(outSine, inSine)},
      {"InExpo", QRTEasing::EaseInExpo, inExpo},
      {"OutExpo", QRTEasing::EaseOutExpo, outExpo},
      {"InOutExpo", QRTEasing::EaseInOutExpo,
       [](double t, double b, double c, double d) {
         if (t == 0) return b;
         if (t == d) return b + c;
         double h = t / (d / 2);
         // The halves don't quite meet: just below h = 1 the first is near b + 0.4995 * c, and at
         // h = 1 the second gives b + 0.50025 * c.
         return h < 1 ? b + c / 2 * std::pow(2, 10 * (h - 1)) - 0.0005 * c
                      : b + c / 2 * 1.0005 * (2 - std::pow(2, -10 * (h - 1)));
       }},
      {"OutInExpo", QRTEasing::EaseOutInExpo, OutIn(outExpo, inExpo)},
      {"InCirc", QRTEasing::EaseInCirc, inCirc},
      {"OutCirc", QRTEasing::EaseOutCirc, outCirc},
      {"InOutCirc", QRTEasing::EaseInOutCirc,
       [](double t, double b, double c, double d) {
         double h = t / (d / 2);
         return h < 1 ? b - c / 2 * (std::sqrt(1 - h * h) - 1) : b + c / 2 * (std::sqrt(1 - (h - 2) * (h - 2)) + 1);
       }},
      {"OutInCirc", QRTEasing::EaseOutInCirc, OutIn(outCirc, inCirc)},
      {"InElastic", QRTEasing::EaseInElastic, inElastic},
      {"OutElastic", QRTEasing::EaseOutElastic, outElastic},
      {"InOutElastic", QRTEasing::EaseInOutElastic,
       [](double t, double b, double c, double d) {
         double h = t / (d / 2);
         if (t == 0) return b;
         if (h == 2) return b + c;
         double v = h - 1, p = 0.45 * d, sh = p / 4;
         double w = std::sin((v * d - sh) * 2 * kPi / p);
         return h < 1 ? b - c / 2 * std::pow(2, 10 * v) * w : b + c + c / 2 * std::pow(2, -10 * v) * w;
       }},
      {"OutInElastic", QRTEasing::EaseOutInElastic, OutIn(outElastic, inElastic)},
      {"InBack", QRTEasing::EaseInBack, inBack},
      {"OutBack", QRTEasing::EaseOutBack, outBack},
      {"InOutBack", QRTEasing::EaseInOutBack,
       [s2](double t, double b, double c, double d) {
         double h = t / (d / 2);
         if (h < 1) return b + c / 2 * h * h * ((s2 + 1) * h - s2);
         double v = h - 2;
         return b + c / 2 * (v * v * ((s2 + 1) * v + s2) + 2);
       }},
      {"OutInBack", QRTEasing::EaseOutInBack, OutIn(outBack, inBack)},
      {"OutBounce", QRTEasing::EaseOutBounce, Bounce},
      {"InBounce", QRTEasing::EaseInBounce, inBounce},
      {"InOutBounce", QRTEasing::EaseInOutBounce,
       [](double t, double b, double c, double d) {
         return t < d / 2 ? b + (c - Bounce(d - 2 * t, 0, c, d)) / 2 : b + c / 2 + Bounce(2 * t - d, 0, c, d) / 2;
       }},
      {"OutInBounce", QRTEasing::EaseOutInBounce, OutIn(Bounce, inBounce)},
  };
}

TEST(QRTEasingTest, ThereAreFortyOneCurves) { EXPECT_EQ(Curves().size(), 41u); }

TEST(QRTEasingTest, EveryCurveFollowsItsFormula) {
  const float b = 2.0f, c = 3.0f, d = 2.0f;
  const std::vector<float> times{0.0f, 0.3f, 0.5f, 0.9f, 1.0f, 1.37f, 1.5f, 1.8f, 2.0f};
  for (const Curve& curve : Curves()) {
    // With d = 2 the times include both ends and the midpoint, where InOut and OutIn curves change
    // formula, and they reach all four bounce pieces.
    for (float t : times) {
      const double expected = curve.formula(t, b, c, d);
      // The tolerance is relative above 1, as float error grows with the value: an expected 5
      // allows 1e-4.
      EXPECT_NEAR(curve.fn(t, b, c, d), expected, 2e-5 * std::max(1.0, std::fabs(expected)))
          << curve.name << " at t=" << t;
    }
  }
}

TEST(QRTEasingTest, CurvesStartAtBAndEndAtBPlusC) {
  const float b = -4.0f, c = 10.0f, d = 0.75f;
  for (const Curve& curve : Curves()) {
    // Skips the four expo rows by name. EaseInExpo ends at -4 + 9.99 = 5.99, not 6, far outside
    // the 1e-5 allowed here.
    if (curve.name.find("Expo") != std::string::npos) continue;
    EXPECT_NEAR(curve.fn(0.0f, b, c, d), b, 1e-5f) << curve.name;
    EXPECT_NEAR(curve.fn(d, b, c, d), b + c, 1e-5f) << curve.name;
  }
}

TEST(QRTEasingTest, ExpoCurvesMissTheirEndsByTheirOffsets) {
  const float b = 0.0f, c = 1000.0f, d = 1.0f;
  EXPECT_EQ(QRTEasing::EaseInExpo(0.0f, b, c, d), b);
  // Just after the start 2^-10 - 0.001 is about -0.0000234, so the curve steps slightly below b.
  EXPECT_NEAR(QRTEasing::EaseInExpo(1e-6f, b, c, d), b - 0.000023f * c, 0.001f);
  EXPECT_NEAR(QRTEasing::EaseInExpo(d, b, c, d), b + 0.999f * c, 1e-3f);
  EXPECT_EQ(QRTEasing::EaseOutExpo(d, b, c, d), b + c);
  EXPECT_EQ(QRTEasing::EaseInOutExpo(0.0f, b, c, d), b);
  EXPECT_EQ(QRTEasing::EaseInOutExpo(d, b, c, d), b + c);
}

TEST(QRTEasingTest, OutBackOvershootsAndOutBounceSwitchesPieceAtItsBreakpoint) {
  // Scans u in steps of 0.001. The maximum lies at u = 1 - 2s / (3(s + 1)), about 0.58 for s =
  // 1.70158.
  float peak = 0.0f;
  float peakU = 0.0f;
  for (int i = 0; i <= 1000; ++i) {
    float u = i / 1000.0f;
    float v = QRTEasing::EaseOutBack(u, 0.0f, 1.0f, 1.0f);
    if (v > peak) {
      peak = v;
      peakU = u;
    }
  }
  EXPECT_NEAR(peak, 1.1f, 0.01f);
  EXPECT_NEAR(peakU, 0.58f, 0.02f);
  // At u = 1/2.75 the second piece applies: 7.5625 * (u - 1.5/2.75)^2 + 0.75 = 1.
  const float u = 0.36363637f;
  EXPECT_NEAR(QRTEasing::EaseOutBounce(u, 0.0f, 1.0f, 1.0f), 1.0f, 1e-5f);
  // Just before the breakpoint the first piece gives 7.5625 * 0.1296, about 0.980; the second
  // would already give about 1.010.
  EXPECT_LT(QRTEasing::EaseOutBounce(0.36f, 0.0f, 1.0f, 1.0f), 0.99f);
}

TEST(QRTEasingTest, ACurveIsUsableAsAnEaseFunction) {
  QRTEasing::EaseFunction fn = QRTEasing::EaseInOutSine;
  EXPECT_FLOAT_EQ(fn(0.5f, 0.0f, 2.0f, 1.0f), 1.0f);
}

}  // namespace
