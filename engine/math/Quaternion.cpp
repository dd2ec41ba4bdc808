/*
 * Builds, converts and blends rotations stored as quaternions. Angles enter and leave in degrees,
 * but each quaternion holds the sine and cosine of half the angle, hence the halving and doubling
 * throughout. LookRotation goes through an orthonormal basis, or through FromToRotation when up
 * gives no roll. Normalize ends most of the computed paths and falls back to identity, so unusable
 * input becomes no rotation.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

// Wraps degrees into [0, 360); tiny negatives that would round to 360 become 0.
float WrapDegrees(float angle) {
    // floor rounds down for negatives too: -90 / 360 gives -1, so the result is 270, and 450
    // becomes 90.
    float a = angle - std::floor(angle / 360.0f) * 360.0f;
    if (a >= 360.0f || a < 0.0f) a = 0.0f;
    return a;
}

// Rotation from an orthonormal basis given as matrix columns (right, up, forward).
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // m[row][col]: column 0 = r, column 1 = u, column 2 = f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    // The trace equals 4w² - 1. The branches choose a component large enough to divide by, since s
    // is four times that component.
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        // A positive trace means w is above 0.5, so s is above 2. Identity has trace 3, s = 4 and
        // w = 1.
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q.w = 0.25f * s;
        q.x = (m21 - m12) / s;
        q.y = (m02 - m20) / s;
        q.z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        // A half turn about x has trace -1 and m00 = 1, so s = 4, x = 1 and w = 0; dividing by w
        // would fail here.
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q.w = (m21 - m12) / s;
        q.x = 0.25f * s;
        q.y = (m01 + m10) / s;
        q.z = (m02 + m20) / s;
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q.w = (m02 - m20) / s;
        q.x = (m01 + m10) / s;
        q.y = 0.25f * s;
        q.z = (m12 + m21) / s;
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q.w = (m10 - m01) / s;
        q.x = (m02 + m20) / s;
        q.y = (m12 + m21) / s;
        q.z = 0.25f * s;
    }
    return Quaternion::Normalize(q);
}

// Any unit vector perpendicular to the unit vector v.
Vector3 AnyPerpendicular(Vector3 v) {
    Vector3 c = Vector3::Cross(Vector3::right(), v);
    // The first cross product vanishes when v lies along the x axis, and +y is then perpendicular
    // to it.
    if (c.sqrMagnitude() < 1e-6f) c = Vector3::Cross(Vector3::up(), v);
    return c.normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    float hx = x * Mathf::Deg2Rad * 0.5f;
    float hy = y * Mathf::Deg2Rad * 0.5f;
    float hz = z * Mathf::Deg2Rad * 0.5f;
    Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    // The rightmost factor acts first: z, then x, then y. eulerAngles takes the angles apart in
    // this same order, so the two must change together.
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = Normalize(*this);
    // Rotation matrix entries of q; R = Ry * Rx * Rz gives
    // m12 = -sin(x), m02 = sin(y)cos(x), m22 = cos(y)cos(x), m10 = cos(x)sin(z), m11 = cos(x)cos(z).
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    float m00 = 1.0f - 2.0f * (yy + zz);
    float m02 = 2.0f * (xz + wy);
    float m10 = 2.0f * (xy + wz);
    float m11 = 1.0f - 2.0f * (xx + zz);
    float m12 = 2.0f * (yz - wx);
    float m20 = 2.0f * (xz - wy);
    float m22 = 1.0f - 2.0f * (xx + yy);

    // This is the size of cos(x), never negative, so x comes out between -90 and 90 before
    // wrapping; -30 is returned as 330.
    float cosX = std::sqrt(m02 * m02 + m22 * m22);
    float ex = std::atan2(-m12, cosX);
    float ey, ez;
    if (cosX > 1e-6f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis; put it all in y.
        ey = std::atan2(-m20, m00);
        // At x = 90 the matrix holds only y - z, so y = 30, z = 10 reads back as y = 20, z = 0:
        // other angles, same rotation.
        ez = 0.0f;
    }
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    // q and -q are the same rotation; keeping w non-negative limits the angle to 0..180. A 270
    // degree turn about +y comes back as 90 about -y.
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    angle = 2.0f * std::atan2(s, q.w) * Mathf::Rad2Deg;
    // With almost no rotation the axis is undefined, and dividing by s would only magnify rounding
    // noise.
    if (s < 1e-7f) {
        axis = Vector3::right();
        angle = 0.0f;
    } else {
        axis = Vector3{q.x / s, q.y / s, q.z / s};
    }
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    float half = angle * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(upwards, f);
    // r also scales with the length of upwards, which is not normalized, so a very short up vector
    // takes this branch too.
    if (r.sqrMagnitude() < 1e-12f) {
        // Up parallel to forward: no roll is defined; take the shortest turn from +z.
        return FromToRotation(Vector3::forward(), f);
    }
    r = r.normalized();
    // f and r are perpendicular unit vectors, so u already has length 1.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
    Vector3 from = fromDirection.normalized();
    Vector3 to = toDirection.normalized();
    if (from.sqrMagnitude() == 0.0f || to.sqrMagnitude() == 0.0f) return identity();
    float d = Vector3::Dot(from, to);
    if (d >= 1.0f - 1e-6f) return identity();
    // For opposite directions the cross product vanishes, so use a half turn about any
    // perpendicular axis; w = cos(90) = 0.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = AnyPerpendicular(from);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vector3 c = Vector3::Cross(from, to);
    // The cross product has length sin(angle) and 1 + d is 1 + cos(angle), which stand in the
    // ratio of the half-angle sine to cosine. At 90 degrees both are 1 and normalize to 0.707.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosTheta = Dot(a, b);
    // Take the short way round.
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    float wa, wb;
    // Near-equal rotations make sinTheta tiny, so plain linear weights replace the division.
    if (cosTheta > 0.9999f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        float theta = std::acos(Mathf::Min(cosTheta, 1.0f));
        float sinTheta = std::sin(theta);
        // For theta = 60 degrees and t = 0.5 both weights are 0.5 / 0.866 = 0.577. A t outside
        // 0..1 carries on past the ends.
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    float s = 1.0f - t;
    // Follows the same arc as the slerp, but not at an even angular speed.
    return Normalize({a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t, a.w * s + b.w * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Avoids dividing by zero and returns the exact target.
    if (angle == 0.0f) return to;
    // The cap at 1 prevents overshoot. With 90 degrees to go and a step of 30, t is 1/3.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (n == 0.0f) return identity();
    // Dividing by the squared length makes this a true inverse for non-unit input as well: length
    // 2 gives length 1/2.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as the same rotation, unlike operator==. The cap keeps
    // rounding from pushing acos outside its domain.
    float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return dot > 1.0f - kEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float m = std::sqrt(Dot(q, q));
    // A NaN length passes the first test, so the finite check is needed to catch it.
    if (m < Mathf::Epsilon || !std::isfinite(m)) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

}  // namespace engine
