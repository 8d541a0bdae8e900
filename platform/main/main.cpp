// The process's entry: the platform takes the main thread and runs the
// program's WinMain on a thread of its own.
#include "platform/program.h"
#include "win32/winmain.h"

int main(int argc, char** argv)
{
    return platformRunProgram(argc, argv, &WinMain);
}
