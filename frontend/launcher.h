// Starting the emulator as a child process and waiting for it.
#pragma once

#include "common/launch_rules.h"

#include <QString>
#include <QStringList>

namespace front {

// The emulator beside the front-end in exeDir (which ends in a separator).
QString EmulatorProgram(const QString& exeDir);

// Starts program with the arguments (each reaches it as exactly one argument: no shell, no
// quoting) in workingFolder, sharing the caller's environment and console, and blocks until it
// ends. Returns its exit code, or -1 when it could not be started or did not exit normally.
int RunAndWait(const QString& program, const QStringList& arguments, const QString& workingFolder);

} // namespace front
