#pragma once
// A coordinate frame: a node of the scene tree with a position, direction,
// up vector and scale relative to its parent.
//
// Operations taking `ref` accept only null or the frame's parent (a root
// frame: only null); any other ref gives -1 and changes nothing.
//
// The matrix stack is one for the whole library: SetMatrixStack on any frame
// sets it for all. Destroying any frame releases that shared stack and
// forgets it, so every frame needs SetMatrixStack again before its next
// Update.
#include "IMatrixStack.h"
#include "K3DExport.h"

constexpr std::uint32_t IID_ICoordinate = KInterfaceId(0x2c, 0x5452);

class K3D_API ICoordinate : public IKUnknown
{
public:
    virtual KSTATUS SetMatrixStack(IMatrixStack* pStack) = 0;
    virtual KSTATUS SetPosition(ICoordinate* pRef, float x, float y, float z) = 0;
    virtual KSTATUS SetPosition(ICoordinate* pRef, const D3DVECTOR& position) = 0;
    virtual KSTATUS SetOrientation(ICoordinate* pRef, float dx, float dy, float dz, float ux, float uy, float uz) = 0;
    virtual KSTATUS SetOrientation(ICoordinate* pRef, const D3DVECTOR& direction, const D3DVECTOR& up) = 0;
    virtual KSTATUS SetScale(ICoordinate* pRef, float x, float y, float z) = 0;
    virtual KSTATUS SetScale(ICoordinate* pRef, const D3DVECTOR& scale) = 0;
    // Keeps facing the target (also while the frame moves) until the next
    // SetOrientation, Rotate or Transform.
    virtual KSTATUS LookAt(ICoordinate* pRef, float x, float y, float z) = 0;
    virtual KSTATUS LookAt(ICoordinate* pRef, const D3DVECTOR& target) = 0;
    virtual KSTATUS Move(ICoordinate* pRef, float dx, float dy, float dz) = 0;
    virtual KSTATUS Move(ICoordinate* pRef, const D3DVECTOR& delta) = 0;
    // Angle in radians. With ref null or the parent the axis is in the
    // parent's space and the position turns too; with ref equal to this
    // frame the axis is in the frame's own space.
    virtual KSTATUS Rotate(ICoordinate* pRef, float fAngle, float x, float y, float z) = 0;
    virtual KSTATUS Rotate(ICoordinate* pRef, float fAngle, const D3DVECTOR& axis) = 0;
    // Points get the matrix with its translation; the direction and up
    // vectors without it.
    virtual KSTATUS Transform(const D3DMATRIX& m) = 0;
    virtual KSTATUS GetPosition(ICoordinate* pRef, D3DVECTOR* pOut) = 0;
    virtual KSTATUS GetOrientation(ICoordinate* pRef, D3DVECTOR* pDirection, D3DVECTOR* pUp) = 0;
    // Parent and child hold references on each other: a frame with children
    // lives until they are removed.
    virtual KSTATUS AddChild(ICoordinate* pChild) = 0;
    virtual KSTATUS RemoveChild(ICoordinate* pChild) = 0;
    // Rebuilds the local and world matrices of this frame and its subtree
    // on the shared stack; -1 without a stack or when the stack is too
    // shallow for the tree.
    virtual KSTATUS Update(DWORD nValue) = 0;
    // Added after the operations above: the matrices of the last Update
    // (local x the parent's world = world). -1 for a null out-pointer.
    virtual KSTATUS GetLocalMatrix(D3DMATRIX* pOut) = 0;
    virtual KSTATUS GetWorldMatrix(D3DMATRIX* pOut) = 0;
};
