// Starting another program so that it takes nothing of this one with it.
#pragma once
#include <QString>
#include <QtGlobal>

namespace platform {

// Starts the program file, with no arguments and this process's environment, and returns its
// process id once it runs that file; 0 when it cannot be started. The program is no child of
// this process and leads a session of its own; its standard input, output and error are
// /dev/null, it holds no other descriptor of this process, and its signals are at their
// defaults, none blocked. So it outlives this process, and nothing of this one outlives it.
qint64 startOnItsOwn(const QString& programFile);

}  // namespace platform
