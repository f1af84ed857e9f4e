// Helpers for the shell tests: folders, files, settings, the log and modal boxes.
#pragma once

#include "core/types.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <string>

// A folder of this test run (created), removed at the end of the run.
std::string ShellTestRoot(const std::string& name);
void RemoveShellTestRoot();
// A fresh empty folder for one test.
std::string FreshFolder();
std::string TestProgramPath(const std::string& name);
std::string ReadFile(const std::string& path);
std::string LogContents();

// Replaces the emulator's settings with these values (none: no settings at all).
void WriteSettings(const std::map<QString, QVariant>& values);
void RemoveSettings();
// Removes the player's preferences of the emulator window (size, volume, recent games).
void RemovePlayerPreferences();

// Puts the machine into its program-load state and points the data folder at a fresh
// folder; the log starts empty.
void ResetShellMachine();

// Calls `handler` with each modal widget (a message box or the About box) that opens
// while the object lives, from the modal's own event loop.
class ModalWatcher {
public:
    explicit ModalWatcher(std::function<void(class QWidget*)> handler);
    ~ModalWatcher();

private:
    class QTimer* timer;
};
