// Preloaded into a copy of the game (LD_PRELOAD) to make its disk slow, or
// stop it in the middle of a save, as a player's machine may. Set by the environment:
//
//   FSSHIM_SYNC_DELAY_MS=150       every fsync() and fdatasync() takes that much longer
//   FSSHIM_STOP_AT=fdatasync:1     the process stops itself (SIGSTOP) right before its
//                                  first fdatasync(); also fsync, renameat, renameat2
//
// Built without the sanitizers: it only passes calls on.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>

namespace {

long setting(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::strtol(value, nullptr, 10) : 0;
}

void sleepForSync()
{
    const long ms = setting("FSSHIM_SYNC_DELAY_MS");
    if (ms <= 0)
        return;
    timespec left{ms / 1000, (ms % 1000) * 1000000};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

// Counts the calls of one function and stops the process at the chosen one.
void stopIfChosen(const char *function, int &calls)
{
    ++calls;
    const char *chosen = std::getenv("FSSHIM_STOP_AT");
    if (!chosen)
        return;
    const std::size_t length = std::strlen(function);
    if (std::strncmp(chosen, function, length) != 0 || chosen[length] != ':')
        return;
    if (std::strtol(chosen + length + 1, nullptr, 10) == calls) {
        const int saved = errno;
        raise(SIGSTOP);
        errno = saved;
    }
}

template <typename F> F nextSymbol(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

int fsyncCalls = 0;
int fdatasyncCalls = 0;
int renameatCalls = 0;
int renameat2Calls = 0;

} // namespace

extern "C" {

int fsync(int fd)
{
    static const auto next = nextSymbol<int (*)(int)>("fsync");
    stopIfChosen("fsync", fsyncCalls);
    sleepForSync();
    return next(fd);
}

int fdatasync(int fd)
{
    static const auto next = nextSymbol<int (*)(int)>("fdatasync");
    stopIfChosen("fdatasync", fdatasyncCalls);
    sleepForSync();
    return next(fd);
}

int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    static const auto next = nextSymbol<int (*)(int, const char *, int, const char *)>("renameat");
    stopIfChosen("renameat", renameatCalls);
    return next(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    static const auto next =
        nextSymbol<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    stopIfChosen("renameat2", renameat2Calls);
    return next(fromDir, from, toDir, to, flags);
}

} // extern "C"
