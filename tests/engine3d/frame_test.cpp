// Coordinate frames and the matrix stack of the real engine library.
#include <gtest/gtest.h>

#include <cmath>

#include "ITrelvik3D.h"
#include "Math3D.h"

namespace
{

// π/2 as a float, used for quarter turns.
constexpr float kHalfPi = 1.57079632679f;

// AddRef then Release returns the count the object had before the call and leaves it unchanged.
std::int32_t refCount(IKUnknown* p)
{
    p->AddRef();
    return p->Release();
}

void expectVector(float x, float y, float z, const D3DVECTOR& v)
{
    EXPECT_NEAR(v.x, x, 1e-5);
    EXPECT_NEAR(v.y, y, 1e-5);
    EXPECT_NEAR(v.z, z, 1e-5);
}

// Walks the 16 floats from _11 as one array, relying on the matrix elements being contiguous in
// row order.
void expectIdentity(const D3DMATRIX& m)
{
    D3DMATRIX identity;
    matrixIdentity(identity);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR((&m._11)[i], (&identity._11)[i], 1e-6) << "element " << i;
    }
}

// Row-vector matrices keep the translation in the fourth row, so this returns the frame's world
// position.
D3DVECTOR translation(ICoordinate* pFrame)
{
    D3DMATRIX world{};
    EXPECT_EQ(pFrame->GetWorldMatrix(&world), K_OK);
    return {world._41, world._42, world._43};
}

// Each test gets a root frame tied to an eight-entry stack. Update needs a stack to be set, and
// TearDown releases the root before the stack.
class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pStack = CreateMatrixStack(8);
        ASSERT_NE(m_pStack, nullptr);
        m_pRoot = CreateCoordinate();
        ASSERT_NE(m_pRoot, nullptr);
        ASSERT_EQ(m_pRoot->SetMatrixStack(m_pStack), K_OK);
    }
    void TearDown() override
    {
        KSafeRelease(m_pRoot);
        KSafeRelease(m_pStack);
    }

    IMatrixStack* m_pStack = nullptr;
    ICoordinate* m_pRoot = nullptr;
};

} // namespace

TEST_F(FrameTest, NewFrameUpdatesToIdentity)
{
    ASSERT_EQ(m_pRoot->Update(0), K_OK);
    D3DMATRIX local{};
    D3DMATRIX world{};
    m_pRoot->GetLocalMatrix(&local);
    m_pRoot->GetWorldMatrix(&world);
    expectIdentity(local);
    expectIdentity(world);
}

TEST_F(FrameTest, ScaleAppliesAfterTranslationAndChildrenFollowParents)
{
    m_pRoot->SetPosition(nullptr, 1, 2, 3);
    m_pRoot->SetScale(nullptr, 2, 2, 2);
    ASSERT_EQ(m_pRoot->Update(0), K_OK);
    // Scale is applied after translation, so position (1,2,3) scaled by 2 lands at (2,4,6) in
    // world space.
    expectVector(2, 4, 6, translation(m_pRoot));

    ICoordinate* pParent = CreateCoordinate();
    ICoordinate* pChild = CreateCoordinate();
    pParent->SetPosition(nullptr, 0, 0, 5);
    pChild->SetPosition(nullptr, 1, 0, 0);
    ASSERT_EQ(pParent->AddChild(pChild), K_OK);
    ASSERT_EQ(pParent->Update(0), K_OK);
    // The child's world position is its own offset added to the parent's: (1,0,0) + (0,0,5) =
    // (1,0,5).
    expectVector(1, 0, 5, translation(pChild));
    // A turned parent carries its child round: the parent faces +x.
    pParent->SetOrientation(nullptr, 1, 0, 0, 0, 1, 0);
    ASSERT_EQ(pParent->Update(0), K_OK);
    // With the parent facing +x, the child's local x axis maps to -z, so (1,0,0) becomes (0,0,-1).
    // Adding the parent's (0,0,5) gives (0,0,4).
    expectVector(0, 0, 4, translation(pChild));
    // Removing the child first drops the parent's reference on it, so each frame is freed by its
    // own Release.
    ASSERT_EQ(pParent->RemoveChild(pChild), K_OK);
    pChild->Release();
    pParent->Release();
}

