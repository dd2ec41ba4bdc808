#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Axis-aligned 2D rectangle from (x, y) with width and height (either may be negative).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    // Edges as stored: with a negative width xMin lies right of xMax.
    constexpr float xMin() const { return x; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMin() const { return y; }
    constexpr float yMax() const { return y + height; }
    // Moving one edge keeps the opposite edge in place.
    constexpr void setXMin(float v) { float oldMax = xMax(); x = v; width = oldMax - x; }
    constexpr void setYMax(float v) { height = v - y; }

    constexpr Vector2 position() const { return {x, y}; }
    constexpr void setPosition(Vector2 p) { x = p.x; y = p.y; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr void setCenter(Vector2 c) { x = c.x - width / 2.0f; y = c.y - height / 2.0f; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr void Set(float nx, float ny, float w, float h) { x = nx; y = ny; width = w; height = h; }

    // Min edges inclusive, max edges exclusive. Without allowInverse, a negative width or
    // height contains nothing; with it, an inverted rect contains what its mirror would.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool Contains(Vector3 p) const { return Contains(Vector2{p.x, p.y}); }
    constexpr bool Contains(Vector3 p, bool allowInverse) const {
        if (!allowInverse) return Contains(p);
        bool inX = (width < 0.0f && p.x <= x && p.x > x + width) || (width >= 0.0f && p.x >= x && p.x < x + width);
        bool inY = (height < 0.0f && p.y <= y && p.y > y + height) || (height >= 0.0f && p.y >= y && p.y < y + height);
        return inX && inY;
    }
    // Strict overlap: touching edges do not count.
    constexpr bool Overlaps(const Rect& o) const {
        return o.x + o.width > x && o.x < x + width && o.y + o.height > y && o.y < y + height;
    }
    constexpr bool Overlaps(const Rect& o, bool allowInverse) const {
        if (!allowInverse) return Overlaps(o);
        return Normalized().Overlaps(o.Normalized());
    }

    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

private:
    constexpr Rect Normalized() const {
        return MinMaxRect(Mathf::Min(x, x + width), Mathf::Min(y, y + height), Mathf::Max(x, x + width),
                          Mathf::Max(y, y + height));
    }
};

}  // namespace engine
