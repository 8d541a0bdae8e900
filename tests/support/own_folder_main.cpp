// The main of a test program that finds files beside itself: its tests run
// from a folder of its own (own_program_folder.h).
#include <gmock/gmock.h>

#include "own_program_folder.h"

int main(int argc, char** argv)
{
    const int nPlacedStatus = runPlacedProgram(argc, argv);
    if (nPlacedStatus >= 0) {
        return nPlacedStatus;
    }
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
