/*
 * Checks an intrusive doubly linked list whose nodes derive from ListNode and carry their own
 * links. Item adds an int and counts its destructions in g_nDeleted; values reads a list forward,
 * and expectConsistent compares that walk with getCount and getTail. The tests cover append
 * refusing null or still-listed nodes, lookup by index, removal, and nodes that unlink themselves
 * when destroyed. They also cover how a list gives up its nodes: deleteAll and the list's
 * destructor delete them, while unlinkAll and reset leave them alive for the caller to reuse or
 * delete. Sorting is checked against std::sort, with a visitor callback.
 */
#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "canvas/linked_list.h"

namespace {

// Reset before each count. Item's destructor raises it, so DeleteAllDeletesEachNodeOnce can detect
// a second delete.
int g_nDeleted = 0;

struct Item : ListNode
{
    explicit Item(int n) : nValue(n) {}
    ~Item() override { ++g_nDeleted; }
    int nValue;
};

// Comparator in the qsort style: negative, zero or positive as a's value is below, equal to or
// above b's. For 1 and 3 it returns -2.
std::int32_t ascending(ListNode* a, ListNode* b)
{
    return static_cast<Item*>(a)->nValue - static_cast<Item*>(b)->nValue;
}

std::vector<int> values(const LinkedList& list)
{
    std::vector<int> out;
    for (ListNode* p = list.getHead(); p != nullptr; p = p->getNext()) {
        out.push_back(static_cast<Item*>(p)->nValue);
    }
    return out;
}

// Walks both directions and checks the count, so a broken back link shows.
void expectConsistent(const LinkedList& list)
{
    std::uint32_t nForward = 0;
    ListNode* pLast = nullptr;
    for (ListNode* p = list.getHead(); p != nullptr; p = p->getNext()) {
        pLast = p;
        ++nForward;
    }
    EXPECT_EQ(nForward, list.getCount());
    EXPECT_EQ(pLast, list.getTail());
}

TEST(LinkedListTest, AppendAndIndex)
{
    LinkedList list;
    EXPECT_EQ(list.getNodeAt(0), nullptr);
    Item* a = new Item(1);
    Item* b = new Item(2);
    Item* c = new Item(3);
    // append returns the new count; a null node is ignored, so the count stays 1.
    EXPECT_EQ(list.append(a), 1u);
    EXPECT_EQ(list.append(nullptr), 1u);
    EXPECT_EQ(list.append(b), 2u);
    EXPECT_EQ(list.append(c), 3u);
    EXPECT_EQ(values(list), (std::vector<int>{1, 2, 3}));

    struct Case { std::int32_t nIndex; ListNode* pExpected; };
    // An index of 5 or -1 gives the tail and -2 gives the head, so no index here yields null on a
    // non-empty list.
    for (const Case& c1 : {Case{0, a}, Case{1, b}, Case{2, c}, Case{-1, c}, Case{5, c}, Case{-2, a}}) {
        EXPECT_EQ(list.getNodeAt(c1.nIndex), c1.pExpected) << c1.nIndex;
    }
}

TEST(LinkedListTest, RemoveHeadMiddleTailAndOnly)
{
    LinkedList list;
    Item* items[4];
    for (int i = 0; i < 4; ++i) {
        items[i] = new Item(i);
        list.append(items[i]);
    }
    EXPECT_TRUE(list.remove(items[1]));
    EXPECT_EQ(values(list), (std::vector<int>{0, 2, 3}));
    EXPECT_TRUE(list.remove(items[0]));
    EXPECT_TRUE(list.remove(items[3]));
    EXPECT_EQ(values(list), (std::vector<int>{2}));
    expectConsistent(list);
    EXPECT_TRUE(list.remove(items[2]));
    EXPECT_EQ(list.getCount(), 0u);
    EXPECT_EQ(list.getHead(), nullptr);
    EXPECT_EQ(list.getTail(), nullptr);
    // Removed nodes are no longer held by the list, so the test deletes all four itself.
    for (Item* p : items) {
        delete p;
    }
}

TEST(LinkedListTest, RefusedRemovalsLeaveListsIntact)
{
    LinkedList first;
    LinkedList second;
    Item* a = new Item(1);
    Item* b = new Item(2);
    Item* c = new Item(3);
    first.append(a);
    first.append(b);
    second.append(c);

    EXPECT_FALSE(first.remove(nullptr));
    EXPECT_FALSE(first.remove(c));
    EXPECT_EQ(values(first), (std::vector<int>{1, 2}));
    EXPECT_EQ(values(second), (std::vector<int>{3}));

    // Removing the same node twice: the second call is refused and the
    // remaining node stays linked.
    EXPECT_TRUE(first.remove(a));
    EXPECT_FALSE(first.remove(a));
    EXPECT_EQ(values(first), (std::vector<int>{2}));
    expectConsistent(first);

    // A removed node can move to another list.
    EXPECT_EQ(second.append(a), 2u);
    // At scope end each list's destructor deletes what it still holds: b from first, and c and a
    // from second.
    EXPECT_EQ(values(second), (std::vector<int>{3, 1}));
}

// Appending a node that is still listed would tie two lists' links together
// (or make a ring of one list); it is refused and both lists stay whole.
TEST(LinkedListTest, AppendRefusesANodeThatIsStillListed)
{
    LinkedList first;
    LinkedList second;
    Item* a = new Item(1);
    Item* b = new Item(2);
    Item* c = new Item(3);
    first.append(a);
    first.append(b);
    second.append(c);
    // Refused appends return the unchanged count, 1 for second and 2 for first.
    EXPECT_EQ(second.append(a), 1u);
    EXPECT_EQ(first.append(b), 2u);
    EXPECT_EQ(values(first), (std::vector<int>{1, 2}));
    EXPECT_EQ(values(second), (std::vector<int>{3}));
    expectConsistent(first);
    expectConsistent(second);
    EXPECT_TRUE(second.remove(c));
    // c, once removed from second, joins first as its third node.
    EXPECT_EQ(first.append(c), 3u);
    EXPECT_EQ(values(first), (std::vector<int>{1, 2, 3}));
    // Nodes a list forgot with reset are free to join another.
    first.reset();
    EXPECT_EQ(second.append(b), 1u);
    EXPECT_EQ(second.append(a), 2u);
    EXPECT_EQ(values(second), (std::vector<int>{2, 1}));
    // c was listed only in first, which reset forgot without deleting it, so no list will delete
    // c. second deletes b and a.
    delete c;
}

// A node destroyed while it is listed takes itself out, wherever it stands.
TEST(LinkedListTest, DestroyedNodeUnlinksItself)
{
    for (int nVictim : {0, 2, 4}) {
        LinkedList list;
        Item* items[5];
        for (int i = 0; i < 5; ++i) {
            items[i] = new Item(i);
            list.append(items[i]);
        }
        // Head, middle and tail are deleted in turn. The list must close the gap and keep head and
        // tail right.
        delete items[nVictim];
        std::vector<int> expected{0, 1, 2, 3, 4};
        std::erase(expected, nVictim);
        EXPECT_EQ(values(list), expected) << nVictim;
        expectConsistent(list);
    }
    {
        LinkedList list;
        auto* pOnly = new Item(7);
        list.append(pOnly);
        delete pOnly;
        EXPECT_EQ(list.getCount(), 0u);
        EXPECT_EQ(list.getHead(), nullptr);
        EXPECT_EQ(list.getTail(), nullptr);
    }
}

TEST(LinkedListTest, DeleteAllDeletesEachNodeOnce)
{
    for (int n : {0, 1, 5}) {
        g_nDeleted = 0;
        {
            LinkedList list;
            for (int i = 0; i < n; ++i) {
                list.append(new Item(i));
            }
            list.deleteAll();
            EXPECT_EQ(list.getCount(), 0u);
            EXPECT_EQ(g_nDeleted, n);
        }
        EXPECT_EQ(g_nDeleted, n) << "the destructor must not delete again";
    }
    g_nDeleted = 0;
    {
        LinkedList list;
        list.append(new Item(1));
        list.append(new Item(2));
    }
    // A list destroyed while it still holds nodes deletes them, so both Items are counted.
    EXPECT_EQ(g_nDeleted, 2);
}

TEST(LinkedListTest, UnlinkAllKeepsNodesAlive)
{
    LinkedList list;
    Item a(1);
    Item b(2);
    list.append(&a);
    list.append(&b);
    list.unlinkAll();
    EXPECT_EQ(list.getCount(), 0u);
    // unlinkAll also clears each node's link, and remove no longer recognises a node it dropped.
    EXPECT_EQ(a.getNext(), nullptr);
    EXPECT_FALSE(list.remove(&a));
    LinkedList other;
    other.append(&b);
    other.append(&a);
    EXPECT_EQ(values(other), (std::vector<int>{2, 1}));
    // other gives up its nodes before its destructor runs, which would otherwise delete the stack
    // Items a and b.
    other.unlinkAll();
}

TEST(LinkedListTest, SortModesAndEdgeCases)
{
    LinkedList list;
    // Sorting an empty list, or one node under mode 1, succeeds.
    EXPECT_TRUE(list.sort(0, ascending, nullptr));
    list.append(new Item(7));
    EXPECT_TRUE(list.sort(1, ascending, nullptr));
    EXPECT_EQ(values(list), (std::vector<int>{7}));
    list.deleteAll();

    for (int n : {3, 1, 2}) {
        list.append(new Item(n));
    }
    // Mode 2 is refused and leaves the order as it was.
    EXPECT_FALSE(list.sort(2, ascending, nullptr));
    EXPECT_EQ(values(list), (std::vector<int>{3, 1, 2}));
    EXPECT_TRUE(list.sort(0, ascending, nullptr));
    EXPECT_EQ(values(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.getCount(), 3u);
    expectConsistent(list);
}

TEST(LinkedListTest, SortMatchesStdSortOnRandomInput)
{
    std::mt19937 rng(1234);
    // A plain function pointer cannot capture: the visitor counts in a static.
    static int nVisited = 0;
    // nVisited ends equal to nSize only if the visitor runs once per node with a second argument
    // of 0.
    auto visit = [](ListNode*, int nZero) { nVisited += 1 + nZero; };
    for (int nSize : {2, 3, 10, 100, 1000}) {
        LinkedList list;
        std::vector<int> expected;
        // Values range from 0 to nSize/2+1, e.g. 0 to 6 for 10 nodes, so duplicates occur and
        // equal keys get compared.
        std::uniform_int_distribution<int> dist(0, nSize / 2 + 1);  // many duplicates
        for (int i = 0; i < nSize; ++i) {
            const int n = dist(rng);
            expected.push_back(n);
            list.append(new Item(n));
        }
        nVisited = 0;
        ASSERT_TRUE(list.sort(0, ascending, visit));
        EXPECT_EQ(nVisited, nSize);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(values(list), expected);
        expectConsistent(list);
        // Every node is owned by the list again: each can be removed.
        ListNode* pHead = list.getHead();
        // The head is unlinked and deleted here; the list's destructor deletes the rest.
        EXPECT_TRUE(list.remove(pHead));
        delete pHead;
    }
}

} // namespace
