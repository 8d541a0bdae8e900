#pragma once
// The queues of a person mover, read from a moving head. The first items
// live inside the mover itself, so a person's pending actions and path
// cells share its cache lines; only an unusually long queue moves to the
// heap. Hundreds of people step every store step and each touches its
// queues: a separate block per queue cost a cache miss per person.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>

// Bytes of items a queue keeps inside its owner.
constexpr std::size_t MOVER_QUEUE_INLINE_BYTES = 128;

template <typename T, std::size_t INLINE_COUNT = MOVER_QUEUE_INLINE_BYTES / sizeof(T)>
class MoverQueue
{
public:
    MoverQueue() = default;
    MoverQueue(const MoverQueue& other) { assign(other.begin(), other.end()); }
    MoverQueue& operator=(const MoverQueue& other)
    {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }
    MoverQueue& operator=(const std::deque<T>& items)
    {
        assign(items.begin(), items.end());
        return *this;
    }

    bool empty() const { return m_nHead == m_nEnd; }
    std::size_t size() const { return m_nEnd - m_nHead; }
    T& front() { return data()[m_nHead]; }
    const T& front() const { return data()[m_nHead]; }
    T& back() { return data()[m_nEnd - 1]; }
    const T& back() const { return data()[m_nEnd - 1]; }
    const T& operator[](std::size_t i) const { return data()[m_nHead + i]; }
    const T* begin() const { return data() + m_nHead; }
    const T* end() const { return data() + m_nEnd; }

    // A queue that had grown onto the heap comes back inside its owner.
    void clear()
    {
        m_nHead = 0;
        m_nEnd = 0;
        if (m_pHeap)
            releaseHeap();
    }
    void push_back(const T& item)
    {
        if (m_nEnd == capacity())
            makeRoom(1);
        data()[m_nEnd++] = item;
    }
    void push_front(const T& item)
    {
        if (m_nHead == 0) {
            if (m_nEnd == capacity())
                makeRoom(1);
            T* p = data();
            std::copy_backward(p, p + m_nEnd, p + m_nEnd + 1);
            ++m_nEnd;
            p[0] = item;
            return;
        }
        data()[--m_nHead] = item;
    }
    void pop_front()
    {
        if (++m_nHead == m_nEnd)
            clear();
    }
    // Room for n more items, so that as many push_back calls never move them.
    void reserveMore(std::size_t n)
    {
        if (m_nEnd + n > capacity())
            makeRoom(n);
    }
    // n items made by make(i), i = 0 to n - 1, with one check for room.
    template <typename Make>
    void appendGenerated(std::size_t n, Make make)
    {
        reserveMore(n);
        T* p = data() + m_nEnd;
        for (std::size_t i = 0; i < n; ++i)
            p[i] = make(i);
        m_nEnd += static_cast<std::uint32_t>(n);
    }
    template <typename It>
    void append(It first, It last)
    {
        const std::size_t n = static_cast<std::size_t>(std::distance(first, last));
        reserveMore(n);
        std::copy(first, last, data() + m_nEnd);
        m_nEnd += static_cast<std::uint32_t>(n);
    }

private:
    // Out of line: a queue empties every few steps, a heap is rare, and the
    // call inlined would cost every user of pop_front its registers.
    [[gnu::noinline]] void releaseHeap()
    {
        m_pHeap.reset();
        m_nHeapCapacity = 0;
    }
    T* data() { return m_pHeap ? m_pHeap.get() : m_aInline; }
    const T* data() const { return m_pHeap ? m_pHeap.get() : m_aInline; }
    std::size_t capacity() const { return m_pHeap ? m_nHeapCapacity : INLINE_COUNT; }

    template <typename It>
    void assign(It first, It last)
    {
        clear();
        append(first, last);
    }

    // Room for n more items at the end: the items move to the front of the
    // store, which grows (on the heap) only when that is not enough.
    void makeRoom(std::size_t n)
    {
        const std::size_t nSize = size();
        T* pOld = data();
        if (nSize + n <= capacity()) {
            std::copy(pOld + m_nHead, pOld + m_nEnd, pOld);
        } else {
            const std::size_t nCapacity = std::max(2 * capacity(), nSize + n);
            std::unique_ptr<T[]> pNew(new T[nCapacity]);
            std::copy(pOld + m_nHead, pOld + m_nEnd, pNew.get());
            m_pHeap = std::move(pNew);
            m_nHeapCapacity = nCapacity;
        }
        m_nHead = 0;
        m_nEnd = static_cast<std::uint32_t>(nSize);
    }

    // The counters first: an owner can keep them on its hot cache line.
    std::uint32_t m_nHead = 0;
    std::uint32_t m_nEnd = 0;
    T m_aInline[INLINE_COUNT];
    std::unique_ptr<T[]> m_pHeap;
    std::size_t m_nHeapCapacity = 0;
};
