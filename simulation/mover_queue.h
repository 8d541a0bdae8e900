#pragma once
// The queues of a person mover: a vector read from a moving head, so a
// person's pending actions and path cells lie together in a few bytes
// instead of the blocks a deque reserves. Hundreds of customers step every
// store step; what they touch must stay small.
#include <cstddef>
#include <deque>
#include <vector>

template <typename T>
class MoverQueue
{
public:
    MoverQueue() = default;
    MoverQueue& operator=(const std::deque<T>& items)
    {
        m_items.assign(items.begin(), items.end());
        m_nHead = 0;
        return *this;
    }

    bool empty() const { return m_nHead == m_items.size(); }
    std::size_t size() const { return m_items.size() - m_nHead; }
    T& front() { return m_items[m_nHead]; }
    const T& front() const { return m_items[m_nHead]; }
    T& back() { return m_items.back(); }
    const T& back() const { return m_items.back(); }
    const T& operator[](std::size_t i) const { return m_items[m_nHead + i]; }
    typename std::vector<T>::const_iterator begin() const { return m_items.begin() + static_cast<std::ptrdiff_t>(m_nHead); }
    typename std::vector<T>::const_iterator end() const { return m_items.end(); }

    void clear()
    {
        m_items.clear();
        m_nHead = 0;
    }
    void push_back(const T& item) { m_items.push_back(item); }
    void push_front(const T& item)
    {
        if (m_nHead > 0)
            m_items[--m_nHead] = item;
        else
            m_items.insert(m_items.begin(), item);
    }
    void pop_front()
    {
        if (++m_nHead == m_items.size())
            clear();
    }
    // Keeps the first n items.
    void truncate(std::size_t n) { m_items.resize(m_nHead + n); }
    template <typename It>
    void append(It first, It last)
    {
        m_items.insert(m_items.end(), first, last);
    }

private:
    std::vector<T> m_items;
    std::size_t m_nHead = 0;
};
