#include "platform/stop_signals.h"

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <mutex>
#include <new>

namespace {

// Lives in a page shared with every child forked after the handler was
// installed: the child writes its pid, the parent's handler reads it, and a
// child forked after a stop signal sees that it came.
struct SharedStopState
{
    std::atomic<int> nStopSignal{0}; // never cleared: the program is quitting
    std::atomic<pid_t> nChild{0};    // the child of the running guarded call
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free,
              "read and written from a signal handler and across fork");

// Signal handlers can reach nothing else: these are set once, before the
// handler is installed.
SharedStopState* g_pShared = nullptr;
volatile std::sig_atomic_t g_nPendingSignal = 0;
// True in the parent while a guarded call runs; a child gets its copy at the fork.
std::atomic<bool> g_bGuarding{false};

void onStopSignal(int nSignal)
{
    g_nPendingSignal = nSignal;
    g_pShared->nStopSignal.store(nSignal);
    if (const pid_t nChild = g_pShared->nChild.load(); nChild > 0) {
        kill(nChild, SIGTERM);
    }
}

sigset_t stopSignalSet()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    return signals;
}

// The forking thread's mask before the fork. The stop signals stay blocked
// across it, so that a child can never run the parent's handler (which would
// only record the signal in the child's copy of memory, and the child would
// never end): one sent to the child early waits for its own handling.
thread_local sigset_t t_maskBeforeFork;

void beforeFork()
{
    const sigset_t signals = stopSignalSet();
    pthread_sigmask(SIG_BLOCK, &signals, &t_maskBeforeFork);
}

void afterForkInParent()
{
    pthread_sigmask(SIG_SETMASK, &t_maskBeforeFork, nullptr);
}

// In every forked child: the stop signals end it as any program.
void afterForkInChild()
{
    struct sigaction action{};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    if (g_bGuarding.load()) {
        g_pShared->nChild.store(getpid());
        // A stop that came before the pid was known: end once unblocked.
        if (g_pShared->nStopSignal.load() != 0) {
            raise(SIGTERM);
        }
    }
    // Unblocked also when the program had blocked them: a pending one ends it now.
    sigset_t mask = t_maskBeforeFork;
    sigdelset(&mask, SIGTERM);
    sigdelset(&mask, SIGHUP);
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
}

void installOnce()
{
    void* pPage = mmap(nullptr, sizeof(SharedStopState), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (pPage == MAP_FAILED) {
        static SharedStopState s_private;
        pPage = &s_private; // children then cannot be reached, the parent still is
    }
    g_pShared = new (pPage) SharedStopState;
    pthread_atfork(beforeFork, afterForkInParent, afterForkInChild);
    struct sigaction action{};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

} // namespace

void platformCatchStopSignals()
{
    static std::once_flag s_once;
    std::call_once(s_once, installOnce);
}

int platformTakeStopSignal()
{
    const int nSignal = g_nPendingSignal;
    if (nSignal != 0) {
        g_nPendingSignal = 0;
    }
    return nSignal;
}

bool platformStopSignalSeen()
{
    return g_pShared != nullptr && g_pShared->nStopSignal.load() != 0;
}

void platformRunEndingChildOnStop(const std::function<void()>& fnCall)
{
    platformCatchStopSignals();
    g_pShared->nChild.store(0);
    g_bGuarding = true;
    fnCall();
    g_bGuarding = false;
    g_pShared->nChild.store(0);
}