TEST_F(FrameTest, LookAtFacesTheTargetAndFallsBackWhenOnIt)
{
    m_pRoot->SetPosition(nullptr, 1, 1, 1);
    m_pRoot->LookAt(nullptr, 1, 1, 1);
    ASSERT_EQ(m_pRoot->Update(0), K_OK);
    D3DVECTOR direction{};
    D3DVECTOR up{};
    m_pRoot->GetOrientation(nullptr, &direction, &up);
    // Looking at its own position gives no direction, so the frame falls back to (0,0,1).
    expectVector(0, 0, 1, direction);

    m_pRoot->LookAt(nullptr, 4, 1, 2);
    // Moving keeps looking at the target.
    m_pRoot->Move(nullptr, 0, 0, -3);
    ASSERT_EQ(m_pRoot->Update(0), K_OK);
    m_pRoot->GetOrientation(nullptr, &direction, &up);
    // The target is kept and applied at Update, after the move. Position (1,1,1) moved by (0,0,-3)
    // is (1,1,-2); the target minus that is (3,0,4), of length 5, giving (0.6,0,0.8).
    expectVector(0.6f, 0, 0.8f, direction);
}

TEST_F(FrameTest, RefMustBeNullOrTheParent)
{
    ICoordinate* pOther = CreateCoordinate();
    ICoordinate* pChild = CreateCoordinate();
    m_pRoot->AddChild(pChild);
    D3DVECTOR position{};
    // A frame that is neither the parent nor null is refused as a reference for any frame.
    EXPECT_EQ(m_pRoot->SetPosition(pOther, 1, 1, 1), K_FAIL);
    EXPECT_EQ(m_pRoot->SetPosition(m_pRoot, 1, 1, 1), K_FAIL); // a root accepts only null
    EXPECT_EQ(pChild->SetPosition(pOther, 9, 9, 9), K_FAIL);
    // A child accepts its parent as the reference, so (3,0,0) is relative to the root and reads
    // back the same way.
    EXPECT_EQ(pChild->SetPosition(m_pRoot, 3, 0, 0), K_OK);
    EXPECT_EQ(m_pRoot->GetPosition(pOther, &position), K_FAIL);
    m_pRoot->GetPosition(nullptr, &position);
    expectVector(0, 0, 0, position);
    pChild->GetPosition(m_pRoot, &position);
    expectVector(3, 0, 0, position);
    m_pRoot->RemoveChild(pChild);
    pChild->Release();
    pOther->Release();
}

TEST_F(FrameTest, ChildReferencesAreBalanced)
{
    ICoordinate* pChild = CreateCoordinate();
    ICoordinate* pStranger = CreateCoordinate();
    const std::int32_t nRoot = refCount(m_pRoot);
    // AddChild takes a reference on the child and gives the child one on its parent: the child
    // goes to 2 and the root to one more than before.
    EXPECT_EQ(m_pRoot->AddChild(pChild), K_OK);
    EXPECT_EQ(refCount(pChild), 2);
    EXPECT_EQ(refCount(m_pRoot), nRoot + 1);
    // A frame with a parent cannot be given a second one.
    EXPECT_EQ(pStranger->AddChild(pChild), K_FAIL);
    EXPECT_EQ(m_pRoot->RemoveChild(pStranger), K_FAIL);
    EXPECT_EQ(m_pRoot->RemoveChild(nullptr), K_FAIL);
    // The failed calls leave the stranger at its own single reference.
    EXPECT_EQ(refCount(pStranger), 1);
    EXPECT_EQ(m_pRoot->RemoveChild(pChild), K_OK);
    EXPECT_EQ(refCount(pChild), 1);
    EXPECT_EQ(refCount(m_pRoot), nRoot);
    // A second removal of the same child fails, since it is no longer listed.
    EXPECT_EQ(m_pRoot->RemoveChild(pChild), K_FAIL);
    pChild->Release();
    pStranger->Release();
}

