/*
 * Implements a tree of coordinate frames. Each frame keeps a position, a forward direction, an up
 * vector, a scale and optionally a look-at target, all taken relative to its parent. Setters only
 * store the new values and mark the frame dirty. Update rebuilds the local matrix lazily on the
 * one matrix stack that SetMatrixStack stores for all frames, then visits the children depth first
 * while this frame's push is on the stack. Most setters accept only null or the parent as the
 * reference frame; Rotate also accepts the frame itself.
 */
#include "coordinate_frame.h"

#include <cmath>

#include "ITrelvik3D.h"
#include "Math3D.h"

namespace
{

// The one matrix stack all frames of the library build on.
IMatrixStack* g_pMatrixStack = nullptr;

} // namespace

CoordinateFrame::CoordinateFrame()
{
    matrixIdentity(m_world);
    matrixIdentity(m_local);
}

CoordinateFrame::~CoordinateFrame()
{
    // Gives back the reference that AddChild took on the parent.
    KSafeRelease(m_pParent);
    // The children hold references on this frame, so none is left here
    // unless the caller released references it did not own.
    m_children.reset();
    KSafeRelease(g_pMatrixStack);
}

KSTATUS CoordinateFrame::SetMatrixStack(IMatrixStack* pStack)
{
    if (pStack == nullptr) {
        return K_FAIL;
    }
    // The stack is shared: setting it through any frame changes it for every frame.
    k3dHold(g_pMatrixStack, pStack);
    return K_OK;
}

KSTATUS CoordinateFrame::SetPosition(ICoordinate* pRef, float x, float y, float z)
{
    return SetPosition(pRef, D3DVECTOR{x, y, z});
}

KSTATUS CoordinateFrame::SetPosition(ICoordinate* pRef, const D3DVECTOR& position)
{
    if (!acceptsRef(pRef)) {
        return K_FAIL;
    }
    m_position = position;
    m_bDirty = 1;
    return K_OK;
}

KSTATUS CoordinateFrame::SetOrientation(ICoordinate* pRef, float dx, float dy, float dz, float ux, float uy, float uz)
{
    return SetOrientation(pRef, D3DVECTOR{dx, dy, dz}, D3DVECTOR{ux, uy, uz});
}

KSTATUS CoordinateFrame::SetOrientation(ICoordinate* pRef, const D3DVECTOR& direction, const D3DVECTOR& up)
{
    if (!acceptsRef(pRef)) {
        return K_FAIL;
    }
    m_direction = direction;
    m_up = up;
    m_bLookAt = 0;
    m_bDirty = 1;
    return K_OK;
}

KSTATUS CoordinateFrame::SetScale(ICoordinate* pRef, float x, float y, float z)
{
    return SetScale(pRef, D3DVECTOR{x, y, z});
}

KSTATUS CoordinateFrame::SetScale(ICoordinate* pRef, const D3DVECTOR& scale)
{
    if (!acceptsRef(pRef)) {
        return K_FAIL;
    }
    m_scale = scale;
    m_bDirty = 1;
    return K_OK;
}

KSTATUS CoordinateFrame::LookAt(ICoordinate* pRef, float x, float y, float z)
{
    return LookAt(pRef, D3DVECTOR{x, y, z});
}

KSTATUS CoordinateFrame::LookAt(ICoordinate* pRef, const D3DVECTOR& target)
{
    if (!acceptsRef(pRef)) {
        return K_FAIL;
    }
    m_target = target;
    m_bLookAt = 1;
    // The direction stored here is unnormalised; rebuildLocal recomputes it from the target and
    // the position current at Update, so a later Move keeps the frame aimed at the target.
    m_direction = target;
    vectorSubtract(m_direction, m_position);
    m_bDirty = 1;
    return K_OK;
}

KSTATUS CoordinateFrame::Move(ICoordinate* pRef, float dx, float dy, float dz)
{
    return Move(pRef, D3DVECTOR{dx, dy, dz});
}

KSTATUS CoordinateFrame::Move(ICoordinate* pRef, const D3DVECTOR& delta)
{
    if (!acceptsRef(pRef)) {
        return K_FAIL;
    }
    vectorAdd(m_position, delta);
    m_bDirty = 1;
    return K_OK;
}

KSTATUS CoordinateFrame::Rotate(ICoordinate* pRef, float fAngle, float x, float y, float z)
{
    return Rotate(pRef, fAngle, D3DVECTOR{x, y, z});
}

KSTATUS CoordinateFrame::Rotate(ICoordinate* pRef, float fAngle, const D3DVECTOR& axis)
{
    m_bLookAt = 0;
    m_bDirty = 1;
    D3DVECTOR parentAxis = axis;
    // Passing the frame itself means the axis is in the frame's own space; that case turns only
    // the direction and up, leaving the position where it is.
    const bool bOwnSpace = pRef == static_cast<ICoordinate*>(this);
    if (bOwnSpace) {
        // The frame's own axes in its parent's space: rows right, up, direction.
        D3DMATRIX orientation;
        matrixIdentity(orientation);
        matrixOrientation(orientation, m_direction, m_up);
        parentAxis = transformDirection(axis, orientation);
    } else if (!acceptsRef(pRef)) {
        return K_FAIL;
    }
    vectorNormalize(parentAxis);
    const D3DMATRIX turn = matrixAxisRotation(parentAxis, fAngle);
    m_direction = transformDirection(m_direction, turn);
    m_up = transformDirection(m_up, turn);
    // In parent space the turn is about the parent's origin, so the position swings round it at
    // the same distance.
    if (!bOwnSpace) {
        m_position = transformDirection(m_position, turn);
    }
    return K_OK;
}

