// Scripts are read from a file the tester names: any bytes must give a clear
// error or a script that runs, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    const std::string sText(reinterpret_cast<const char*>(pData), nSize);
    if (scriptLoadText(sText, "fuzz")) {
        // No frame exists, so shots save nothing; a few steps run the rest.
        for (int i = 0; i < 16; ++i) {
            scriptFrameShown();
            int nAnswer = 0;
            scriptTakeAnswer(nAnswer);
        }
    }
    return 0;
}
