// A minimal component library: answers the self-test id and counts its
// living objects so a test can see them destroyed.
#include "KComponent.h"
#include "IKSelfTest.h"

namespace {

std::int32_t g_nLive = 0;

class SelfTestComponent : public KComponent<IKSelfTest, IID_IKSelfTest>
{
public:
    SelfTestComponent() { ++g_nLive; }
    ~SelfTestComponent() override { --g_nLive; }
    std::int32_t GetLiveCount() override { return g_nLive; }
};

} // namespace

K_EXPORT IKUnknown* CreateInstance(void*)
{
    return KCreateComponent<SelfTestComponent>();
}
