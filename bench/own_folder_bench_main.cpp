// The main of a benchmark that starts a kernel: it runs placed in a folder of
// its own with the sample data, where the kernel finds its banks beside the
// program (tests/support/own_program_folder.h).
#include <benchmark/benchmark.h>

#include "own_program_folder.h"

int main(int argc, char** argv)
{
    const int nPlacedStatus = runPlacedProgram(argc, argv);
    if (nPlacedStatus >= 0) {
        return nPlacedStatus;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
