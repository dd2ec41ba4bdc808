/*
 * Implements a 4x4 float matrix: access by row and column, products, point and direction
 * transforms, inverse, and builders for placement and projection. The accessors step through the
 * sixteen floats as one column-by-column array, so they depend on the field order in the struct.
 * Vectors are columns, so translation sits in the fourth column and TRS is the same as Translate *
 * Rotate * Scale. LookAt turns two points into a Quaternion and hands it to TRS, while determinant
 * and inverse both work from one set of 2x2 minors.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Vector4 Matrix4x4::GetColumn(int index) const {
    // Each column is four adjacent floats, so column 3 starts at element 12. The index must be
    // 0..3; nothing here checks it.
    const float* c = &m00 + index * 4;
    return {c[0], c[1], c[2], c[3]};
}

Vector4 Matrix4x4::GetRow(int index) const {
    const float* m = &m00;
    // Neighbours in a row are four floats apart: row 1 is elements 1, 5, 9 and 13.
    return {m[index], m[index + 4], m[index + 8], m[index + 12]};
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
    float* c = &m00 + index * 4;
    c[0] = column.x;
    c[1] = column.y;
    c[2] = column.z;
    c[3] = column.w;
}

void Matrix4x4::SetRow(int index, Vector4 row) {
    float* m = &m00;
    m[index] = row.x;
    m[index + 4] = row.y;
    m[index + 8] = row.z;
    m[index + 12] = row.w;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            // The sum goes into a separate matrix, so a and b may be the same object and are still
            // read unmodified.
            r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) +
                          a(row, 3) * b(3, col);
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
            m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
            m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int c = 0; c < 4; ++c) {
        // Equality follows Vector4's own comparison, column by column, while isIdentity compares
        // the raw floats.
        if (a.GetColumn(c) != b.GetColumn(c)) return false;
    }
    return true;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector3 r{m00 * p.x + m01 * p.y + m02 * p.z + m03,
              m10 * p.x + m11 * p.y + m12 * p.z + m13,
              m20 * p.x + m21 * p.y + m22 * p.z + m23};
    // For an affine matrix the bottom row is 0, 0, 0, 1, so w is 1 and the result equals
    // MultiplyPoint3x4. Perspective puts -z here instead, which makes distant points shrink.
    float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
    w = 1.0f / w;
    return {r.x * w, r.y * w, r.z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03,
            m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z,
            m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
}

namespace {

// 2x2 sub-determinants shared by determinant and inverse.
struct Minors {
    // The s values come from rows 0 and 1, the c values from rows 2 and 3. Both number their
    // column pairs alike: 01, 02, 03, 12, 13, 23.
    float s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5;
};

Minors ComputeMinors(const Matrix4x4& m) {
    Minors n;
    n.s0 = m.m00 * m.m11 - m.m10 * m.m01;
    n.s1 = m.m00 * m.m12 - m.m10 * m.m02;
    n.s2 = m.m00 * m.m13 - m.m10 * m.m03;
    n.s3 = m.m01 * m.m12 - m.m11 * m.m02;
    n.s4 = m.m01 * m.m13 - m.m11 * m.m03;
    n.s5 = m.m02 * m.m13 - m.m12 * m.m03;
    n.c5 = m.m22 * m.m33 - m.m32 * m.m23;
    n.c4 = m.m21 * m.m33 - m.m31 * m.m23;
    n.c3 = m.m21 * m.m32 - m.m31 * m.m22;
    n.c2 = m.m20 * m.m33 - m.m30 * m.m23;
    n.c1 = m.m20 * m.m32 - m.m30 * m.m22;
    n.c0 = m.m20 * m.m31 - m.m30 * m.m21;
    return n;
}

float DeterminantOf(const Minors& n) {
    // Laplace expansion over the top two rows: each s is multiplied by the c of the other two
    // columns, so the indices add up to 5. Scale(2, 3, 4) has s0 = 6 and c5 = 4, giving 24.
    return n.s0 * n.c5 - n.s1 * n.c4 + n.s2 * n.c3 + n.s3 * n.c2 - n.s4 * n.c1 + n.s5 * n.c0;
}

}  // namespace

float Matrix4x4::determinant() const { return DeterminantOf(ComputeMinors(*this)); }

Matrix4x4 Matrix4x4::inverse() const {
    Minors n = ComputeMinors(*this);
    float det = DeterminantOf(n);
    // The test is for exact zero, so a tiny but valid scale still inverts: 0.001 on each axis has
    // a determinant near 1e-9. The finite check also catches NaN, which compares unequal to zero.
    if (det == 0.0f || !std::isfinite(det)) return zero();
    float inv = 1.0f / det;
    Matrix4x4 r;
    // Each entry is a cofactor from the transposed position divided by the determinant. The first
    // two result columns use the c minors and the last two use the s minors.
    r.m00 = (m11 * n.c5 - m12 * n.c4 + m13 * n.c3) * inv;
    r.m01 = (-m01 * n.c5 + m02 * n.c4 - m03 * n.c3) * inv;
    r.m02 = (m31 * n.s5 - m32 * n.s4 + m33 * n.s3) * inv;
    r.m03 = (-m21 * n.s5 + m22 * n.s4 - m23 * n.s3) * inv;

    r.m10 = (-m10 * n.c5 + m12 * n.c2 - m13 * n.c1) * inv;
    r.m11 = (m00 * n.c5 - m02 * n.c2 + m03 * n.c1) * inv;
    r.m12 = (-m30 * n.s5 + m32 * n.s2 - m33 * n.s1) * inv;
    r.m13 = (m20 * n.s5 - m22 * n.s2 + m23 * n.s1) * inv;

    r.m20 = (m10 * n.c4 - m11 * n.c2 + m13 * n.c0) * inv;
    r.m21 = (-m00 * n.c4 + m01 * n.c2 - m03 * n.c0) * inv;
    r.m22 = (m30 * n.s4 - m31 * n.s2 + m33 * n.s0) * inv;
    r.m23 = (-m20 * n.s4 + m21 * n.s2 - m23 * n.s0) * inv;

    r.m30 = (-m10 * n.c3 + m11 * n.c1 - m12 * n.c0) * inv;
    r.m31 = (m00 * n.c3 - m01 * n.c1 + m02 * n.c0) * inv;
    r.m32 = (-m30 * n.s3 + m31 * n.s1 - m32 * n.s0) * inv;
    r.m33 = (m20 * n.s3 - m21 * n.s1 + m22 * n.s0) * inv;
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) r(col, row) = (*this)(row, col);
    }
    return r;
}

bool Matrix4x4::isIdentity() const {
    Matrix4x4 id = identity();
    for (int i = 0; i < 16; ++i) {
        // Exact comparison: a matrix that is off by rounding is not identity, and a NaN element
        // gives false.
        if ((*this)[i] != id[i]) return false;
    }
    return true;
}

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion q, Vector3 s) {
    Matrix4x4 r = Rotate(q);
    // Scaling the columns of the rotation equals multiplying by Scale on the right, so scale acts
    // along the object's own axes before it is rotated.
    r.m00 *= s.x; r.m10 *= s.x; r.m20 *= s.x;
    r.m01 *= s.y; r.m11 *= s.y; r.m21 *= s.y;
    r.m02 *= s.z; r.m12 *= s.z; r.m22 *= s.z;
    // Set after scaling, so the position is not scaled. Rotate already left the bottom row as 0,
    // 0, 0, 1.
    r.m03 = pos.x;
    r.m13 = pos.y;
    r.m23 = pos.z;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 r = identity();
    r.m03 = v.x;
    r.m13 = v.y;
    r.m23 = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // Same terms as Quaternion's vector product, and q must be unit length because nothing is
    // normalized here. A 90 degree turn about +y has yy = wy = 1, so m02 = 1 and +z goes to +x.
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r;
    r.m00 = 1.0f - (yy + zz); r.m01 = xy - wz;          r.m02 = xz + wy;
    r.m10 = xy + wz;          r.m11 = 1.0f - (xx + zz); r.m12 = yz - wx;
    r.m20 = xz - wy;          r.m21 = yz + wx;          r.m22 = 1.0f - (xx + yy);
    r.m33 = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    Matrix4x4 r;
    r.m00 = v.x;
    r.m11 = v.y;
    r.m22 = v.z;
    r.m33 = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    // Half the vertical angle sets the zoom: 60 degrees gives 1 / tan(30) = 1.732. Dividing by
    // aspect in m00 fits the wider axis into the same -1..1 range.
    float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    float depth = zNear - zFar;
    Matrix4x4 r;
    r.m00 = cotangent / aspect;
    r.m11 = cotangent;
    // depth is negative when zFar > zNear. With 0.5 and 100, z = -0.5 gives -0.5 / 0.5 = -1 and z
    // = -100 gives 100 / 100 = 1.
    r.m22 = (zFar + zNear) / depth;
    r.m23 = 2.0f * zFar * zNear / depth;
    // Makes w equal to -z for the later divide; m33 must stay 0 for that.
    r.m32 = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity();
    r.m00 = 2.0f / (right - left);
    r.m11 = 2.0f / (top - bottom);
    // Negative because visible points have negative z. For 1 and 11, m22 = -0.2 and m23 = -1.2, so
    // z = -1 maps to -1 and z = -11 to 1.
    r.m22 = -2.0f / (zFar - zNear);
    r.m03 = -(right + left) / (right - left);
    r.m13 = -(top + bottom) / (top - bottom);
    r.m23 = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    // If LookRotation finds no usable forward direction it returns identity, and the result is a
    // plain translation.
    Quaternion q = Quaternion::LookRotation(to - from, up);
    return TRS(from, q, Vector3::one());
}

}  // namespace engine
