#include "screens/home_page.h"

#include <cstdint>
#include <string>

#include "kernel/home_page_setting.h"
#include "win32/shell.h"
#include "win32/window.h"

bool openHomePage()
{
    const std::string sAddress = readHomePageAddress();
    // The platform hands the address to the desktop's opener as one
    // argument, never through a shell.
    const HINSTANCE hResult = ShellExecuteA(nullptr, "open", sAddress.c_str(), nullptr, "C:\\", SW_SHOWNORMAL);
    return reinterpret_cast<std::uintptr_t>(hResult) > 32;
}
