/*
 * Keeps head, tail, count and each node's owner pointer in step through append and remove. The
 * owner pointer lets remove refuse nodes of other lists, and lets a dying node unlink itself.
 * reset drops every link without deleting anything. deleteAll, which the list's destructor calls,
 * deletes each node, so nodes must come from new. sort copies the nodes into an array with
 * toArray, quick-sorts that array, then relinks the nodes by reset and append in sorted order.
 */
#include "canvas/linked_list.h"

#include <new>
#include <utility>

namespace {

// Hoare partition with the first element as pivot; both scans stop on
// elements equal to the pivot, so the sort is not stable.
void quickSort(ListNode** a, std::int32_t lo, std::int32_t hi, NodeComparator pfnCompare)
{
    if (lo >= hi) {
        return;
    }
    // Trace for [3,1,2]: i stops at hi = 2 and j stops at 2, so 3 swaps with 2, giving [2,1,3].
    // The left part [2,1] then becomes [1,2].
    ListNode* pPivot = a[lo];
    std::int32_t i = lo;
    std::int32_t j = hi + 1;
    for (;;) {
        for (;;) {
            ++i;
            if (i >= hi || !(pfnCompare(a[i], pPivot) < 0)) {
                break;
            }
        }
        for (;;) {
            --j;
            if (j <= lo || !(pfnCompare(a[j], pPivot) > 0)) {
                break;
            }
        }
        if (i >= j) {
            break;
        }
        std::swap(a[i], a[j]);
    }
    std::swap(a[lo], a[j]);
    quickSort(a, lo, j - 1, pfnCompare);
    quickSort(a, j + 1, hi, pfnCompare);
}

} // namespace

ListNode::~ListNode()
{
    if (m_pOwner != nullptr) {
        m_pOwner->remove(this);
    }
}

LinkedList::~LinkedList()
{
    deleteAll();
}

LinkedList& LinkedList::reset()
{
    ListNode* pNode = m_pHead;
    // The loop is bounded by m_nCount as well as by null, so corrupted links forming a cycle
    // cannot make it run forever.
    for (std::uint32_t i = 0; pNode != nullptr && i < m_nCount; ++i) {
        ListNode* pNext = pNode->m_pNext;
        pNode->m_pPrev = nullptr;
        pNode->m_pNext = nullptr;
        pNode->m_pOwner = nullptr;
        pNode = pNext;
    }
    m_nCount = 0;
    m_pHead = nullptr;
    m_pTail = nullptr;
    m_pCursor = nullptr;
    return *this;
}

std::uint32_t LinkedList::append(ListNode* p)
{
    if (p == nullptr || p->m_pOwner != nullptr) {
        return m_nCount;
    }
    if (m_pHead == nullptr && m_pTail == nullptr) {
        m_pHead = p;
        m_pTail = p;
        p->m_pPrev = nullptr;
    } else {
        m_pTail->m_pNext = p;
        p->m_pPrev = m_pTail;
        m_pTail = p;
    }
    p->m_pNext = nullptr;
    p->m_pOwner = this;
    return ++m_nCount;
}

bool LinkedList::remove(ListNode* p)
{
    // A node removed once no longer names this list, so a second removal is
    // refused instead of emptying the list around it.
    if (p == nullptr || p->m_pOwner != this || m_nCount == 0) {
        return false;
    }
    if (p->m_pPrev != nullptr && p->m_pNext != nullptr) {
        p->m_pPrev->m_pNext = p->m_pNext;
        p->m_pNext->m_pPrev = p->m_pPrev;
    } else if (p->m_pNext != nullptr) {
        m_pHead = p->m_pNext;
        m_pHead->m_pPrev = nullptr;
    } else if (p->m_pPrev != nullptr) {
        m_pTail = p->m_pPrev;
        m_pTail->m_pNext = nullptr;
    } else {
        m_pHead = nullptr;
        m_pTail = nullptr;
    }
    p->m_pPrev = nullptr;
    p->m_pNext = nullptr;
    p->m_pOwner = nullptr;
    --m_nCount;
    return true;
}

ListNode* LinkedList::getNodeAt(std::int32_t nIndex) const
{
    if (m_pHead == nullptr) {
        return nullptr;
    }
    if (nIndex == -1) {
        return m_pTail;
    }
    ListNode* pNode = m_pHead;
    for (std::int32_t i = 0; i < nIndex && pNode->m_pNext != nullptr; ++i) {
        pNode = pNode->m_pNext;
    }
    return pNode;
}

LinkedList& LinkedList::deleteAll()
{
    while (m_pHead != nullptr) {
        ListNode* pNode = m_pHead;
        // The node is unlinked before it is deleted. Its owner is already null, so ~ListNode does
        // not call remove a second time.
        remove(pNode);
        delete pNode;
    }
    return reset();
}

LinkedList& LinkedList::unlinkAll()
{
    while (m_pHead != nullptr) {
        m_pCursor = m_pHead;
        remove(m_pCursor);
    }
    return reset();
}

ListNode** LinkedList::toArray(NodeVisitor pfnVisit) const
{
    ListNode** a = new (std::nothrow) ListNode*[m_nCount == 0 ? 1 : m_nCount];
    if (a == nullptr) {
        return nullptr;
    }
    std::uint32_t nWalked = 0;
    for (ListNode* pNode = m_pHead; pNode != nullptr; pNode = pNode->m_pNext) {
        // If the links run past m_nCount, nWalked becomes count + 1. That stops writes beyond the
        // array and makes the check below fail.
        if (nWalked == m_nCount) {
            ++nWalked;
            break;
        }
        if (pfnVisit != nullptr) {
            pfnVisit(pNode, 0);
        }
        a[nWalked++] = pNode;
    }
    if (nWalked != m_nCount) {
        delete[] a;
        return nullptr;
    }
    return a;
}

bool LinkedList::sort(std::int32_t nMode, NodeComparator pfnCompare, NodeVisitor pfnVisit)
{
    if ((nMode != 0 && nMode != 1) || pfnCompare == nullptr) {
        return false;
    }
    // The count is captured first because reset sets m_nCount to zero before the nodes are
    // appended again.
    const std::uint32_t nCount = m_nCount;
    ListNode** a = toArray(pfnVisit);
    if (a == nullptr) {
        return false;
    }
    quickSort(a, 0, static_cast<std::int32_t>(nCount) - 1, pfnCompare);
    reset();
    for (std::uint32_t i = 0; i < nCount; ++i) {
        append(a[i]);
    }
    delete[] a;
    return true;
}
