// Any bytes as the two files of a bank (split at the first byte's offset):
// Open refuses or every entry reads within the data file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "IDBBank.h"
#include "IDataHandle.h"
#include "KComponent.h"

// Declared with C linkage; the linked bank component supplies the object that is queried for
// IDBBank below.
extern "C" IKUnknown* CreateInstance(void*);

namespace {

// A data handle over bytes in memory.
class MemoryHandle final : public KComponent<IDataHandle, IID_IDataHandle>
{
public:
    explicit MemoryHandle(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    KSTATUS Open(const DataHandleOpenParams*) override { return K_OK; }
    KSTATUS Close() override { return K_OK; }
    // The position is stored even when negative; only the returned status reports the bad seek.
    KSTATUS Seek(std::int32_t n) override
    {
        m_nPosition = n;
        return n >= 0 ? K_OK : K_FAIL;
    }
    KSTATUS Read(void* p, std::int32_t n) override
    {
        // A negative count, or one that runs past the end, fails without moving the position; with
        // 10 bytes and the position at 8, a read of 2 succeeds and a read of 3 fails.
        if (n < 0 || static_cast<std::size_t>(m_nPosition) + static_cast<std::size_t>(n) > m_bytes.size()) {
            return K_FAIL;
        }
        std::memcpy(p, m_bytes.data() + m_nPosition, static_cast<std::size_t>(n));
        m_nPosition += n;
        return K_OK;
    }
    // The handles are read-only, so any write the bank tries fails.
    KSTATUS Write(const void*, std::int32_t) override { return K_FAIL; }
    // The size counts the whole vector, the 8 header bytes included.
    KSTATUS GetSize(std::int32_t* pn) override
    {
        *pn = static_cast<std::int32_t>(m_bytes.size());
        return K_OK;
    }

private:
    std::vector<std::uint8_t> m_bytes;
    std::int32_t m_nPosition = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    if (nSize < 1 || nSize > (1u << 20)) {
        return 0;
    }
    // The first byte times 4, capped at the bytes left, goes to the index; for 100 bytes and a
    // first byte of 10, 40 bytes follow the index header and 59 the data header, while a first
    // byte of 255 asks for 1020, is capped at 99 and leaves the data file a bare header.
    const std::size_t nSplit = std::min<std::size_t>(nSize - 1, static_cast<std::size_t>(pData[0]) * 4);
    // Valid headers in front of the fuzzed bytes, so that the records are reached.
    std::vector<std::uint8_t> index = {'R', 'Q', '5', 'I', 1, 0, 0, 0};
    index.insert(index.end(), pData + 1, pData + 1 + nSplit);
    std::vector<std::uint8_t> data = {'R', 'Q', '5', 'D', 1, 0, 0, 0};
    data.insert(data.end(), pData + 1 + nSplit, pData + nSize);
    // Each handle takes its own copy, gets an AddRef here and a Release after the bank is
    // released.
    auto* pDataHandle = new MemoryHandle(data);
    auto* pIndexHandle = new MemoryHandle(index);
    pDataHandle->AddRef();
    pIndexHandle->AddRef();
    IKUnknown* pObject = CreateInstance(nullptr);
    IDBBank* pBank = nullptr;
    pObject->QueryInterface(IID_IDBBank, reinterpret_cast<void**>(&pBank));
    // The creation reference is dropped once pBank is obtained; pBank is released at the end.
    pObject->Release();
    if (KSucceeded(pBank->Open(pDataHandle, pIndexHandle, -1))) {
        std::int32_t nCount = 0;
        pBank->GetEntryCount(&nCount);
        // At most 64 entries are read, whatever count the index claims.
        for (std::int32_t i = 0; i < std::min(nCount, 64); ++i) {
            DBBuffer buffer{nullptr, 0};
            if (KSucceeded(pBank->Read(i, &buffer, -1))) {
                // An entry read must be non-empty and no longer than the whole data file, and it
                // goes back through the bank's own Free.
                if (buffer.nLength <= 0 || static_cast<std::size_t>(buffer.nLength) > data.size()) {
                    std::abort();
                }
                pBank->Free(&buffer);
            }
        }
    }
    pBank->Release();
    pDataHandle->Release();
    pIndexHandle->Release();
    return 0;
}