TEST_F(FrameTest, TransformMovesPointsButNotDirections)
{
    D3DMATRIX m;
    matrixIdentity(m);
    matrixRotateAxis(m, 0, 1, 0, kHalfPi);
    // The quarter turn about y comes first, then the shift. With row vectors, (1,0,0) turns to
    // (0,0,1), so the position becomes (10,20,31).
    matrixTranslate(m, 10, 20, 30);
    m_pRoot->SetPosition(nullptr, 1, 0, 0);
    ASSERT_EQ(m_pRoot->Transform(m), K_OK);
    D3DVECTOR position{};
    D3DVECTOR direction{};
    D3DVECTOR up{};
    m_pRoot->GetPosition(nullptr, &position);
    m_pRoot->GetOrientation(nullptr, &direction, &up);
    expectVector(10, 20, 31, position);
    // Directions ignore translation: (0,0,1) only turns, to (-1,0,0). Up lies on the axis and
    // stays as it was.
    expectVector(-1, 0, 0, direction);
    expectVector(0, 1, 0, up);
}

TEST_F(FrameTest, RotateInParentSpaceTurnsThePositionInOwnSpaceNot)
{
    m_pRoot->SetPosition(nullptr, 1, 0, 0);
    // With a null reference the turn is about the parent's axes, so the position turns too:
    // (1,0,0) goes to (0,0,1).
    ASSERT_EQ(m_pRoot->Rotate(nullptr, kHalfPi, 0, 1, 0), K_OK);
    D3DVECTOR position{};
    D3DVECTOR direction{};
    D3DVECTOR up{};
    m_pRoot->GetPosition(nullptr, &position);
    m_pRoot->GetOrientation(nullptr, &direction, &up);
    expectVector(0, 0, 1, position);
    expectVector(-1, 0, 0, direction);
    expectVector(0, 1, 0, up);

    // About its own z axis (its direction) the frame rolls in place.
    ASSERT_EQ(m_pRoot->Rotate(m_pRoot, kHalfPi, 0, 0, 1), K_OK);
    m_pRoot->GetPosition(nullptr, &position);
    m_pRoot->GetOrientation(nullptr, &direction, &up);
    expectVector(0, 0, 1, position);
    expectVector(-1, 0, 0, direction);
    EXPECT_NEAR(std::fabs(up.z), 1.0f, 1e-5);
    EXPECT_NEAR(up.y, 0.0f, 1e-5);

    ICoordinate* pOther = CreateCoordinate();
    // A reference that is neither null, the frame itself nor its parent is refused.
    EXPECT_EQ(m_pRoot->Rotate(pOther, 1.0f, 0, 1, 0), K_FAIL);
    pOther->Release();
}

TEST_F(FrameTest, StackPushPopAndCapacity)
{
    IMatrixStack* pStack = CreateMatrixStack(3);
    ASSERT_NE(pStack, nullptr);
    EXPECT_EQ(pStack->GetCapacity(), 3u);
    D3DMATRIX below;
    // An unused stack reads identity at its top.
    pStack->GetTop(&below);
    expectIdentity(below);
    pStack->LoadIdentity();
    pStack->Translate(1, 2, 3);
    pStack->Scale(2, 2, 2);
    D3DMATRIX current;
    pStack->GetCurrent(&current);
    ASSERT_EQ(pStack->Push(), K_OK);
    pStack->LoadIdentity();
    pStack->RotateAxis(kHalfPi, 0, 0, 1);
    D3DMATRIX second;
    pStack->GetCurrent(&second);
    ASSERT_EQ(pStack->Push(), K_OK);
    D3DMATRIX top;
    pStack->GetTop(&top);
    // Each push stores the current matrix times the previous top. The top is second × current, so
    // under the row-vector rule the second matrix applies first.
    const D3DMATRIX expected = matrixMultiply(second, current);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR((&top._11)[i], (&expected._11)[i], 1e-5);
    }
    // All three entries are in use: a further push is refused.
    EXPECT_EQ(pStack->Push(), K_FAIL);
    // The base and two pushes fill all three entries. Shrinking below the entries in use fails,
    // and popping stops at the base.
    EXPECT_EQ(pStack->Reserve(2), K_FAIL);
    EXPECT_EQ(pStack->Pop(), K_OK);
    EXPECT_EQ(pStack->Pop(), K_OK);
    EXPECT_EQ(pStack->Pop(), K_FAIL);
    pStack->GetTop(&top);
    expectIdentity(top);
    // Growing keeps the entries.
    EXPECT_EQ(pStack->Reserve(16), K_OK);
    EXPECT_EQ(pStack->GetCapacity(), 16u);
    pStack->Release();
}

