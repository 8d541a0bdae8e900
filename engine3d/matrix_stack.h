/*
 * Declares the matrix stack component behind IMatrixStack: a working matrix that the transform
 * calls change, and a reserved vector of accumulated entries with a depth index.
 */
#pragma once
#include <vector>

#include "IMatrixStack.h"
#include "k3d_object.h"

class MatrixStack : public KComponent<IMatrixStack>
{
public:
    MatrixStack();

    KSTATUS Reserve(DWORD nCount) override;
    DWORD GetCapacity() override { return static_cast<DWORD>(m_entries.size()); }
    /* SetMatrix and LoadMatrix both replace the working matrix and leave the stack alone. */
    void SetMatrix(const D3DMATRIX& m) override { m_current = m; }
    void SetIdentity() override;
    void LoadIdentity() override;
    void Translate(float x, float y, float z) override;
    void Translate(const D3DVECTOR& v) override;
    void RotateAxis(float fAngle, float x, float y, float z) override;
    void RotateAxis(float fAngle, const D3DVECTOR& axis) override;
    void Scale(float x, float y, float z) override;
    void Scale(const D3DVECTOR& v) override;
    void Orient(float dx, float dy, float dz, float ux, float uy, float uz) override;
    void Orient(const D3DVECTOR& direction, const D3DVECTOR& up) override;
    void MultMatrix(const D3DMATRIX& m) override;
    void MultMatrixLocal(const D3DMATRIX& m) override;
    void LoadMatrix(const D3DMATRIX& m) override { m_current = m; }
    KSTATUS Push() override;
    KSTATUS Pop() override;
    void GetCurrent(D3DMATRIX* pOut) override;
    void GetTop(D3DMATRIX* pOut) override;

private:
    /* Accumulated matrices; its size is the capacity that Reserve sets and GetCapacity reports. */
    std::vector<D3DMATRIX> m_entries;
    /* Index of the top entry, which Push raises and Pop lowers. */
    DWORD m_nDepth = 0;
    /* Working matrix, identity from the constructor, separate from the stack entries. */
    D3DMATRIX m_current;
};
