// The live heap counts what the program's allocations hold, small blocks
// from the arenas and large ones mapped on their own, and stops counting
// them once they are freed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/process_memory.h"

namespace {

constexpr std::uint64_t MIB = 1024 * 1024;

// Keeps the compiler from dropping an allocation nothing reads.
void keep(const void* p)
{
    asm volatile("" : : "g"(p) : "memory");
}

TEST(ProcessMemory, LiveHeapFollowsHeldBlocks)
{
    const std::uint64_t nBefore = platformLiveHeapBytes();
    ASSERT_GT(nBefore, 0u);
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(2049);
    for (int i = 0; i < 2048; ++i) {
        blocks.emplace_back(new char[4096]);
    }
    blocks.emplace_back(new char[32 * MIB]);
    for (const std::unique_ptr<char[]>& block : blocks) {
        std::memset(block.get(), 1, 4096);
        keep(block.get());
    }
    const std::uint64_t nHeld = platformLiveHeapBytes();
    EXPECT_GE(nHeld, nBefore + 40 * MIB);
    EXPECT_LE(nHeld, nBefore + 41 * MIB);
    blocks.clear();
    blocks.shrink_to_fit();
    EXPECT_LE(platformLiveHeapBytes(), nBefore + MIB);
    EXPECT_GT(platformResidentBytes(), 0u);
}

} // namespace
