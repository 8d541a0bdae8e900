/*
 * Declares a component that loads a settings file, reads and sets integer values by name, writes a
 * file of default values, and hands out its table of names and keys and its arrays of values.
 */
#pragma once
// The game-settings file RQ5.ini: counts that size the game's content.
#include <cstdint>

#include "KUnknown.h"

class IRQ5INI : public IKUnknown
{
public:
    virtual KSTATUS Load(const char* pszPath) = 0;                                     // slot 3
    virtual KSTATUS SetValue(const char* pszName, std::int32_t nValue) = 0;            // slot 4
    virtual KSTATUS GetValue(const char* pszName, std::int32_t* pnValue) = 0;          // slot 5
    virtual KSTATUS WriteDefaults(const char* pszPath) = 0;                            // slot 6
    virtual KSTATUS GetKeyTable(const char* const** pppszNames, const std::int32_t** ppnKeys,
                                std::int32_t* pnCount) = 0;                            // slot 7
    // Hands out writable arrays of the same type that Free takes, whereas GetKeyTable's names and
    // keys are read-only.
    virtual KSTATUS GetAllValues(std::int32_t** ppnValues, std::int32_t** ppnKeys,
                                 std::int32_t* pnCount) = 0;                           // slot 8
    virtual KSTATUS Free(std::int32_t** ppArray) = 0;                                  // slot 9
};