KSTATUS CoordinateFrame::Transform(const D3DMATRIX& m)
{
    // The position is moved as a point and the two axes as directions; the scale is untouched and
    // any look-at is dropped.
    m_position = transformPoint(m_position, m);
    m_direction = transformDirection(m_direction, m);
    m_up = transformDirection(m_up, m);
    m_bLookAt = 0;
    m_bDirty = 1;
    return K_OK;
}

KSTATUS CoordinateFrame::GetPosition(ICoordinate* pRef, D3DVECTOR* pOut)
{
    if (!acceptsRef(pRef) || pOut == nullptr) {
        return K_FAIL;
    }
    *pOut = m_position;
    return K_OK;
}

KSTATUS CoordinateFrame::GetOrientation(ICoordinate* pRef, D3DVECTOR* pDirection, D3DVECTOR* pUp)
{
    if (!acceptsRef(pRef) || pDirection == nullptr || pUp == nullptr) {
        return K_FAIL;
    }
    *pDirection = m_direction;
    *pUp = m_up;
    return K_OK;
}

KSTATUS CoordinateFrame::AddChild(ICoordinate* pChildIf)
{
    auto* pChild = dynamic_cast<CoordinateFrame*>(pChildIf);
    // A frame that already has a parent, or this frame or one of its
    // ancestors, would make the tree a graph or a cycle; all are refused.
    if (pChild == nullptr || pChild->m_pParent != nullptr) {
        return K_FAIL;
    }
    // Walks up from this frame; with A the root and B its child, B.AddChild(A) meets A and is
    // refused.
    for (const CoordinateFrame* pAncestor = this; pAncestor != nullptr; pAncestor = pAncestor->m_pParent) {
        if (pAncestor == pChild) {
            return K_FAIL;
        }
    }
    // Two references are taken: the list holds one on the child and the child's m_pParent holds
    // one on this frame; RemoveChild gives both back.
    m_children.append(pChild);
    pChild->AddRef();
    pChild->m_pParent = this;
    AddRef();
    return K_OK;
}

KSTATUS CoordinateFrame::RemoveChild(ICoordinate* pChildIf)
{
    auto* pChild = dynamic_cast<CoordinateFrame*>(pChildIf);
    if (pChild == nullptr || !m_children.remove(pChild)) {
        return K_FAIL;
    }
    pChild->m_pParent = nullptr;
    Release();
    pChild->Release();
    return K_OK;
}

void CoordinateFrame::rebuildLocal(IMatrixStack* pStack)
{
    pStack->LoadIdentity();
    vectorNormalize(m_direction);
    vectorNormalize(m_up);
    if (m_bLookAt != 0) {
        D3DVECTOR d = m_target;
        vectorSubtract(d, m_position);
        vectorNormalize(d);
        // A target at the position gives NaN, which fails this test too.
        m_direction = vectorLength(d) >= 0.000001f ? d : D3DVECTOR{0, 0, 1};
    }
    pStack->Orient(m_direction, m_up);
    pStack->Translate(m_position);
    pStack->Scale(m_scale);
    pStack->GetCurrent(&m_local);
    m_bDirty = 0;
}

KSTATUS CoordinateFrame::Update(DWORD nValue)
{
    IMatrixStack* pStack = g_pMatrixStack;
    if (pStack == nullptr) {
        return K_FAIL;
    }
    if (m_bDirty != 0) {
        rebuildLocal(pStack);
    }
    // The local matrix is loaded and pushed, and the world matrix is whatever the stack's top then
    // holds; the children run while this push is in effect and the pop comes after them.
    pStack->LoadMatrix(m_local);
    // When Push fails, m_world keeps its old value, no child is updated and nothing is popped.
    if (KFailed(pStack->Push())) {
        return K_FAIL;
    }
    pStack->GetTop(&m_world);
    KSTATUS nResult = K_OK;
    for (ListNode* pNode = m_children.getHead(); pNode != nullptr; pNode = pNode->getNext()) {
        if (KFailed(static_cast<CoordinateFrame*>(pNode)->Update(nValue))) {
            // A failing child does not stop its siblings; the failure is reported once all of them
            // have run.
            nResult = K_FAIL;
        }
    }
    pStack->Pop();
    return nResult;
}

KSTATUS CoordinateFrame::GetLocalMatrix(D3DMATRIX* pOut)
{
    if (pOut == nullptr) {
        return K_FAIL;
    }
    *pOut = m_local;
    return K_OK;
}

KSTATUS CoordinateFrame::GetWorldMatrix(D3DMATRIX* pOut)
{
    if (pOut == nullptr) {
        return K_FAIL;
    }
    *pOut = m_world;
    return K_OK;
}

ICoordinate* CreateCoordinate()
{
    // Null unless k3dCreate stores a frame.
    ICoordinate* pFrame = nullptr;
    k3dCreate<CoordinateFrame>(&pFrame);
    return pFrame;
}
