/*
 * Keeps a working matrix that the transform calls change in place, plus a stack of accumulated
 * matrices whose size Reserve sets. Push stores the working matrix composed with the entry below
 * as a new top, and Pop only lowers the depth, leaving the working matrix untouched. Reserve must
 * come first, since Push fails on an empty stack.
 */
#include "matrix_stack.h"

#include "Math3D.h"

MatrixStack::MatrixStack() { matrixIdentity(m_current); }

KSTATUS MatrixStack::Reserve(DWORD nCount)
{
    // A size that would cut off the current top is refused: at depth 2 at least 3 entries are
    // needed. Growing fills the new entries with identity, and shrinking drops those past the new
    // size.
    if (nCount == 0 || nCount < m_nDepth + 1 || nCount > 65536) {
        return K_FAIL;
    }
    D3DMATRIX identity;
    matrixIdentity(identity);
    try {
        m_entries.resize(nCount, identity);
    } catch (const std::bad_alloc&) {
        return K_FAIL;
    }
    return K_OK;
}

void MatrixStack::SetIdentity() { matrixIdentity(m_current); }
void MatrixStack::LoadIdentity() { matrixIdentity(m_current); }
void MatrixStack::Translate(float x, float y, float z) { matrixTranslate(m_current, x, y, z); }
void MatrixStack::Translate(const D3DVECTOR& v) { matrixTranslate(m_current, v); }

void MatrixStack::RotateAxis(float fAngle, float x, float y, float z)
{
    matrixRotateAxis(m_current, x, y, z, fAngle);
}

void MatrixStack::RotateAxis(float fAngle, const D3DVECTOR& axis)
{
    D3DVECTOR normalised = axis;
    matrixRotateAxis(m_current, normalised, fAngle);
}

void MatrixStack::Scale(float x, float y, float z)
{
    D3DMATRIX s;
    matrixIdentity(s);
    s._11 = x;
    s._22 = y;
    s._33 = z;
    // The scale matrix is the second operand, the order MultMatrix also uses; MultMatrixLocal puts
    // its matrix first instead.
    m_current = matrixMultiply(m_current, s);
}

void MatrixStack::Scale(const D3DVECTOR& v) { Scale(v.x, v.y, v.z); }

void MatrixStack::Orient(float dx, float dy, float dz, float ux, float uy, float uz)
{
    D3DVECTOR d{dx, dy, dz};
    D3DVECTOR u{ux, uy, uz};
    vectorNormalize(d);
    vectorNormalize(u);
    Orient(d, u);
}

void MatrixStack::Orient(const D3DVECTOR& d, const D3DVECTOR& u)
{
    // u' = u - (u·d)d, not normalised again; r = u' x d.
    D3DVECTOR upright = u;
    D3DVECTOR along = d;
    // The d component is removed from u exactly only when d has unit length; the float overload
    // normalises both vectors, while this one uses them as given.
    vectorScale(along, vectorDot(u, d));
    vectorSubtract(upright, along);
    const D3DVECTOR r = vectorCross(upright, d);
    const D3DMATRIX o = {r.x, r.y, r.z, 0, upright.x, upright.y, upright.z, 0, d.x, d.y, d.z, 0, 0, 0, 0, 1};
    m_current = matrixMultiply(m_current, o);
}

void MatrixStack::MultMatrix(const D3DMATRIX& m) { m_current = matrixMultiply(m_current, m); }
void MatrixStack::MultMatrixLocal(const D3DMATRIX& m) { m_current = matrixMultiply(m, m_current); }

KSTATUS MatrixStack::Push()
{
    if (m_nDepth + 1 >= m_entries.size()) {
        return K_FAIL;
    }
    ++m_nDepth;
    // Entry 0 is only ever written by Reserve, so the first push stores the working matrix times
    // identity, that is the working matrix itself.
    m_entries[m_nDepth] = matrixMultiply(m_current, m_entries[m_nDepth - 1]);
    return K_OK;
}

KSTATUS MatrixStack::Pop()
{
    if (m_nDepth == 0) {
        return K_FAIL;
    }
    --m_nDepth;
    return K_OK;
}

void MatrixStack::GetCurrent(D3DMATRIX* pOut)
{
    if (pOut != nullptr) {
        *pOut = m_current;
    }
}

void MatrixStack::GetTop(D3DMATRIX* pOut)
{
    if (pOut != nullptr && !m_entries.empty()) {
        *pOut = m_entries[m_nDepth];
    }
}
