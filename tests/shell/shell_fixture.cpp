// Shell test helpers.
#include "shell_fixture.h"

#include "core/log.h"
#include "core/machine_state.h"
#include "core/startup.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One root per process, named by its pid and computed once. Every helper folder lies under it.
fs::path RunRoot() {
    static fs::path root = fs::temp_directory_path() / ("palimar-shell-" + std::to_string(::getpid()));
    return root;
}

// One QSettings object for the whole run, user-scoped in the native format, opened under the
// emulator's organisation and application names.
QSettings& Settings() {
    static QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Corvalen Studio", "Palimar");
    return settings;
}

} // namespace

std::string ShellTestRoot(const std::string& name) {
    fs::path folder = RunRoot() / name;
    fs::create_directories(folder);
    return folder.string();
}

void RemoveShellTestRoot() {
    std::error_code ignored;
    fs::remove_all(RunRoot(), ignored);
}

// The counter grows with each call, so each test gets a new folder within the process.
std::string FreshFolder() {
    static int counter = 0;
    return ShellTestRoot("case-" + std::to_string(counter++));
}

std::string TestProgramPath(const std::string& name) {
    return std::string(PALIMAR_TEST_PROGRAM_DIR) + "/" + name + ".gba";
}

// A missing or unreadable file gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

std::string LogContents() {
    return ReadFile(DataFilePath("PALIMARLOG.TXT"));
}

// Clears first so that only the given keys remain, and syncs so the values are on disk before the
// emulator reads them.
void WriteSettings(const std::map<QString, QVariant>& values) {
    QSettings& settings = Settings();
    settings.clear();
    for (const auto& [name, value] : values) {
        settings.setValue(name, value);
    }
    settings.sync();
}

void RemoveSettings() {
    Settings().clear();
    Settings().sync();
    QFile::remove(Settings().fileName());
}

void RemovePlayerPreferences() {
    // The window's preferences are kept under a different application name from the settings.
    QSettings preferences("Corvalen Studio", "Palimar_Win32");
    preferences.clear();
    preferences.sync();
    QFile::remove(preferences.fileName());
}

void ResetShellMachine() {
    FreeRomImage(); // kept by ShutDown until the process ends
    ResetMachineState();
    SetDataFolder(FreshFolder());
}

// Polls every 20 ms. The timer also fires inside a modal's own event loop, so the handler runs
// while exec() blocks. It runs again on each tick while the same modal is still up, so handlers
// must close what they are given.
ModalWatcher::ModalWatcher(std::function<void(QWidget*)> handler) : timer(new QTimer) {
    QObject::connect(timer, &QTimer::timeout, [handler] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            handler(modal);
        }
    });
    timer->start(20);
}

ModalWatcher::~ModalWatcher() {
    delete timer;
}
