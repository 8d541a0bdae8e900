#pragma once
// Little-endian writing and checked reading of the save blocks. The reader
// never reads past its end: every read past it fails and leaves the reader
// failed, so a whole block can be read first and judged once.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class BlockWriter
{
public:
    explicit BlockWriter(std::vector<std::uint8_t>& out) : m_out(out) {}

    void u8(std::uint8_t n) { m_out.push_back(n); }
    void u16(std::uint16_t n)
    {
        u8(static_cast<std::uint8_t>(n));
        u8(static_cast<std::uint8_t>(n >> 8));
    }
    void u32(std::uint32_t n)
    {
        u16(static_cast<std::uint16_t>(n));
        u16(static_cast<std::uint16_t>(n >> 16));
    }
    void u64(std::uint64_t n)
    {
        u32(static_cast<std::uint32_t>(n));
        u32(static_cast<std::uint32_t>(n >> 32));
    }
    void i32(std::int32_t n) { u32(static_cast<std::uint32_t>(n)); }
    void f32(float f)
    {
        std::uint32_t n = 0;
        std::memcpy(&n, &f, 4);
        u32(n);
    }
    void bytes(const void* p, std::size_t n)
    {
        const auto* pBytes = static_cast<const std::uint8_t*>(p);
        m_out.insert(m_out.end(), pBytes, pBytes + n);
    }
    void zeros(std::size_t n) { m_out.insert(m_out.end(), n, 0); }
    // A u32 length followed by the block.
    void block(const std::vector<std::uint8_t>& b)
    {
        u32(static_cast<std::uint32_t>(b.size()));
        bytes(b.data(), b.size());
    }
    std::size_t size() const { return m_out.size(); }

private:
    std::vector<std::uint8_t>& m_out;
};

class BlockReader
{
public:
    BlockReader(const std::uint8_t* pData, std::size_t nSize) : m_pData(pData), m_nSize(nSize) {}

    bool ok() const { return m_bOk; }
    bool atEnd() const { return m_nPos == m_nSize; }
    std::size_t remaining() const { return m_nSize - m_nPos; }
    void fail() { m_bOk = false; }

    std::uint8_t u8()
    {
        const std::uint8_t* p = take(1);
        return p != nullptr ? p[0] : 0;
    }
    std::uint16_t u16()
    {
        const std::uint8_t* p = take(2);
        return p != nullptr ? static_cast<std::uint16_t>(p[0] | (p[1] << 8)) : 0;
    }
    std::uint32_t u32()
    {
        const std::uint8_t* p = take(4);
        return p != nullptr ? static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                  (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24)
                            : 0;
    }
    std::uint64_t u64()
    {
        const std::uint64_t nLow = u32();
        return nLow | (static_cast<std::uint64_t>(u32()) << 32);
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32()
    {
        const std::uint32_t n = u32();
        float f = 0;
        std::memcpy(&f, &n, 4);
        return f;
    }
    bool bytes(void* p, std::size_t n)
    {
        const std::uint8_t* pFrom = take(n);
        if (pFrom == nullptr) {
            return false;
        }
        std::memcpy(p, pFrom, n);
        return true;
    }
    // A u32 length and that many bytes, as a reader of its own; a length past
    // the end fails this reader and gives an empty, failed one.
    BlockReader block()
    {
        const std::uint32_t n = u32();
        const std::uint8_t* p = take(n);
        BlockReader inner(p, p != nullptr ? n : 0);
        if (p == nullptr) {
            inner.fail();
        }
        return inner;
    }
    // A count of records that each need at least nMinRecord bytes: fails the
    // reader when the rest of the block cannot hold them.
    std::uint32_t count(std::size_t nMinRecord)
    {
        const std::uint32_t n = u32();
        if (!m_bOk || (nMinRecord > 0 && n > remaining() / nMinRecord)) {
            m_bOk = false;
            return 0;
        }
        return n;
    }
    const std::uint8_t* take(std::size_t n)
    {
        if (!m_bOk || n > m_nSize - m_nPos) {
            m_bOk = false;
            return nullptr;
        }
        static const std::uint8_t s_empty = 0;
        const std::uint8_t* p = n == 0 ? &s_empty : m_pData + m_nPos;
        m_nPos += n;
        return p;
    }

private:
    const std::uint8_t* m_pData;
    std::size_t m_nSize;
    std::size_t m_nPos = 0;
    bool m_bOk = true;
};
