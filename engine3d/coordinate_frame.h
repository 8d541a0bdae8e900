/*
 * Declares CoordinateFrame, an ICoordinate component that is also a ListNode. A parent's
 * LinkedList therefore links the child frames themselves, and a frame can sit in only one child
 * list at a time. Beyond the interface it gives read-only access to the matrices of the last
 * Update and to the parent. Its private state is the pose relative to the parent, the two cached
 * matrices, the dirty and look-at flags and the parent link.
 */
#pragma once
#include "ICoordinate.h"
#include "canvas/linked_list.h"
#include "k3d_object.h"

class CoordinateFrame : public KComponent<ICoordinate, IID_ICoordinate>, public ListNode
{
public:
    CoordinateFrame();
    ~CoordinateFrame() override;

    KSTATUS SetMatrixStack(IMatrixStack* pStack) override;
    KSTATUS SetPosition(ICoordinate* pRef, float x, float y, float z) override;
    KSTATUS SetPosition(ICoordinate* pRef, const D3DVECTOR& position) override;
    KSTATUS SetOrientation(ICoordinate* pRef, float dx, float dy, float dz, float ux, float uy, float uz) override;
    KSTATUS SetOrientation(ICoordinate* pRef, const D3DVECTOR& direction, const D3DVECTOR& up) override;
    KSTATUS SetScale(ICoordinate* pRef, float x, float y, float z) override;
    KSTATUS SetScale(ICoordinate* pRef, const D3DVECTOR& scale) override;
    KSTATUS LookAt(ICoordinate* pRef, float x, float y, float z) override;
    KSTATUS LookAt(ICoordinate* pRef, const D3DVECTOR& target) override;
    KSTATUS Move(ICoordinate* pRef, float dx, float dy, float dz) override;
    KSTATUS Move(ICoordinate* pRef, const D3DVECTOR& delta) override;
    KSTATUS Rotate(ICoordinate* pRef, float fAngle, float x, float y, float z) override;
    KSTATUS Rotate(ICoordinate* pRef, float fAngle, const D3DVECTOR& axis) override;
    KSTATUS Transform(const D3DMATRIX& m) override;
    KSTATUS GetPosition(ICoordinate* pRef, D3DVECTOR* pOut) override;
    KSTATUS GetOrientation(ICoordinate* pRef, D3DVECTOR* pDirection, D3DVECTOR* pUp) override;
    KSTATUS AddChild(ICoordinate* pChild) override;
    KSTATUS RemoveChild(ICoordinate* pChild) override;
    KSTATUS Update(DWORD nValue) override;
    KSTATUS GetLocalMatrix(D3DMATRIX* pOut) override;
    KSTATUS GetWorldMatrix(D3DMATRIX* pOut) override;

    // For the render pass: the matrices of the last Update.
    const D3DMATRIX& worldMatrix() const { return m_world; }
    const D3DMATRIX& localMatrix() const { return m_local; }
    // The frame this one is a child of; null for a root.
    const CoordinateFrame* parent() const { return m_pParent; }

private:
    // Null and the parent both mean the parent's space; any other frame, this one included, is
    // refused, though Rotate checks for itself first.
    bool acceptsRef(ICoordinate* pRef) const { return pRef == nullptr || pRef == m_pParent; }
    void rebuildLocal(IMatrixStack* pStack);

    // Starts set so the first Update builds m_local; each setter sets it and rebuildLocal clears
    // it.
    BYTE m_bDirty = 1;
    D3DMATRIX m_world;
    D3DMATRIX m_local;
    D3DVECTOR m_position{0, 0, 0};
    D3DVECTOR m_direction{0, 0, 1};
    D3DVECTOR m_up{0, 1, 0};
    D3DVECTOR m_scale{1, 1, 1};
    // While set, rebuildLocal takes the direction from m_target and the current position; LookAt
    // sets it, and SetOrientation, Rotate and Transform clear it.
    BYTE m_bLookAt = 0;
    D3DVECTOR m_target{0, 0, 0};
    CoordinateFrame* m_pParent = nullptr;
    LinkedList m_children;
};
