// A program started on its own takes nothing of the starter with it: no descriptor beyond
// /dev/null on 0, 1 and 2, a session of its own, no parent in the starter, default signals.
#include "platform/process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

using namespace platform;

namespace {

QString proc(qint64 pid, const QString& entry) { return QString("/proc/%1/%2").arg(pid).arg(entry); }

// A line of /proc/<pid>/status, such as "SigIgn:", without its name.
QString status(qint64 pid, const QString& name)
{
    QFile f(proc(pid, "status"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QString& line : QString::fromLatin1(f.readAll()).split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed();
    return {};
}

TEST(StartOnItsOwn, TheProgramHoldsNothingOfOurs)
{
    // Descriptors that a careless start would hand on: a pipe and a file, not closed on exec.
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const int file = ::open("/proc/self/exe", O_RDONLY);
    ASSERT_GE(file, 0);
    // A signal ignored and one blocked, which a started program would otherwise keep so.
    const auto oldHandler = std::signal(SIGUSR1, SIG_IGN);
    sigset_t blocked, oldMask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR2);
    pthread_sigmask(SIG_BLOCK, &blocked, &oldMask);

    const qint64 pid = startOnItsOwn(HOLD_PROGRAM);

    pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
    std::signal(SIGUSR1, oldHandler);
    ::close(pipe[0]);
    ::close(pipe[1]);
    ::close(file);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(QFileInfo(proc(pid, "exe")).symLinkTarget(), QFileInfo(HOLD_PROGRAM).canonicalFilePath())
        << "the pid is not the started program's";

    const auto held = [&] {
        QStringList list;
        const QDir fds(proc(pid, "fd"));
        for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name))
            list << fd + " " + QFileInfo(fds.filePath(fd)).symLinkTarget();
        return list.join(", ").toStdString();
    };
    const std::string onlyNull = "0 /dev/null, 1 /dev/null, 2 /dev/null";
    // Its own start-up (the loader opening its libraries) holds files of its own for a moment:
    // once it sleeps in its wait, that is over.
    EXPECT_TRUE(QTest::qWaitFor([&] { return status(pid, "State:").startsWith('S'); }, 5000));
    EXPECT_EQ(held(), onlyNull);
    EXPECT_EQ(::getsid(pid_t(pid)), pid) << "not in a session of its own";
    EXPECT_NE(status(pid, "PPid:").toLongLong(), ::getpid()) << "a child of ours";
    EXPECT_EQ(status(pid, "SigIgn:").toULongLong(nullptr, 16), 0u);
    EXPECT_EQ(status(pid, "SigBlk:").toULongLong(nullptr, 16), 0u);

    ::kill(pid_t(pid), SIGKILL);
}

TEST(StartOnItsOwn, NothingStartsFromWhatIsNoProgram)
{
    QTemporaryDir dir;
    QFile plain(dir.filePath("plain.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("not a program\n");
    plain.close();
    for (const QString& path : {dir.filePath("missing"), dir.path(), plain.fileName()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(startOnItsOwn(path), 0);
    }
}

}  // namespace
