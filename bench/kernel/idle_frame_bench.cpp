// An idle frame of the real program headless, as CI and the scripted runs
// play it: the title screen waited on by a script, nobody at the controls.
// The program runs twice, waiting a short and a long stretch on the title;
// the CPU time the longer run took beyond the shorter one, per extra frame,
// is what one idle title frame costs (start-up and shutdown cancel out). Read
// against a memcpy of one 800x600 16-bit frame measured in this process.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "frame_memcpy.h"
#include "own_program_folder.h"

namespace {

// The intro, the studio and start videos and the title's fade-in are over
// well before this many frames; the script checks it.
constexpr int kFramesToTitle = 1500;
constexpr int kShortWait = 500;
constexpr int kLongWait = 10500;
constexpr int kRounds = 3;

double childCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// CPU seconds of one headless run that idles nWait frames on the title; a
// negative figure when the run did not reach the title or failed.
double runIdleOnTitle(const std::filesystem::path& program, const ScratchFolder& folder, int nWait)
{
    const std::filesystem::path script = folder.path() / "idle.script";
    std::ofstream(script) << "wait " << kFramesToTitle << "\nexpect screen title\nwait " << nWait
                          << "\nexpect screen title\n";
    const double fBefore = childCpuSeconds();
    const ProgramRun run = runProgram(program, {}, folder.path(), {"RQ5_HEADLESS=1", "RQ5_SCRIPT=" + script.string()});
    const double fSeconds = childCpuSeconds() - fBefore;
    return run.nStatus == 0 ? fSeconds : -1.0;
}

// The goal: at most three frame memcpys for an idle headless title frame.
void BM_IdleHeadlessTitleFrame(benchmark::State& state)
{
    ScratchFolder folder("idle_frame_bench");
    const std::filesystem::path program = placeProgram(RQ5_PROGRAM, folder.path());
    if (program.empty()) {
        state.SkipWithError("the program could not be placed with the sample data");
        return;
    }
    const double fMemcpySeconds = frameMemcpySeconds();
    double fShort = 1e9;
    double fLong = 1e9;
    for (auto _ : state) {
        // The fastest of a few runs each: a busy machine only adds time.
        for (int nRound = 0; nRound < kRounds; ++nRound) {
            const double fA = runIdleOnTitle(program, folder, kShortWait);
            const double fB = runIdleOnTitle(program, folder, kLongWait);
            if (fA < 0 || fB < 0) {
                state.SkipWithError("the program did not idle on the title to the script's end");
                return;
            }
            fShort = std::min(fShort, fA);
            fLong = std::min(fLong, fB);
        }
    }
    const double fFrameSeconds = std::max(0.0, fLong - fShort) / (kLongWait - kShortWait);
    state.counters["us_per_frame"] = fFrameSeconds * 1e6;
    state.counters["memcpy_us"] = fMemcpySeconds * 1e6;
    state.counters["memcpys_per_frame"] = fFrameSeconds / fMemcpySeconds;
}
BENCHMARK(BM_IdleHeadlessTitleFrame)->Unit(benchmark::kSecond)->Iterations(1);

void BM_FrameMemcpy(benchmark::State& state)
{
    measureFrameMemcpy(state);
}
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMicrosecond);

} // namespace
