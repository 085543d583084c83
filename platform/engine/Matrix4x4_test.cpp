/*
 * Checks the matrix operations against one shared transform with a worked result, so a wrong order
 * or convention shows up as a wrong point. The same point (1, 0, 1) and its image (5, 2, 1) are
 * then taken backwards through the inverse and again through a product of single transforms. A
 * separate matrix with an altered bottom row covers the projective divide.
 */
#include "engine/Matrix4x4.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class Matrix4x4Test : public ::testing::Test {
protected:
    const Vector3 position{1, 2, 3};
    const Quaternion rotation = Quaternion::Euler(0, 90, 0);
    const Vector3 scale{2, 3, 4};
    // Members are initialised in declaration order, so this must stay below the three parts it is
    // built from.
    const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
};

TEST_F(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
    // (1, 0, 1) scaled -> (2, 0, 4), yawed 90 -> (4, 0, -2), moved -> (5, 2, 1).
    EXPECT_TRUE(trs.MultiplyPoint3x4(Vector3(1, 0, 1)) == Vector3(5, 2, 1));
    EXPECT_TRUE(trs.MultiplyPoint(Vector3(1, 0, 1)) == Vector3(5, 2, 1));
    EXPECT_TRUE(trs.MultiplyVector(Vector3(1, 0, 1)) == Vector3(4, 0, -2));
    EXPECT_TRUE(trs.GetPosition() == position);
    EXPECT_TRUE(trs.Rotation() == rotation);
    EXPECT_TRUE(trs.LossyScale() == scale);
    // The product of the scales, 2 * 3 * 4; a rotation contributes a factor of 1 and the
    // translation nothing.
    EXPECT_NEAR(trs.Determinant(), 24.0f, 1e-4f);
}

TEST_F(Matrix4x4Test, InverseUndoesTheTransform) {
    const Matrix4x4 inverse = trs.Inverse();
    EXPECT_TRUE((inverse * trs).IsIdentity());
    EXPECT_TRUE(inverse.MultiplyPoint3x4(Vector3(5, 2, 1)) == Vector3(1, 0, 1));
    // The zero y scale flattens space, so the determinant is 0.
    EXPECT_TRUE(Matrix4x4::Inverse(Matrix4x4::Scale(Vector3(1, 0, 1))) == Matrix4x4::zero);  // singular
}

TEST_F(Matrix4x4Test, ProductsComposeRightToLeft) {
    const Matrix4x4 composed = Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale);
    EXPECT_TRUE(composed == trs);
    EXPECT_TRUE(trs * Vector4(1, 0, 1, 1) == Vector4(5, 2, 1, 1));
    EXPECT_TRUE(trs.Transpose().Transpose() == trs);
    EXPECT_TRUE(trs.GetRow(0) == Vector4(trs(0, 0), trs(0, 1), trs(0, 2), trs(0, 3)));
}

TEST_F(Matrix4x4Test, MultiplyPointDividesByW) {
    Matrix4x4 projective = Matrix4x4::identity;
    projective.SetRow(3, Vector4(0, 0, 1, 0));  // w = z
    // Here w = 2, so (2, 4, 2) becomes (1, 2, 1); the 3x4 form below skips the divide.
    EXPECT_TRUE(projective.MultiplyPoint(Vector3(2, 4, 2)) == Vector3(1, 2, 1));
    EXPECT_TRUE(projective.MultiplyPoint3x4(Vector3(2, 4, 2)) == Vector3(2, 4, 2));
}

}  // namespace
}  // namespace Engine
