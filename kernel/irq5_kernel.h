#pragma once
// The game kernel's interface as the program entry reaches it.
#include <cstdint>

#include "KUnknown.h"

struct KernelStartRecord;

class IRQ5Kernel : public IKUnknown
{
public:
    virtual std::int32_t Init(const KernelStartRecord* pRecord) = 0;
    virtual std::int32_t Run() = 0;
    virtual ~IRQ5Kernel() = default;
};
