// The mixer through the loader: its volume is the program's own output
// volume, which scales what the sound output mixes.
#include <gtest/gtest.h>

#include "IKMixer.h"
#include "InterfaceIds.h"
#include "loader_client.h"
#include "platform/sound_output.h"

namespace {

TEST(KoraMixer, VolumeIsTheProgramsOutputVolumeClampedTo0To200)
{
    auto* pMixer = static_cast<IKMixer*>(makeThroughLoader(IID_IKMixer, nullptr));
    ASSERT_NE(pMixer, nullptr);
    EXPECT_EQ(pMixer->Init(nullptr), K_OK);
    const struct {
        int nSet;
        int nRead;
    } cases[] = {{40, 40}, {0, 0}, {100, 100}, {150, 150}, {-5, 0}, {250, 200}, {73, 73}};
    for (const auto& c : cases) {
        EXPECT_EQ(pMixer->SetVolume(c.nSet), K_OK);
        EXPECT_EQ(pMixer->GetVolume(), c.nRead) << c.nSet;
        EXPECT_EQ(platformSoundGetOutputVolume(), c.nRead) << c.nSet;
    }
    // A second mixer sees the same volume: it is the program's, not the object's.
    auto* pOther = static_cast<IKMixer*>(makeThroughLoader(IID_IKMixer, nullptr));
    ASSERT_NE(pOther, nullptr);
    EXPECT_EQ(pOther->GetVolume(), 73);
    pMixer->SetVolume(100);
    EXPECT_EQ(pOther->Release(), 0);
    EXPECT_EQ(pMixer->Release(), 0);
}

} // namespace
