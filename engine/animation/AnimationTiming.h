#pragma once

// Crossing tests shared by animator states and legacy playback: did time
// moving from `prev` to `now` pass a point? `inclusive` counts a point equal to
// `prev` (the first step after a start, so things at time 0 happen).
//
// Times are sums of float frame steps, which fall a hair short of round
// values (ten steps of 0.01f make 0.0999999...); both ends are read kTolerance
// later, so a point reached "exactly" counts in that step and not the next.

#include <cmath>
#include <optional>

namespace engine::animation_timing {

constexpr double kTolerance = 1e-6;

// The first of the points offset + k * period, k = 0, 1, ... that the move
// passes, if any.
inline std::optional<double> FirstRepeatingCrossing(double offset, double period, double prev, double now,
                                                    bool inclusive) {
    if (!(period > 0.0) || now < prev || (now == prev && !inclusive)) {
        return std::nullopt;
    }
    const double lo = inclusive ? prev : prev + kTolerance;
    const double hi = now + kTolerance;
    double k = std::ceil((lo - offset) / period);
    if (k < 0.0) {
        k = 0.0;
    }
    double point = offset + k * period;
    if (point < lo || (point == lo && !inclusive)) {
        point += period;
    }
    if (point > hi) {
        return std::nullopt;
    }
    return point;
}

inline bool CrossesRepeating(double offset, double period, double prev, double now, bool inclusive) {
    return FirstRepeatingCrossing(offset, period, prev, now, inclusive).has_value();
}

inline bool CrossesOnce(double point, double prev, double now, bool inclusive) {
    if (now < prev) {
        return false;
    }
    const double lo = inclusive ? prev : prev + kTolerance;
    return (point > lo || (inclusive && point == lo)) && point <= now + kTolerance;
}

// `now` has reached `point` (same tolerance).
inline bool Reached(double now, double point) { return now + kTolerance >= point; }

}  // namespace engine::animation_timing
