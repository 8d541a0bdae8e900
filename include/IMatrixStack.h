#pragma once
// The matrix stack that coordinate frames build their matrices on.
// Matrices are used with row vectors: A x B applies A first.
#include "K3DExport.h"

class K3D_API IMatrixStack : public IKUnknown
{
public:
    // Makes room for nCount entries, keeping the ones there; entry 0 is the
    // base (the identity) that root frames are multiplied with. A count
    // below the current depth plus one is refused.
    virtual KSTATUS Reserve(DWORD nCount) = 0;
    virtual DWORD GetCapacity() = 0;
    virtual void SetMatrix(const D3DMATRIX& m) = 0;
    virtual void SetIdentity() = 0;
    virtual void LoadIdentity() = 0;
    virtual void Translate(float x, float y, float z) = 0;
    virtual void Translate(const D3DVECTOR& v) = 0;
    virtual void RotateAxis(float fAngle, float x, float y, float z) = 0;
    virtual void RotateAxis(float fAngle, const D3DVECTOR& axis) = 0;
    virtual void Scale(float x, float y, float z) = 0;
    virtual void Scale(const D3DVECTOR& v) = 0;
    // This form normalises both vectors first; the vector form uses them as given.
    virtual void Orient(float dx, float dy, float dz, float ux, float uy, float uz) = 0;
    virtual void Orient(const D3DVECTOR& direction, const D3DVECTOR& up) = 0;
    virtual void MultMatrix(const D3DMATRIX& m) = 0;
    virtual void MultMatrixLocal(const D3DMATRIX& m) = 0;
    virtual void LoadMatrix(const D3DMATRIX& m) = 0;
    // entry[depth + 1] = current x entry[depth]. Refused (-1, nothing
    // changed) when the reserved entries are all in use.
    virtual KSTATUS Push() = 0;
    // Refused (-1) at the base entry.
    virtual KSTATUS Pop() = 0;
    virtual void GetCurrent(D3DMATRIX* pOut) = 0;
    virtual void GetTop(D3DMATRIX* pOut) = 0;
};
