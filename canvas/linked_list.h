#pragma once
// An intrusive doubly linked list: elements derive from ListNode, whose own
// fields carry the links. Destroying the list deletes its nodes; destroying a
// node that is still listed unlinks it first, so no list keeps a dangling
// node.
#include <cstdint>

class LinkedList;

class ListNode
{
public:
    ListNode() = default;
    virtual ~ListNode();
    ListNode(const ListNode&) = delete;
    ListNode& operator=(const ListNode&) = delete;

    ListNode* getNext() const { return m_pNext; }

private:
    friend class LinkedList;
    ListNode* m_pPrev = nullptr;
    ListNode* m_pNext = nullptr;
    // The list the node is linked into; null while it is in none.
    LinkedList* m_pOwner = nullptr;
};

// Below 0 when a sorts before b, 0 when equal, above 0 when after.
using NodeComparator = std::int32_t (*)(ListNode* a, ListNode* b);
using NodeVisitor = void (*)(ListNode* pNode, int nZero);

class LinkedList
{
public:
    LinkedList() = default;
    ~LinkedList();
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;

    // Forgets every node without deleting it; the nodes are unlinked, so
    // none still names this list.
    LinkedList& reset();
    // Links p at the tail and returns the count. A null node, or one that is
    // already in a list (this one or another), changes nothing: linking it
    // twice would tie the two lists' links together.
    std::uint32_t append(ListNode* p);
    // Unlinks p; false when p is null or not linked into this list.
    bool remove(ListNode* p);
    std::uint32_t getCount() const { return m_nCount; }
    ListNode* getHead() const { return m_pHead; }
    ListNode* getTail() const { return m_pTail; }
    // 0 the head, -1 the tail; past the end the tail, below -1 the head.
    ListNode* getNodeAt(std::int32_t nIndex) const;
    LinkedList& deleteAll();
    LinkedList& unlinkAll();
    // A new[] array of the nodes in order (the caller delete[]s it), or null.
    ListNode** toArray(NodeVisitor pfnVisit) const;
    // Modes 0 and 1 sort ascending by the comparator; any other mode fails.
    bool sort(std::int32_t nMode, NodeComparator pfnCompare, NodeVisitor pfnVisit);

private:
    std::uint32_t m_nCount = 0;
    ListNode* m_pHead = nullptr;
    ListNode* m_pTail = nullptr;
    ListNode* m_pCursor = nullptr;
};

// A list of references to items kept elsewhere (a screen's cursor controls,
// the rival chains' candidate sites): a LinkedList with nothing of its own,
// made empty.
class ItemList : public LinkedList
{
public:
    ItemList() = default;
};
