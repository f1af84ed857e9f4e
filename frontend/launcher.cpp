// The launch of the emulator.
#include "launcher.h"

#include <QProcess>

namespace front {

QString EmulatorProgram(const QString& exeDir) {
    return exeDir + QLatin1String(kEmulatorFileName);
}

int RunAndWait(const QString& program, const QStringList& arguments, const QString& workingFolder) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    // The emulator's output goes where ours goes; capturing it unread could fill memory over a long run.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start();
    if (!process.waitForStarted(-1)) {
        return -1;
    }
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit) {
        return -1;
    }
    return process.exitCode();
}

} // namespace front
