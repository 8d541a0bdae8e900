// The program RQ5. The command line is ignored.
#include "kernel/program_entry.h"
#include "program/program_scene_entries.h"
#include "win32/winmain.h"

int WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nShowCommand)
{
    registerMainWindowClass(hInstance);
    runKernelInWindow(hInstance, nShowCommand, makeProgramSceneEntries());
    return 0;
}
