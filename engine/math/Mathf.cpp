#include "engine/math/Mathf.h"

#include <cmath>
#include <cstdint>

namespace engine {

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Critically damped spring with a cubic approximation of exp(-omega * dt).
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;

    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;

    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Never pass the target; arriving there stops the motion (also with a zero deltaTime,
    // where dividing the remaining distance by it would give NaN).
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = 0.0f;
    }
    return output;
}

namespace {

uint32_t HashCell(uint32_t x, uint32_t y) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

float Gradient(uint32_t ix, uint32_t iy, float dx, float dy) {
    // Eight unit-ish gradient directions.
    switch (HashCell(ix, iy) & 7u) {
        case 0: return dx + dy;
        case 1: return -dx + dy;
        case 2: return dx - dy;
        case 3: return -dx - dy;
        case 4: return dx;
        case 5: return -dx;
        case 6: return dy;
        default: return -dy;
    }
}

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
    // Beyond 2^62 the cell index no longer fits; such inputs carry no fractional part anyway.
    if (!(std::fabs(x) < 4.6e18f) || !(std::fabs(y) < 4.6e18f)) return 0.5f;
    float fx = std::floor(x), fy = std::floor(y);
    uint32_t ix = static_cast<uint32_t>(static_cast<int64_t>(fx));
    uint32_t iy = static_cast<uint32_t>(static_cast<int64_t>(fy));
    float dx = x - fx, dy = y - fy;
    float u = Fade(dx), v = Fade(dy);
    float n00 = Gradient(ix, iy, dx, dy);
    float n10 = Gradient(ix + 1u, iy, dx - 1.0f, dy);
    float n01 = Gradient(ix, iy + 1u, dx, dy - 1.0f);
    float n11 = Gradient(ix + 1u, iy + 1u, dx - 1.0f, dy - 1.0f);
    float nx0 = LerpUnclamped(n00, n10, u);
    float nx1 = LerpUnclamped(n01, n11, u);
    float n = LerpUnclamped(nx0, nx1, v);  // within about [-1, 1]
    return Clamp01(n * 0.5f + 0.5f);
}

}  // namespace engine
