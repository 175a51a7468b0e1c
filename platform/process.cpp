#include "platform/process.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

// Reads all of a small message, or fails.
bool readAll(int fd, void* data, size_t size)
{
    ssize_t n;
    do
        n = ::read(fd, data, size);
    while (n < 0 && errno == EINTR);
    return n == ssize_t(size);
}

// The started program's side, between fork and exec: other threads of the parent may have held
// any lock at the fork, so only async-signal-safe calls. It reports its pid, and an errno if the
// exec fails; the report pipe closes with the exec.
[[noreturn]] void becomeProgram(const char* file, int report)
{
    const pid_t self = ::getpid();
    (void)!::write(report, &self, sizeof self);
    int error = 0;
    const int null = ::open("/dev/null", O_RDWR);
    if (::setsid() < 0 || null < 0 || ::dup2(null, 0) < 0 || ::dup2(null, 1) < 0 || ::dup2(null, 2) < 0)
        error = errno;
    // Every other descriptor closes at the exec.
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        for (rlim_t fd = 3; fd < std::min<rlim_t>(limit.rlim_cur, 1 << 20); ++fd)
            ::fcntl(int(fd), F_SETFD, FD_CLOEXEC);
    }
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int s = 1; s < NSIG; ++s)
        ::signal(s, SIG_DFL);
    if (!error) {
        char* const argv[] = {const_cast<char*>(file), nullptr};
        ::execv(file, argv);
        error = errno;
    }
    (void)!::write(report, &error, sizeof error);
    ::_exit(127);
}

}  // namespace

qint64 startOnItsOwn(const QString& programFile)
{
    const QByteArray file = QFile::encodeName(programFile);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return 0;
    // A child that only forks the program and ends, so that the program is no child of ours.
    // Neither fork runs the fork handlers of the libraries: the children only start the program.
    const pid_t child = ::_Fork();
    if (child == 0) {
        if (::_Fork() == 0)
            becomeProgram(file.constData(), report[1]);
        ::_exit(0);
    }
    ::close(report[1]);
    pid_t program = 0;
    int error = 0;
    if (child > 0) {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
        // The pid, then the end of the pipe at the exec, or an errno.
        if (!readAll(report[0], &program, sizeof program) || readAll(report[0], &error, sizeof error))
            program = 0;
    }
    ::close(report[0]);
    return program;
}

}  // namespace platform
