#pragma once
// The engine's math toolkit: vectors and matrices of Direct3D (row vectors,
// p' = p * M), two colour types, planes and quaternions with slerp and squad.
#include "K3DExport.h"

// ---- vectors ----
K3D_API void vectorFill(D3DVECTOR& v, float f);
K3D_API bool vectorEquals(const D3DVECTOR& a, const D3DVECTOR& b);
K3D_API bool vectorDiffers(const D3DVECTOR& a, const D3DVECTOR& b);
K3D_API D3DVECTOR& vectorAdd(D3DVECTOR& a, const D3DVECTOR& b);
K3D_API D3DVECTOR& vectorSubtract(D3DVECTOR& a, const D3DVECTOR& b);
K3D_API D3DVECTOR& vectorScale(D3DVECTOR& a, float s);
K3D_API D3DVECTOR& vectorDivide(D3DVECTOR& a, float s);
K3D_API float vectorLength(const D3DVECTOR& v);
K3D_API float vectorDot(const D3DVECTOR& a, const D3DVECTOR& b);
K3D_API D3DVECTOR vectorCross(const D3DVECTOR& a, const D3DVECTOR& b);
// Scales v to length 1 in place; a zero vector gives non-finite values.
K3D_API void vectorNormalize(D3DVECTOR& v);
// n = (b - a) x (c - a), normalised.
K3D_API void triangleNormal(const D3DVECTOR& a, const D3DVECTOR& b, const D3DVECTOR& c, D3DVECTOR& n);

// ---- colours ----
struct ColorValue;

struct K3D_API ColorBytes
{
    BYTE r, g, b, a;
    ColorBytes() : r(0), g(0), b(0), a(0) {}
    ColorBytes(BYTE nR, BYTE nG, BYTE nB, BYTE nA) : r(nR), g(nG), b(nB), a(nA) {}
    // Each component times 255, truncated toward zero.
    explicit ColorBytes(const ColorValue& c);
    bool operator==(const ColorBytes& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const ColorBytes& o) const { return !(*this == o); }
};

struct K3D_API ColorValue
{
    float r, g, b, a;
    ColorValue() : r(0), g(0), b(0), a(0) {}
    ColorValue(float fR, float fG, float fB, float fA) : r(fR), g(fG), b(fB), a(fA) {}
    // Each byte times 1/255.
    explicit ColorValue(const ColorBytes& c);
    bool operator==(const ColorValue& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const ColorValue& o) const { return !(*this == o); }
};

// ---- matrices (M is changed in place) ----
K3D_API void matrixIdentity(D3DMATRIX& m);
K3D_API void matrixCopy(D3DMATRIX& m, const D3DMATRIX& source);
// out = a x b (a applied first).
K3D_API D3DMATRIX matrixMultiply(const D3DMATRIX& a, const D3DMATRIX& b);
// M = M x T.
K3D_API void matrixTranslate(D3DMATRIX& m, const D3DVECTOR& v);
K3D_API void matrixTranslate(D3DMATRIX& m, float x, float y, float z);
// M = M x R, R the turn by the angle (radians) about the normalised axis;
// the vector form normalises the caller's vector in place.
K3D_API void matrixRotateAxis(D3DMATRIX& m, D3DVECTOR& axis, float fAngle);
K3D_API void matrixRotateAxis(D3DMATRIX& m, float x, float y, float z, float fAngle);
// The turn about a normalised axis, alone.
K3D_API D3DMATRIX matrixAxisRotation(const D3DVECTOR& axis, float fAngle);
// Rows right, up', direction into the first three rows (fourth column 0);
// the fourth row stays.
K3D_API void matrixOrientation(D3DMATRIX& m, const D3DVECTOR& direction, const D3DVECTOR& up);
K3D_API void matrixOrientation(D3DMATRIX& m, float dx, float dy, float dz, float ux, float uy, float uz);
// p x M with p = (v, 1), and the direction form (v, 0) x M.
K3D_API D3DVECTOR transformPoint(const D3DVECTOR& v, const D3DMATRIX& m);
K3D_API D3DVECTOR transformDirection(const D3DVECTOR& v, const D3DMATRIX& m);

// ---- planes: a·x + b·y + c·z = d (a zero divisor is not guarded) ----
struct K3D_API Plane
{
    float a, b, c, d;
    float planeSolveX(float y, float z) const { return (d - b * y - c * z) / a; }
    float planeSolveY(float x, float z) const { return (d - a * x - c * z) / b; }
    float planeSolveZ(float x, float y) const { return (d - a * x - b * y) / c; }
};

// ---- quaternions: x, y, z, w ----
struct K3D_API Quaternion
{
    float x, y, z, w;

    Quaternion() : x(0), y(0), z(0), w(1) {}
    Quaternion(float fX, float fY, float fZ, float fW) : x(fX), y(fY), z(fZ), w(fW) {}

    Quaternion operator+(const Quaternion& q) const { return {x + q.x, y + q.y, z + q.z, w + q.w}; }
    Quaternion operator-(const Quaternion& q) const { return {x - q.x, y - q.y, z - q.z, w - q.w}; }
    // Hamilton product: (*this) then q in the sense of p·q.
    Quaternion operator*(const Quaternion& q) const;
    Quaternion operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    Quaternion operator-() const { return {-x, -y, -z, -w}; }
    friend Quaternion operator*(float s, const Quaternion& q) { return q * s; }

    float dot(const Quaternion& q) const { return w * q.w + x * q.x + y * q.y + z * q.z; }
    float norm() const { return w * w + x * x + y * y + z * z; }
    Quaternion inverse() const;
    Quaternion conjugate() const { return {-x, -y, -z, w}; }
    Quaternion exp() const;
    Quaternion log() const;

    static Quaternion fromAxisAngle(float fAngle, const D3DVECTOR& axis);
    void toAxisAngle(float& fAngle, D3DVECTOR& axis) const;
    // Writes the 3x3 part; the other elements stay.
    void toRotationMatrix(D3DMATRIX& m) const;
    static Quaternion fromRotationMatrix(const D3DMATRIX& m);
    // The rotation matrix applied to v as a column vector.
    D3DVECTOR rotateVector(const D3DVECTOR& v) const;

    // No sign flip toward the shorter arc; nearly equal ends give p.
    static Quaternion slerp(float t, const Quaternion& p, const Quaternion& q);
    static Quaternion slerpExtraSpins(float t, const Quaternion& p, const Quaternion& q, int nSpins);
    // The inner control points a, b around q1 for squad.
    static void intermediate(const Quaternion& q0, const Quaternion& q1, const Quaternion& q2, Quaternion& a,
                             Quaternion& b);
    static Quaternion squad(float t, const Quaternion& p, const Quaternion& a, const Quaternion& b,
                            const Quaternion& q);
};
