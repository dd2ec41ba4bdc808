#include "engine/math/Random.h"

#include "engine/Engine.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

namespace {

Random::State Seeded(int seed) {
    Random::State s;
    s.s0 = static_cast<uint32_t>(seed);
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
    return s;
}

Random::State& Shared() {
    static Random::State state = Seeded(Random::kDefaultSeed);
    return state;
}

}  // namespace

void Random::InitState(int seed) { Shared() = Seeded(seed); }

Random::State Random::state() { return Shared(); }

void Random::setState(const State& s) { Shared() = s; }

void Random::ResetForTests() { InitState(kDefaultSeed); }

uint32_t Random::NextUInt() {
    State& s = Shared();
    uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

float Random::value() {
    // 23 random bits over 2^23 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

int Random::Range(int a, int b) {
    if (a == b) return a;
    // Differences go through 64 bits: the span of two ints may not fit in one.
    if (a < b) {
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
        return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(NextUInt() % span));
    }
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(a) - b);
    return static_cast<int>(static_cast<int64_t>(a) - static_cast<int64_t>(NextUInt() % span));
}

float Random::Range(float a, float b) {
    float t = value();
    // Weighted form hits both ends exactly at t = 0 and t = 1.
    float r = a * (1.0f - t) + b * t;
    // Rounding in between can still step just past an end.
    return Mathf::Clamp(r, Mathf::Min(a, b), Mathf::Max(a, b));
}

Vector2 Random::insideUnitCircle() {
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 Random::onUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() {
    Vector3 dir = onUnitSphere();
    return dir * std::cbrt(value());
}

Quaternion Random::rotation() {
    // Shoemake's uniform rotation from three uniforms.
    float u1 = value();
    float u2 = Range(0.0f, 2.0f * Mathf::PI);
    float u3 = Range(0.0f, 2.0f * Mathf::PI);
    float a = std::sqrt(1.0f - u1);
    float b = std::sqrt(u1);
    return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

}  // namespace engine

namespace {
// Each engine starts the shared generator from the same state, so runs repeat.
[[maybe_unused]] const bool kRandomResetRegistered = [] {
  engine::OnEngineReset(&engine::Random::ResetForTests);
  return true;
}();
}  // namespace