TEST_F(FrameTest, TreeDeeperThanTheStackFailsCleanly)
{
    // A root with one child needs three entries, so Update fails until Reserve grows the stack to
    // 3.
    IMatrixStack* pShallow = CreateMatrixStack(2); // base plus one frame
    ICoordinate* pChild = CreateCoordinate();
    m_pRoot->AddChild(pChild);
    m_pRoot->SetMatrixStack(pShallow);
    EXPECT_EQ(m_pRoot->Update(0), K_FAIL);
    pShallow->Reserve(3);
    EXPECT_EQ(m_pRoot->Update(0), K_OK);
    m_pRoot->RemoveChild(pChild);
    pChild->Release();
    pShallow->Release();
}

TEST_F(FrameTest, DestroyingAFrameForgetsTheSharedStack)
{
    ICoordinate* pDoomed = CreateCoordinate();
    // Two references: the test's and the library's shared one.
    EXPECT_EQ(refCount(m_pStack), 2); // ours and the library's
    // Setting the same stack again takes no second reference.
    pDoomed->SetMatrixStack(m_pStack);
    EXPECT_EQ(refCount(m_pStack), 2);
    // The stack cannot be cleared with null.
    EXPECT_EQ(m_pRoot->SetMatrixStack(nullptr), K_FAIL);
    pDoomed->Release();
    EXPECT_EQ(refCount(m_pStack), 1);
    // Destroying any frame drops the shared stack, back to 1 reference. Update on the root then
    // fails until a stack is set again.
    EXPECT_EQ(m_pRoot->Update(0), K_FAIL);
    m_pRoot->SetMatrixStack(m_pStack);
    EXPECT_EQ(m_pRoot->Update(0), K_OK);
}

TEST_F(FrameTest, ReplacingTheSharedStackReleasesTheOldOne)
{
    IMatrixStack* pOther = CreateMatrixStack(4);
    m_pRoot->SetMatrixStack(pOther);
    // Switching stacks releases the old one and takes a reference on the new one.
    EXPECT_EQ(refCount(m_pStack), 1);
    EXPECT_EQ(refCount(pOther), 2);
    m_pRoot->SetMatrixStack(m_pStack);
    EXPECT_EQ(refCount(pOther), 1);
    pOther->Release();
}

// No frame can become its own ancestor: a cycle of two or three frames is
// refused and leaves every reference count as it was.
TEST_F(FrameTest, CyclesAreRefused)
{
    ICoordinate* pA = CreateCoordinate();
    ICoordinate* pB = CreateCoordinate();
    ICoordinate* pC = CreateCoordinate();
    ASSERT_EQ(pA->AddChild(pB), K_OK);
    ASSERT_EQ(pB->AddChild(pC), K_OK);
    const std::int32_t nA = refCount(pA);
    EXPECT_EQ(pB->AddChild(pA), K_FAIL);
    EXPECT_EQ(pC->AddChild(pA), K_FAIL);
    EXPECT_EQ(pA->AddChild(pA), K_FAIL);
    EXPECT_EQ(refCount(pA), nA);
    // Update still succeeds after the refused cycles, so the tree is as it was.
    EXPECT_EQ(pA->Update(0), K_OK);
    // Children are removed before the releases so that each frame's single Release reaches 0.
    ASSERT_EQ(pB->RemoveChild(pC), K_OK);
    ASSERT_EQ(pA->RemoveChild(pB), K_OK);
    EXPECT_EQ(pA->Release(), 0);
    EXPECT_EQ(pB->Release(), 0);
    EXPECT_EQ(pC->Release(), 0);
}
