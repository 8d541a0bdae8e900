// The math toolkit against independent computations in double precision.
#include <gtest/gtest.h>

#include <cmath>

#include "Math3D.h"

namespace
{

constexpr double kPi = 3.14159265358979323846;

struct V
{
    double x, y, z;
};

// Rodrigues' formula: v turned by the angle about the unit axis k, the turn
// being counter-clockwise when seen from the tip of k (applied to a column).
V rodrigues(V v, V k, double a)
{
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double d = k.x * v.x + k.y * v.y + k.z * v.z;
    const V cross{k.y * v.z - k.z * v.y, k.z * v.x - k.x * v.z, k.x * v.y - k.y * v.x};
    return {v.x * c + cross.x * s + k.x * d * (1 - c), v.y * c + cross.y * s + k.y * d * (1 - c),
            v.z * c + cross.z * s + k.z * d * (1 - c)};
}

V unit(V v)
{
    const double f = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / f, v.y / f, v.z / f};
}

// The 3x3 part of m applied to a column vector.
V columnTimes(const D3DMATRIX& m, V v)
{
    return {m._11 * v.x + m._12 * v.y + m._13 * v.z, m._21 * v.x + m._22 * v.y + m._23 * v.z,
            m._31 * v.x + m._32 * v.y + m._33 * v.z};
}

void expectNear(V expected, D3DVECTOR actual, double tolerance = 1e-5)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

void expectSameRotation(const Quaternion& a, const Quaternion& b)
{
    // q and -q are the same rotation.
    const float fSign = a.dot(b) < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(a.x, fSign * b.x, 1e-5);
    EXPECT_NEAR(a.y, fSign * b.y, 1e-5);
    EXPECT_NEAR(a.z, fSign * b.z, 1e-5);
    EXPECT_NEAR(a.w, fSign * b.w, 1e-5);
}

struct AxisCase
{
    V axis;
    double angle;
};

const AxisCase kAxisCases[] = {
    {{0, 0, 1}, kPi / 2}, {{1, 0, 0}, 0.3}, {{1, 2, 3}, 1.1}, {{-2, 0.5, 1}, -2.4}, {{0, 1, 0}, kPi},
};

const V kProbes[] = {{1, 0, 0}, {0, 1, 0}, {0.3, -0.7, 2.0}};

} // namespace

TEST(Math3D, AxisRotationMatchesRodriguesForColumnVectors)
{
    for (const AxisCase& c : kAxisCases) {
        D3DMATRIX m;
        matrixIdentity(m);
        D3DVECTOR axis{static_cast<float>(c.axis.x), static_cast<float>(c.axis.y), static_cast<float>(c.axis.z)};
        matrixRotateAxis(m, axis, static_cast<float>(c.angle));
        // The vector form normalises the caller's axis in place.
        expectNear(unit(c.axis), axis);
        for (V p : kProbes) {
            const V r = columnTimes(m, p);
            expectNear(rodrigues(p, unit(c.axis), c.angle), D3DVECTOR{float(r.x), float(r.y), float(r.z)});
        }
        EXPECT_EQ(m._44, 1.0f);
        EXPECT_EQ(m._41, 0.0f);
    }
}

TEST(Math3D, QuaternionRotatesLikeRodriguesAndProductsCompose)
{
    for (const AxisCase& c : kAxisCases) {
        const V k = unit(c.axis);
        const Quaternion q = Quaternion::fromAxisAngle(float(c.angle), D3DVECTOR{float(k.x), float(k.y), float(k.z)});
        for (V p : kProbes) {
            expectNear(rodrigues(p, k, c.angle), q.rotateVector({float(p.x), float(p.y), float(p.z)}));
        }
    }
    // p·q turns by q first, then by p.
    const Quaternion p = Quaternion::fromAxisAngle(0.7f, {0, 0, 1});
    const Quaternion q = Quaternion::fromAxisAngle(-1.3f, {0.6f, 0.8f, 0});
    const D3DVECTOR v{0.2f, 1.5f, -0.4f};
    expectNear(V{p.rotateVector(q.rotateVector(v)).x, p.rotateVector(q.rotateVector(v)).y,
                 p.rotateVector(q.rotateVector(v)).z},
               (p * q).rotateVector(v));
    // Hamilton's rules: i·j = k, j·i = -k.
    const Quaternion i(1, 0, 0, 0), j(0, 1, 0, 0);
    expectSameRotation(i * j, Quaternion(0, 0, 1, 0));
    EXPECT_FLOAT_EQ((j * i).z, -1.0f);
}

