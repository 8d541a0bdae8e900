#pragma once
// A device of the engine over a recording device without an inner device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ITrelvik3D.h"
#include "platform/d3d_software.h"

inline std::int32_t refCount(IKUnknown* p)
{
    p->AddRef();
    return p->Release();
}

inline ULONG comRefCount(IUnknown* p)
{
    p->AddRef();
    return p->Release();
}

// The calls after the first one of that name, up to the end.
inline std::vector<std::string> callsFrom(const std::vector<std::string>& calls, const std::string& first)
{
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].rfind(first, 0) == 0) {
            return {calls.begin() + static_cast<std::ptrdiff_t>(i), calls.end()};
        }
    }
    return {};
}

class RecordingFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(platformCreateRecordingDevice(nullptr, &m_pRecorder), D3D_OK);
        m_pDevice = CreateInstance(m_pRecorder);
        ASSERT_NE(m_pDevice, nullptr);
        m_pRecorder->clearCalls();
    }

    void TearDown() override
    {
        KSafeRelease(m_pDevice);
        if (m_pRecorder != nullptr) {
            EXPECT_EQ(m_pRecorder->Release(), 0u);
        }
    }

    RecordingDevice* m_pRecorder = nullptr;
    ITrelvik3D* m_pDevice = nullptr;
};
