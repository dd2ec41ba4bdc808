/*
 * Checks the matrix code against hand-worked values and against the Quaternion and Vector3
 * operations it should agree with. Two ExpectNear overloads compare vectors and whole matrices
 * within a tolerance, while layout checks use exact equality because those values are only copied.
 * The cases run from storage order through TRS and inverse to the projections and LookAt.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(Vector3 expected, Vector3 actual, float tol = 1e-4f) {
    EXPECT_NEAR(expected.x, actual.x, tol);
    EXPECT_NEAR(expected.y, actual.y, tol);
    EXPECT_NEAR(expected.z, actual.z, tol);
}

void ExpectNear(const Matrix4x4& expected, const Matrix4x4& actual, float tol = 1e-4f) {
    // The reported element is a column-major index: element 13 is row 1, column 3.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(expected[i], actual[i], tol) << "element " << i;
}

TEST(Matrix4x4Test, ColumnMajorLayout) {
    Matrix4x4 t = Matrix4x4::Translate({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(1.0f, t.m03);
    EXPECT_EQ(1.0f, t[12]);
    EXPECT_EQ(2.0f, t[13]);
    EXPECT_EQ(3.0f, t(2, 3));
    EXPECT_TRUE(t.GetColumn(3).ExactlyEquals({1.0f, 2.0f, 3.0f, 1.0f}));
    EXPECT_TRUE(t.GetRow(0).ExactlyEquals({1.0f, 0.0f, 0.0f, 1.0f}));
    Matrix4x4 m;
    m.SetRow(1, {1.0f, 2.0f, 3.0f, 4.0f});
    EXPECT_EQ(3.0f, m.m12);
    m.SetColumn(0, {5.0f, 6.0f, 7.0f, 8.0f});
    // Column 0 is written after row 1, so it replaces the 1 that SetRow put in m10.
    EXPECT_EQ(6.0f, m.m10);
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
    EXPECT_FALSE(t.isIdentity());
}

TEST(Matrix4x4Test, TrsAppliesScaleThenRotationThenTranslation) {
    const Vector3 pos{1.0f, -2.0f, 5.0f};
    // Turns on all three axes with an uneven scale make a wrong multiplication order show up.
    const Quaternion rot = Quaternion::Euler(20.0f, 70.0f, -35.0f);
    const Vector3 scale{2.0f, 0.5f, 3.0f};
    const Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    const Vector3 points[] = {{0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f}, {-4.0f, 0.5f, 8.0f}};
    for (Vector3 p : points) {
        Vector3 expected = pos + rot * Vector3::Scale(scale, p);
        ExpectNear(expected, m.MultiplyPoint3x4(p));
        ExpectNear(expected, m.MultiplyPoint(p));
        // Directions take no position, so pos is left out of the expected value.
        ExpectNear(rot * Vector3::Scale(scale, p), m.MultiplyVector(p));
    }
    ExpectNear(Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale), m);
}

TEST(Matrix4x4Test, InverseUndoesTrs) {
    const Matrix4x4 m = Matrix4x4::TRS({3.0f, 4.0f, -1.0f}, Quaternion::Euler(10.0f, 200.0f, 45.0f), {1.5f, 2.0f, 0.25f});
    ExpectNear(Matrix4x4::identity(), m * m.inverse());
    ExpectNear(Matrix4x4::identity(), m.inverse() * m);
    Vector3 p{7.0f, -3.0f, 2.0f};
    ExpectNear(p, m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)));
    // Rotation has determinant 1 and translation adds nothing, so only the scale product, 0.75,
    // remains.
    EXPECT_NEAR(1.5f * 2.0f * 0.25f, m.determinant(), 1e-4f);
}

TEST(Matrix4x4Test, SingularInverseIsZero) {
    Matrix4x4 flat = Matrix4x4::Scale({1.0f, 0.0f, 1.0f});
    EXPECT_EQ(0.0f, flat.determinant());
    // Zero tolerance: the singular branch must return exact zeros.
    ExpectNear(Matrix4x4::zero(), flat.inverse(), 0.0f);
}

TEST(Matrix4x4Test, DeterminantAndTranspose) {
    EXPECT_NEAR(24.0f, Matrix4x4::Scale({2.0f, 3.0f, 4.0f}).determinant(), 1e-5f);
    Matrix4x4 m = Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, Quaternion::Euler(0.0f, 30.0f, 0.0f), Vector3::one());
    Matrix4x4 t = m.transpose();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_EQ(m(r, c), t(c, r));
    }
    // A rotation's inverse is its transpose.
    Matrix4x4 rot = Matrix4x4::Rotate(Quaternion::Euler(40.0f, 10.0f, 80.0f));
    ExpectNear(rot.transpose(), rot.inverse());
}

TEST(Matrix4x4Test, PerspectiveMapsNearAndFarToClipRange) {
    const float zNear = 0.5f, zFar = 100.0f;
    Matrix4x4 p = Matrix4x4::Perspective(60.0f, 2.0f, zNear, zFar);
    // The camera looks down -z in view space.
    ExpectNear({0.0f, 0.0f, -1.0f}, p.MultiplyPoint({0.0f, 0.0f, -zNear}));
    // Looser tolerance than at the near plane.
    ExpectNear({0.0f, 0.0f, 1.0f}, p.MultiplyPoint({0.0f, 0.0f, -zFar}), 1e-3f);
    // Top edge of the view at the near plane: tan(30 deg) * near.
    float top = std::tan(30.0f * Mathf::Deg2Rad) * zNear;
    // top is about 0.289; times 1.732 that is 0.5, and dividing by w = 0.5 gives 1.
    EXPECT_NEAR(1.0f, p.MultiplyPoint({0.0f, top, -zNear}).y, 1e-4f);
    // With aspect 2 the right edge is twice as far out as the top edge.
    EXPECT_NEAR(1.0f, p.MultiplyPoint({top * 2.0f, 0.0f, -zNear}).x, 1e-4f);
}

TEST(Matrix4x4Test, OrthoMapsBoxToUnitCube) {
    Matrix4x4 o = Matrix4x4::Ortho(-4.0f, 4.0f, -2.0f, 2.0f, 1.0f, 11.0f);
    ExpectNear({-1.0f, -1.0f, -1.0f}, o.MultiplyPoint({-4.0f, -2.0f, -1.0f}));
    // The far face is at z = -11 because the distances are measured along -z.
    ExpectNear({1.0f, 1.0f, 1.0f}, o.MultiplyPoint({4.0f, 2.0f, -11.0f}));
}

TEST(Matrix4x4Test, LookAtPlacesAndFaces) {
    Vector3 from{1.0f, 2.0f, 3.0f}, to{1.0f, 2.0f, 10.0f};
    Matrix4x4 m = Matrix4x4::LookAt(from, {11.0f, 2.0f, 3.0f}, Vector3::up());
    ExpectNear(from, m.MultiplyPoint3x4(Vector3::zero()));
    // The target lies along +x from the start, so local +z must turn to +x.
    ExpectNear(Vector3::right(), m.MultiplyVector(Vector3::forward()));
    ExpectNear(Vector3::up(), m.MultiplyVector(Vector3::up()));
    // Here the target is straight along +z, so no rotation is left, only the translation.
    ExpectNear(Matrix4x4::Translate(from), Matrix4x4::LookAt(from, to, Vector3::up()));
}

}  // namespace
}  // namespace engine