TEST(Math3D, MatrixProductAndTranslationAgreeWithRowVectorRule)
{
    D3DMATRIX a;
    D3DMATRIX b;
    for (int i = 0; i < 16; ++i) {
        (&a._11)[i] = float(i % 5) - 1.5f;
        (&b._11)[i] = float((i * 7) % 11) * 0.25f;
    }
    const D3DMATRIX ab = matrixMultiply(a, b);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            double expected = 0;
            for (int k = 0; k < 4; ++k) {
                expected += double((&a._11)[4 * r + k]) * double((&b._11)[4 * k + c]);
            }
            EXPECT_NEAR(expected, (&ab._11)[4 * r + c], 1e-4);
        }
    }
    // M x T moves points after M: a point first turned, then shifted.
    D3DMATRIX m;
    matrixIdentity(m);
    matrixRotateAxis(m, 0, 0, 1, float(kPi / 2));
    matrixTranslate(m, 10, 0, 0);
    const D3DVECTOR p = transformPoint({1, 0, 0}, m);
    expectNear(V{10, -1, 0}, p); // row vectors turn the other way round
    const D3DVECTOR d = transformDirection({1, 0, 0}, m);
    expectNear(V{0, -1, 0}, d);
}

TEST(Math3D, OrientationRowsAreAtRightAnglesAndKeepTheFourthRow)
{
    D3DMATRIX m;
    matrixIdentity(m);
    m._41 = 7;
    m._42 = 8;
    m._43 = 9;
    matrixOrientation(m, 0, 0, 5, 0, 3, 1); // up not at right angles to the direction
    // Unit up (0, 3, 1)/sqrt(10) loses its part along the direction and is
    // not normalised again; right = up' x direction.
    const double fUp = 3 / std::sqrt(10.0);
    expectNear(V{0, 0, 1}, {m._31, m._32, m._33});
    expectNear(V{0, fUp, 0}, {m._21, m._22, m._23});
    expectNear(V{fUp, 0, 0}, {m._11, m._12, m._13});
    EXPECT_EQ(m._14, 0.0f);
    EXPECT_EQ(m._41, 7.0f);
    EXPECT_EQ(m._43, 9.0f);
}

TEST(Math3D, SlerpTable)
{
    const Quaternion identity(0, 0, 0, 1);
    const Quaternion quarter = Quaternion::fromAxisAngle(float(kPi / 2), {0, 0, 1});
    struct Case
    {
        float t;
        Quaternion p, q, expected;
    };
    const Case cases[] = {
        {0.5f, identity, quarter, Quaternion::fromAxisAngle(float(kPi / 4), {0, 0, 1})},
        {0.0f, identity, quarter, identity},
        {1.0f, identity, quarter, quarter},
        {0.25f, identity, quarter, Quaternion::fromAxisAngle(float(kPi / 8), {0, 0, 1})},
        // Equal ends fall below the tolerance and give the first one.
        {0.7f, quarter, quarter, quarter},
    };
    for (const Case& c : cases) {
        const Quaternion r = Quaternion::slerp(c.t, c.p, c.q);
        EXPECT_NEAR(r.x, c.expected.x, 1e-5);
        EXPECT_NEAR(r.y, c.expected.y, 1e-5);
        EXPECT_NEAR(r.z, c.expected.z, 1e-5);
        EXPECT_NEAR(r.w, c.expected.w, 1e-5);
    }
    // With one extra spin the path goes once more round the great circle:
    // it ends on -q (the same rotation) and stays of unit length.
    const Quaternion end = Quaternion::slerpExtraSpins(1.0f, identity, quarter, 1);
    expectSameRotation(end, quarter);
    EXPECT_NEAR(end.w, -quarter.w, 1e-5);
    EXPECT_NEAR(Quaternion::slerpExtraSpins(0.5f, identity, quarter, 1).norm(), 1.0f, 1e-5);
}

TEST(Math3D, SquadPassesThroughItsKeysAndStaysUnit)
{
    const Quaternion keys[4] = {
        Quaternion::fromAxisAngle(0.0f, {0, 1, 0}), Quaternion::fromAxisAngle(0.6f, {0, 1, 0}),
        Quaternion::fromAxisAngle(1.0f, {0.6f, 0.8f, 0}), Quaternion::fromAxisAngle(1.9f, {0, 0, 1})};
    Quaternion a1, b1, a2, b2;
    Quaternion::intermediate(keys[0], keys[1], keys[2], a1, b1);
    Quaternion::intermediate(keys[1], keys[2], keys[3], a2, b2);
    expectSameRotation(Quaternion::squad(0.0f, keys[1], a1, b2, keys[2]), keys[1]);
    expectSameRotation(Quaternion::squad(1.0f, keys[1], a1, b2, keys[2]), keys[2]);
    for (float t = 0.1f; t < 1.0f; t += 0.2f) {
        EXPECT_NEAR(Quaternion::squad(t, keys[1], a1, b2, keys[2]).norm(), 1.0f, 1e-3);
    }
    // On one axis the control points stay on that axis's circle: squad then
    // turns about the same axis.
    Quaternion a, b;
    Quaternion::intermediate(keys[0], keys[1], Quaternion::fromAxisAngle(1.2f, {0, 1, 0}), a, b);
    const Quaternion mid = Quaternion::squad(0.5f, keys[1], a, b, Quaternion::fromAxisAngle(1.2f, {0, 1, 0}));
    EXPECT_NEAR(mid.x, 0.0f, 1e-6);
    EXPECT_NEAR(mid.z, 0.0f, 1e-6);
}

