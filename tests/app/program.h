// The built program, for tests that start it as a user does.
#pragma once
#include <QDir>
#include <QProcess>

inline QString programPath() { return QDir(qEnvironmentVariable("IGRY_PROGRAM_DIR")).filePath("igry"); }

// The tests' environment without the platform they choose for themselves.
inline QProcessEnvironment programEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    return env;
}
