// Runs the shell tests inside one QApplication on the offscreen platform, with the
// settings and the data folder in temporary folders of this run.
#include "shell_fixture.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform reports every window size hint it cannot pass on.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.contains("propagateSizeHints")) {
        defaultHandler(type, context, message);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Before anything reads them: the settings path is fixed at the first use.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("XDG_CONFIG_HOME", ShellTestRoot("config").c_str(), 1);
    std::string runtime = ShellTestRoot("runtime");
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("PALIMAR_DATA_DIR", ShellTestRoot("data").c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    defaultHandler = qInstallMessageHandler(QuietHandler);
    QApplication application(argc, argv);
    int result = RUN_ALL_TESTS();
    RemoveShellTestRoot();
    return result;
}