TEST(Math3D, QuaternionMatrixRoundTripAndAxisAngle)
{
    const Quaternion rotations[] = {
        Quaternion::fromAxisAngle(0.4f, {0, 0, 1}),
        Quaternion::fromAxisAngle(3.0f, {1, 0, 0}), // trace below 0: the largest-diagonal branch
        Quaternion::fromAxisAngle(2.9f, {0, 1, 0}),
        Quaternion::fromAxisAngle(3.1f, {0, 0.6f, 0.8f}),
        Quaternion::fromAxisAngle(1.2f, {0.48f, 0.6f, 0.64f}),
    };
    for (const Quaternion& q : rotations) {
        D3DMATRIX m;
        matrixIdentity(m);
        q.toRotationMatrix(m);
        expectSameRotation(Quaternion::fromRotationMatrix(m), q);
        float fAngle = 0;
        D3DVECTOR axis{};
        q.toAxisAngle(fAngle, axis);
        expectSameRotation(Quaternion::fromAxisAngle(fAngle, axis), q);
    }
    float fAngle = 5;
    D3DVECTOR axis{};
    Quaternion(0, 0, 0, 1).toAxisAngle(fAngle, axis);
    EXPECT_EQ(fAngle, 0.0f);
    expectNear(V{1, 0, 0}, axis);
}

TEST(Math3D, QuaternionAlgebraEdges)
{
    const Quaternion zero(0, 0, 0, 0);
    const Quaternion inv = zero.inverse();
    EXPECT_EQ(inv.x, 0.0f);
    EXPECT_EQ(inv.w, 0.0f);
    const Quaternion q(1, 2, 3, 4);
    const Quaternion unitProduct = q * q.inverse();
    EXPECT_NEAR(unitProduct.w, 1.0f, 1e-6);
    EXPECT_NEAR(unitProduct.x, 0.0f, 1e-6);
    // exp and log undo each other on a unit quaternion.
    const Quaternion r = Quaternion::fromAxisAngle(1.0f, {0, 0.6f, 0.8f});
    expectSameRotation(r.log().exp(), r);
    EXPECT_EQ(r.log().w, 0.0f);
}

TEST(Math3D, PlanesColoursAndTriangleNormals)
{
    const Plane plane{1, 2, 4, 8}; // x + 2y + 4z = 8
    EXPECT_FLOAT_EQ(plane.planeSolveX(1, 1), 2.0f);
    EXPECT_FLOAT_EQ(plane.planeSolveY(2, 0.5f), 2.0f);
    EXPECT_FLOAT_EQ(plane.planeSolveZ(0, 0), 2.0f);

    const ColorValue c(ColorBytes(255, 128, 0, 255));
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_NEAR(c.g, 0.502f, 1e-3);
    EXPECT_EQ(c.b, 0.0f);
    EXPECT_TRUE(ColorBytes(ColorValue(1.0f, 0.5f, 0.999f, 0.0f)) == ColorBytes(255, 127, 254, 0));
    // Out of range is held to it rather than wrapped.
    EXPECT_TRUE(ColorBytes(ColorValue(2.0f, -0.5f, 1e30f, NAN)) == ColorBytes(255, 0, 255, 0));

    D3DVECTOR n{};
    triangleNormal({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, n);
    expectNear(V{0, 0, 1}, n);
    triangleNormal({1, 1, 1}, {1, 1, 3}, {1, 4, 1}, n);
    expectNear(V{-1, 0, 0}, n);

    D3DVECTOR v{3, 4, 12};
    EXPECT_FLOAT_EQ(vectorLength(v), 13.0f);
    vectorScale(vectorAdd(v, {1, 0, 0}), 0.5f);
    EXPECT_TRUE(vectorEquals(v, {2, 2, 6}));
    EXPECT_TRUE(vectorDiffers(v, {2, 2, 6.0001f}));
}
