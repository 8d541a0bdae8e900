/*
 * Supplies vector, colour, matrix and quaternion arithmetic on the Direct3D types. The vector
 * helpers change their first argument in place and return it for chaining. Matrices follow the
 * row-vector convention: transformPoint multiplies a vector on the left and adds row 4, so
 * matrixTranslate and matrixRotateAxis apply their step after the existing transform. Quaternions
 * convert to and from axis-angle form and rotation matrices, and interpolate with slerp and squad;
 * intermediate supplies squad's control points.
 */
#include "Math3D.h"

#include <algorithm>
#include <cmath>

namespace
{

// Below this value a sine counts as zero in exp, log and slerp, where dividing by it would blow
// up.
constexpr float kTolerance = 0.001f;
const float kPi = 4.0f * std::atan(1.0f);

// The sixteen fields from _11 are read as one row-major array: row 3, column 0 is index 12, which
// is _41.
float* element(D3DMATRIX& m, int nRow, int nColumn) { return &m._11 + 4 * nRow + nColumn; }
float element(const D3DMATRIX& m, int nRow, int nColumn) { return (&m._11)[4 * nRow + nColumn]; }

} // namespace

void vectorFill(D3DVECTOR& v, float f) { v.x = v.y = v.z = f; }
// Exact comparison, with no tolerance.
bool vectorEquals(const D3DVECTOR& a, const D3DVECTOR& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool vectorDiffers(const D3DVECTOR& a, const D3DVECTOR& b) { return !vectorEquals(a, b); }

D3DVECTOR& vectorAdd(D3DVECTOR& a, const D3DVECTOR& b)
{
    a.x += b.x;
    a.y += b.y;
    a.z += b.z;
    return a;
}

D3DVECTOR& vectorSubtract(D3DVECTOR& a, const D3DVECTOR& b)
{
    a.x -= b.x;
    a.y -= b.y;
    a.z -= b.z;
    return a;
}

D3DVECTOR& vectorScale(D3DVECTOR& a, float s)
{
    a.x *= s;
    a.y *= s;
    a.z *= s;
    return a;
}

D3DVECTOR& vectorDivide(D3DVECTOR& a, float s)
{
    a.x /= s;
    a.y /= s;
    a.z /= s;
    return a;
}

float vectorLength(const D3DVECTOR& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float vectorDot(const D3DVECTOR& a, const D3DVECTOR& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

D3DVECTOR vectorCross(const D3DVECTOR& a, const D3DVECTOR& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

void vectorNormalize(D3DVECTOR& v) { vectorDivide(v, vectorLength(v)); }

// The normal is (b - a) x (c - a), normalized. For a at the origin, b = (1,0,0) and c = (0,1,0) it
// is (0,0,1), and swapping b and c flips it.
void triangleNormal(const D3DVECTOR& a, const D3DVECTOR& b, const D3DVECTOR& c, D3DVECTOR& n)
{
    D3DVECTOR ab = b;
    D3DVECTOR ac = c;
    vectorSubtract(ab, a);
    vectorSubtract(ac, a);
    n = vectorCross(ab, ac);
    vectorNormalize(n);
}

namespace
{

// Truncates toward zero; values outside 0 to 1 are held to it, as a float
// out of a byte's range has no defined conversion.
BYTE toByte(float f) { return f >= 0.0f ? (f <= 1.0f ? static_cast<BYTE>(f * 255.0f) : 255) : 0; }

} // namespace

// 0.5 becomes 127, because 127.5 is truncated.
ColorBytes::ColorBytes(const ColorValue& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

// Each byte scales back into 0 to 1: 255 gives 1.0 and 127 about 0.498.
ColorValue::ColorValue(const ColorBytes& c)
    : r(c.r * (1.0f / 255.0f)), g(c.g * (1.0f / 255.0f)), b(c.b * (1.0f / 255.0f)), a(c.a * (1.0f / 255.0f))
{
}

void matrixIdentity(D3DMATRIX& m)
{
    m = D3DMATRIX{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

void matrixCopy(D3DMATRIX& m, const D3DMATRIX& source) { m = source; }

// out[i][j] is row i of a dotted with column j of b. With row vectors, a's transform applies
// first.
D3DMATRIX matrixMultiply(const D3DMATRIX& a, const D3DMATRIX& b)
{
    D3DMATRIX out;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float f = 0.0f;
            for (int k = 0; k < 4; ++k) {
                f += element(a, i, k) * element(b, k, j);
            }
            *element(out, i, j) = f;
        }
    }
    return out;
}

void matrixTranslate(D3DMATRIX& m, float x, float y, float z)
{
    D3DMATRIX t;
    matrixIdentity(t);
    t._41 = x;
    t._42 = y;
    t._43 = z;
    // Multiplying on the right moves points after m's own transform.
    m = matrixMultiply(m, t);
}

void matrixTranslate(D3DMATRIX& m, const D3DVECTOR& v) { matrixTranslate(m, v.x, v.y, v.z); }

// Builds a rotation about a unit axis; the caller normalizes the axis first.
D3DMATRIX matrixAxisRotation(const D3DVECTOR& a, float fAngle)
{
    const float c = std::cos(fAngle);
    const float s = std::sin(fAngle);
    const float t = 1.0f - c;
    D3DMATRIX r;
    matrixIdentity(r);
    r._11 = c + a.x * a.x * t;
    r._12 = a.x * a.y * t - a.z * s;
    r._13 = a.x * a.z * t + a.y * s;
    r._21 = a.x * a.y * t + a.z * s;
    r._22 = c + a.y * a.y * t;
    r._23 = a.y * a.z * t - a.x * s;
    r._31 = a.x * a.z * t - a.y * s;
    r._32 = a.y * a.z * t + a.x * s;
    r._33 = c + a.z * a.z * t;
    return r;
}

void matrixRotateAxis(D3DMATRIX& m, D3DVECTOR& axis, float fAngle)
{
    // The caller's axis is normalized in place, so it comes back changed.
    vectorNormalize(axis);
    m = matrixMultiply(m, matrixAxisRotation(axis, fAngle));
}

void matrixRotateAxis(D3DMATRIX& m, float x, float y, float z, float fAngle)
{
    D3DVECTOR axis{x, y, z};
    matrixRotateAxis(m, axis, fAngle);
}

void matrixOrientation(D3DMATRIX& m, const D3DVECTOR& direction, const D3DVECTOR& up)
{
    D3DVECTOR d = direction;
    D3DVECTOR u = up;
    vectorNormalize(d);
    vectorNormalize(u);
    // Subtracting u's part along d leaves an up vector perpendicular to the direction, and right
    // is u x d. With d = (0,0,1) and u = (0,1,0), the three rows form the identity.
    D3DVECTOR along = d;
    vectorScale(along, vectorDot(u, d));
    vectorSubtract(u, along);
    const D3DVECTOR r = vectorCross(u, d);
    // The rows are right, up and direction. The fourth column is zeroed and row 4 is left alone,
    // so any translation in m survives.
    m._11 = r.x;
    m._12 = r.y;
    m._13 = r.z;
    m._14 = 0.0f;
    m._21 = u.x;
    m._22 = u.y;
    m._23 = u.z;
    m._24 = 0.0f;
    m._31 = d.x;
    m._32 = d.y;
    m._33 = d.z;
    m._34 = 0.0f;
}

void matrixOrientation(D3DMATRIX& m, float dx, float dy, float dz, float ux, float uy, float uz)
{
    matrixOrientation(m, D3DVECTOR{dx, dy, dz}, D3DVECTOR{ux, uy, uz});
}

D3DVECTOR transformPoint(const D3DVECTOR& v, const D3DMATRIX& m)
{
    // A point adds row 4's translation, which transformDirection leaves out. Neither one divides
    // by a w term.
    D3DVECTOR out = transformDirection(v, m);
    out.x += m._41;
    out.y += m._42;
    out.z += m._43;
    return out;
}

D3DVECTOR transformDirection(const D3DVECTOR& v, const D3DMATRIX& m)
{
    return {v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
            v.x * m._13 + v.y * m._23 + v.z * m._33};
}

// Computes this * q with w stored last: the vector part is w1 v2 + w2 v1 + v1 x v2 and the scalar
// is w1 w2 - v1 . v2.
Quaternion Quaternion::operator*(const Quaternion& q) const
{
    return {w * q.x + q.w * x + y * q.z - q.y * z, w * q.y + q.w * y + q.x * z - x * q.z,
            w * q.z + q.w * z + x * q.y - q.x * y, w * q.w - x * q.x - y * q.y - z * q.z};
}

Quaternion Quaternion::inverse() const
{
    // The conjugate is divided by norm(), and a zero norm yields the all-zero quaternion.
    const float n = norm();
    if (n > 0.0f) {
        return {-x / n, -y / n, -z / n, w / n};
    }
    return {0, 0, 0, 0};
}

Quaternion Quaternion::exp() const
{
    // Treats the vector part as angle times axis and ignores w: (pi/2, 0, 0) becomes (1, 0, 0, 0).
    const float fAngle = std::sqrt(x * x + y * y + z * z);
    const float s = std::sin(fAngle);
    // Near a zero sine the vector part is kept unscaled.
    if (std::fabs(s) < kTolerance) {
        return {x, y, z, std::cos(fAngle)};
    }
    const float f = s / fAngle;
    return {x * f, y * f, z * f, std::cos(fAngle)};
}

Quaternion Quaternion::log() const
{
    // Inverse of exp for unit quaternions: the angle is acos w and the vector is scaled by angle /
    // sin, so (1,0,0,0) gives (pi/2,0,0,0). When |w| is 1 or more, or the sine is tiny, the vector
    // part is returned unscaled.
    if (std::fabs(w) < 1.0f) {
        const float fAngle = std::acos(w);
        const float s = std::sin(fAngle);
        if (std::fabs(s) >= kTolerance) {
            const float f = fAngle / s;
            return {x * f, y * f, z * f, 0.0f};
        }
    }
    return {x, y, z, 0.0f};
}

Quaternion Quaternion::fromAxisAngle(float fAngle, const D3DVECTOR& axis)
{
    // Half-angle form, so the axis should be unit length. A half turn about z gives (0, 0, 1, 0).
    const float s = std::sin(fAngle * 0.5f);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(fAngle * 0.5f)};
}

void Quaternion::toAxisAngle(float& fAngle, D3DVECTOR& axis) const
{
    const float fLengthSquared = x * x + y * y + z * z;
    if (fLengthSquared > 0.0f) {
        // Clamping keeps acos defined when rounding pushes w slightly past 1.
        fAngle = 2.0f * std::acos(std::clamp(w, -1.0f, 1.0f));
        const float fInverse = 1.0f / std::sqrt(fLengthSquared);
        axis = {x * fInverse, y * fInverse, z * fInverse};
    } else {
        // A zero vector part means no rotation, so any axis serves and x is chosen.
        fAngle = 0.0f;
        axis = {1.0f, 0.0f, 0.0f};
    }
}

void Quaternion::toRotationMatrix(D3DMATRIX& m) const
{
    // Only the upper 3x3 is written; the rest of m keeps whatever it held.
    m._11 = 1.0f - 2.0f * (y * y + z * z);
    m._12 = 2.0f * (x * y - w * z);
    m._13 = 2.0f * (x * z + w * y);
    m._21 = 2.0f * (x * y + w * z);
    m._22 = 1.0f - 2.0f * (x * x + z * z);
    m._23 = 2.0f * (y * z - w * x);
    m._31 = 2.0f * (x * z - w * y);
    m._32 = 2.0f * (y * z + w * x);
    m._33 = 1.0f - 2.0f * (x * x + y * y);
}

Quaternion Quaternion::fromRotationMatrix(const D3DMATRIX& m)
{
    const float fTrace = element(m, 0, 0) + element(m, 1, 1) + element(m, 2, 2);
    Quaternion q;
    // A positive trace makes w a safe divisor.
    if (fTrace > 0.0f) {
        float s = std::sqrt(fTrace + 1.0f);
        q.w = s * 0.5f;
        s = 0.5f / s;
        q.x = (element(m, 2, 1) - element(m, 1, 2)) * s;
        q.y = (element(m, 0, 2) - element(m, 2, 0)) * s;
        q.z = (element(m, 1, 0) - element(m, 0, 1)) * s;
        return q;
    }
    // kNext cycles x to y to z and back to x, so j and k are the two axes other than i.
    static constexpr int kNext[3] = {1, 2, 0};
    // Otherwise the largest diagonal element picks which component is found by square root, which
    // keeps s away from zero.
    int i = 0;
    if (element(m, 1, 1) > element(m, 0, 0)) {
        i = 1;
    }
    if (element(m, 2, 2) > element(m, i, i)) {
        i = 2;
    }
    const int j = kNext[i];
    const int k = kNext[j];
    float s = std::sqrt(element(m, i, i) - element(m, j, j) - element(m, k, k) + 1.0f);
    float* pComponents[3] = {&q.x, &q.y, &q.z};
    *pComponents[i] = s * 0.5f;
    s = 0.5f / s;
    q.w = (element(m, k, j) - element(m, j, k)) * s;
    *pComponents[j] = (element(m, j, i) + element(m, i, j)) * s;
    *pComponents[k] = (element(m, k, i) + element(m, i, k)) * s;
    return q;
}

D3DVECTOR Quaternion::rotateVector(const D3DVECTOR& v) const
{
    D3DMATRIX r;
    toRotationMatrix(r);
    // Multiplies the matrix by v as a column, each row dotted with v, unlike the row-vector form
    // of transformDirection.
    return {r._11 * v.x + r._12 * v.y + r._13 * v.z, r._21 * v.x + r._22 * v.y + r._23 * v.z,
            r._31 * v.x + r._32 * v.y + r._33 * v.z};
}

Quaternion Quaternion::slerpExtraSpins(float t, const Quaternion& p, const Quaternion& q, int nSpins)
{
    // q is used with its given sign, so the caller chooses between q and -q. Clamping keeps acos
    // defined.
    const float c = std::clamp(p.dot(q), -1.0f, 1.0f);
    const float fAngle = std::acos(c);
    const float s = std::sin(fAngle);
    // Nearly equal or opposite inputs give a near-zero sine, and p is returned.
    if (s < kTolerance) {
        return p;
    }
    // Each extra spin adds pi to the arc. t = 0 still gives p, and t = 1 gives q for an even
    // nSpins and -q, the same rotation, for an odd one.
    const float fPhase = kPi * static_cast<float>(nSpins) * t;
    return p * (std::sin((1.0f - t) * fAngle - fPhase) / s) + q * (std::sin(t * fAngle + fPhase) / s);
}

Quaternion Quaternion::slerp(float t, const Quaternion& p, const Quaternion& q)
{
    return slerpExtraSpins(t, p, q, 0);
}

void Quaternion::intermediate(const Quaternion& q0, const Quaternion& q1, const Quaternion& q2, Quaternion& a,
                              Quaternion& b)
{
    // The control points around q1 come from a quarter of the difference between the logs of the
    // neighbouring steps. The conjugate stands in for the inverse, so the inputs should be unit
    // quaternions.
    const Quaternion r = ((q0.conjugate() * q1).log() - (q1.conjugate() * q2).log()) * 0.25f;
    a = q1 * r.exp();
    b = q1 * (-r).exp();
}

Quaternion Quaternion::squad(float t, const Quaternion& p, const Quaternion& a, const Quaternion& b,
                             const Quaternion& q)
{
    // The weight 2t(1-t) is 0 at both ends and 0.5 at t = 0.5, so the curve passes through p at t
    // = 0 and through q at t = 1.
    return slerp(2.0f * t * (1.0f - t), slerp(t, p, q), slerp(t, a, b));
}
