// The mixer: the volume of everything this program plays. The game keeps
// the volume it finds at start-up and puts it back when it ends, so the
// volume lives in the platform's sound output, not in this object.
#include <algorithm>

#include "IKMixer.h"
#include "InterfaceIds.h"
#include "KComponent.h"
#include "platform/sound_output.h"

namespace {

class KoraMixer : public KComponent<IKMixer, IID_IKMixer>
{
public:
    KSTATUS SetVolume(std::int32_t nVolume) override
    {
        // The options slider reaches 200: above 100 plays louder.
        platformSoundSetOutputVolume(std::clamp<std::int32_t>(nVolume, 0, MIXER_VOLUME_MAX));
        return K_OK;
    }

    std::int32_t GetVolume() override { return platformSoundGetOutputVolume(); }

    KSTATUS Init(HWND) override { return K_OK; }
};

} // namespace

K_EXPORT IKUnknown* CreateInstance(void*)
{
    return KCreateComponent<KoraMixer>();
}
