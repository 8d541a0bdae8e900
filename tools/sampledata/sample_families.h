#pragma once
// The families of sample data. Each lives in its own family_<name>.cpp and
// is registered by one line in family_table.cpp.
#include <cstddef>

class SampleDataSet;

struct SampleFamily
{
    const char* pszName;
    bool (*pfnBuild)(SampleDataSet& data);
};

extern const SampleFamily kSampleFamilies[];
extern const std::size_t kSampleFamilyCount;
