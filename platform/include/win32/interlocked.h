/*
 * Atomic read-modify-write helpers on shared LONG values, each one sequentially consistent through
 * a GCC atomic builtin.
 */
#pragma once
// Interlocked operations on 32-bit values shared between threads.
#include "win32/types.h"

inline LONG InterlockedIncrement(volatile LONG* pnValue)
{
    // Returns the value after the add, not before it.
    return __atomic_add_fetch(pnValue, 1, __ATOMIC_SEQ_CST);
}

inline LONG InterlockedDecrement(volatile LONG* pnValue)
{
    return __atomic_sub_fetch(pnValue, 1, __ATOMIC_SEQ_CST);
}

inline LONG InterlockedExchange(volatile LONG* pnTarget, LONG nValue)
{
    return __atomic_exchange_n(pnTarget, nValue, __ATOMIC_SEQ_CST);
}

inline LONG InterlockedCompareExchange(volatile LONG* pnTarget, LONG nExchange, LONG nComparand)
{
    __atomic_compare_exchange_n(pnTarget, &nComparand, nExchange, false, __ATOMIC_SEQ_CST,
                                __ATOMIC_SEQ_CST);
    // Holds the target's prior value either way: on a mismatch the builtin writes the current
    // value into nComparand, and on a match nComparand already equals it.
    return nComparand;
}
