// The player's controls in a running emulator: pause, reset, fast-forward, save-state slots,
// opening games by dialog, drag and drop and without an argument.
#include "backup/atomic_file.h"
#include "backup/save_place.h"
#include "core/machine_state.h"
#include "host_common/audio_buffers.h"
#include "host_common/main_loop.h"
#include "shell/emulator_window.h"
#include "shell/frame_view.h"
#include "shell/player_controls.h"
#include "shell/win_main.h"
#include "shell_fixture.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Steps that run in order, each once the frame counter shows its frame, dispatched from the
// loop's own events as a player's input would be.
namespace Script {
// One scripted action and the frame number at which it is queued. The number is compared with
// Machine.FrameCounter, which starts again when a game is reset or replaced, so later steps may
// carry smaller numbers than earlier ones.
struct Step {
    u32 frame;
    std::function<void()> action;
};
// Only steps[next] is ever compared, so the list must follow the order in which frames will be
// reached. A step whose frame goes by without a match holds back every step after it.
std::vector<Step> steps;
size_t next = 0;
// Starts at ~0u so that frame 0 already counts as a change.
u32 lastFrame = ~0u;

// Installed as the pacing clock's time source, so the main loop calls it while it runs. On each
// change of the frame counter it queues at most one step, then returns the steady clock's time so
// that pacing stays real.
u32 Now() {
    u32 frame = Machine.FrameCounter;
    if (frame != lastFrame) {
        lastFrame = frame;
        if (next < steps.size() && steps[next].frame == frame) {
            // singleShot(0) moves the action out of the clock call and into the event loop, so it
            // runs after the loop's step, as a player's input would. With two steps at frame 10,
            // the second waits for the counter to come round to 10 again.
            QTimer::singleShot(0, steps[next++].action);
        }
    }
    return SteadyClock().Now();
}
void Sleep() {
    SteadyClock().Sleep();
}
} // namespace Script

class Player : public ::testing::Test {
protected:
    // Each test starts from a reset machine, its own game folder, fixed settings and no player
    // preferences, so the recent-games list is empty. The script's state is cleared before its
    // clock is installed.
    void SetUp() override {
        ResetShellMachine();
        folder = FreshFolder();
        // Turns off the external BIOS, the boot from BIOS and the save-library scan; the
        // SaveMethod value is passed as given.
        WriteSettings({{"UseExternalBIOS", 0}, {"BootFromBIOS", 0}, {"ScanSaveLib", 0}, {"SaveMethod", 16}});
        RemovePlayerPreferences();
        Script::steps.clear();
        Script::next = 0;
        Script::lastFrame = ~0u;
        SetPacingClock({Script::Now, Script::Sleep});
    }
    // Puts the steady clock back so that a stale script paces nothing afterwards, and clears any
    // stop request a test made.
    void TearDown() override {
        ClearStopRequest();
        SetPacingClock(SteadyClock());
        RemoveSettings();
        RemovePlayerPreferences();
        ResetShellMachine();
    }
    // Copies a built test program into the test's folder under the given name, so its saves
    // (name.nyxsav, name.ss1 and so on) land beside it. copy_file throws if that name is already
    // taken in the folder.
    std::string Game(const std::string& program, const std::string& name) {
        std::string path = folder + "/" + name + ".gba";
        fs::copy_file(TestProgramPath(program), path);
        return path;
    }
    // Valid only while WinMain has a window, which is when script steps run.
    static EmulatorWindow& Window() { return *CurrentWindow(); }
    static QAction* Action(const char* name) { return Window().findChild<QAction*>(name); }
    static void Close() { Window().close(); }

    std::string folder;
};

TEST_F(Player, PauseStopsTheFrameCounterAndTheSound) {
    std::string game = Game("sound_tone440", "tone");
    u32 pausedAt = 0;
    u32 afterWait = 0;
    QString pausedTitle;
    // Interleaved pairs: 44100 frames of two samples each. The loop below reads every second
    // entry, which is one channel.
    std::vector<i16> heard(2 * 44100);
    Script::steps = {
        {130,
         [&] {
             // Pauses at frame 130. After 400 ms of real time it reads the counter, the title and
             // a second of mixer output, then resumes with P.
             Action("pauseAction")->trigger();
             pausedAt = Machine.FrameCounter;
             QTimer::singleShot(400, [&] {
                 afterWait = Machine.FrameCounter;
                 pausedTitle = Window().windowTitle();
                 AudioBuffers::Render(heard.data(), 44100);
                 QTest::keyClick(&Window(), Qt::Key_P); // the shortcut resumes
             });
         }},
        {140, Close},
    };
    EXPECT_EQ(WinMain({game}), 0);
    EXPECT_EQ(afterWait, pausedAt) << "no frame ran while paused";
    EXPECT_EQ(pausedTitle, QString::fromUtf8("Palimar NYX 已暂停"));
    // After the resume, step 140 closes the window, so a counter that ends at exactly 140 shows
    // that frames ran again.
    EXPECT_EQ(Machine.FrameCounter, 140u) << "frames ran again after the resume";
    // Whatever the device played already, what is left ramps down and then stays silent.
    for (size_t i = 2; i < heard.size(); i += 2) {
        // Each sample may be no larger than the one before it. The max with 1 lets a ±1 follow a
        // zero.
        EXPECT_LE(std::abs(heard[i]), std::max(std::abs(heard[i - 2]), 1)) << "sample " << i / 2;
        // From entry 514 on, that is from sample pair 257, every sample must be exactly zero.
        if (i > 2 * 256) {
            ASSERT_EQ(heard[i], 0) << "sample " << i / 2;
        }
    }
}

TEST_F(Player, ResetRestartsFromPowerOnWithTheSavesWritten) {
    std::string game = Game("backup_sram", "sram");
    // Ctrl+R at frame 40 restarts the counter, so the next step, at frame 3, runs three frames
    // after the reset and checks whether the save file was written by then.
    bool savedBeforeRestart = false;
    u32 frameAfterReset = 0;
    Script::steps = {
        {40, [] { QTest::keyClick(&Window(), Qt::Key_R, Qt::ControlModifier); }},
        {3,
         [&] {
             savedBeforeRestart = fs::exists(folder + "/sram.nyxsav");
             frameAfterReset = Machine.FrameCounter;
             Close();
         }},
    };
    EXPECT_EQ(WinMain({game}), 0);
    EXPECT_EQ(frameAfterReset, 3u);
    EXPECT_TRUE(savedBeforeRestart) << "the reset writes the save first";
    // The save's first byte is compared with the one the test program is expected to store.
    EXPECT_EQ(ReadFile(folder + "/sram.nyxsav").substr(0, 1), "\x53") << "the game's byte survives";
}

TEST_F(Player, FastForwardShowsARealRateAboveSixty) {
    std::string game = Game("idle_loop", "idle");
    QString title;
    u32 presentedAtStart = 0;
    u32 framesAtStart = 0;
    u32 presented = 0;
    u32 frames = 0;
    // Polls every 50 ms until the title carries the fast-forward word. It then measures the frames
    // shown against the frames run since the start, lets go of Tab and closes. It re-arms itself
    // with a copy of itself, so it must outlive WinMain, as this local does.
    std::function<void()> watch = [&] {
        if (Window().windowTitle().contains(QString::fromUtf8("快进"))) {
            title = Window().windowTitle();
            presented = Window().View()->PresentedFrames() - presentedAtStart;
            frames = Machine.FrameCounter - framesAtStart;
            QTest::keyRelease(&Window(), Qt::Key_Tab);
            Close();
        } else {
            QTimer::singleShot(50, watch);
        }
    };
    Script::steps = {{5, [&] {
                          // Chooses the limit action named fastForwardLimit0 and holds Tab,
                          // recording both counters at the start.
                          Action("fastForwardLimit0")->trigger();
                          QTest::keyPress(&Window(), Qt::Key_Tab);
                          presentedAtStart = Window().View()->PresentedFrames();
                          framesAtStart = Machine.FrameCounter;
                          QTimer::singleShot(50, watch);
                      }}};
    EXPECT_EQ(WinMain({game}), 0);
    // The rate is the title's third space-separated word with "FPS" removed: a third word of
    // "240FPS" gives 240.
    int rate = title.section(' ', 2, 2).remove("FPS").toInt();
    EXPECT_GT(rate, 60) << title.toStdString();
    // Fewer than half of the emulated frames may reach the view.
    EXPECT_LT(presented * 2, frames) << "frames not shown are not presented";
}

TEST_F(Player, StatesGoToSlotsBesideTheGameWithTheFunctionKeys) {
    std::string game = Game("idle_loop", "idle");
    // A file in slot 2 that is not a state, so loading it is refused.
    std::ofstream(folder + "/idle.ss2") << "not a state at all";
    QString refusal;
    ModalWatcher watcher([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // ASSERT inside the handler returns only from the handler.
        ASSERT_NE(box, nullptr);
        refusal = box->text();
        box->buttons().front()->click();
    });
    // Shift+F1 at frame 30 saves slot 1. F2 at frame 50 is refused, and the box's first button
    // dismisses it. At frame 60, F1 loads slot 1 and puts the counter back to 30, so the closing
    // step at 35 comes after the load.
    u32 frameAfterLoad = 0;
    QString message;
    Script::steps = {
        {30, [] { QTest::keyClick(&Window(), Qt::Key_F1, Qt::ShiftModifier); }},
        {50, [] { QTest::keyClick(&Window(), Qt::Key_F2); }}, // refused: the game goes on
        {55, [] { Window().activateWindow(); }},              // back from the message box
        {60,
         [&] {
             QTest::keyClick(&Window(), Qt::Key_F1);
             frameAfterLoad = Machine.FrameCounter;
             message = Window().View()->Message();
         }},
        {35, Close},
    };
    EXPECT_EQ(WinMain({game}), 0);
    EXPECT_TRUE(fs::exists(folder + "/idle.ss1"));
    EXPECT_EQ(frameAfterLoad, 30u);
    EXPECT_EQ(message, QString::fromUtf8("已读取状态 1"));
    EXPECT_EQ(refusal, QString::fromUtf8("这不是即时存档文件"));
}

// Sends the entry and the drop synchronously. The mime data lives on this stack frame until both
// have been handled.
void DropFile(const std::string& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    // A drop reaches the window that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(CurrentWindow(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    // The drop is sent even if the entry was refused; the expectation above reports that case.
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(CurrentWindow(), &drop);
}

TEST_F(Player, DropAndOpenSwitchGamesWithTheSavesWritten) {
    std::string first = Game("backup_sram", "first");
    std::string second = Game("idle_loop", "second");
    std::string third = Game("backup_sram", "third");
    ModalWatcher watcher([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // Answers the open dialog with the third game.
        dialog->selectFile(QString::fromStdString(third));
        // The cast reaches QDialog's public accept(). Because accept() is virtual, the file
        // dialog's own accept still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    bool firstSaved = false;
    std::string afterDrop;
    QStringList recent;
    // At frame 10 the dropped game replaces the first one, whose save must exist as soon as
    // DropFile returns. The new game's counter starts again, so the second step at 10 opens the
    // dialog. At the third game's frame 5, the last step reads the recent menu and closes.
    Script::steps = {
        {10,
         [&] {
             DropFile(second);
             firstSaved = fs::exists(folder + "/first.nyxsav");
             afterDrop = Machine.RomPath;
         }},
        {10, [] { Action("openRomAction")->trigger(); }},
        {5,
         [&] {
             for (QAction* item : Window().findChild<QMenu*>("recentMenu")->actions()) {
                 recent << item->text();
             }
             Close();
         }},
    };
    EXPECT_EQ(WinMain({first}), 0);
    EXPECT_TRUE(firstSaved);
    EXPECT_EQ(afterDrop, second);
    // The third game's save is written when its window closes.
    EXPECT_TRUE(fs::exists(folder + "/third.nyxsav")) << "the third game ran, saved and was shut down";
    EXPECT_EQ(recent, QStringList({QString::fromStdString(third), QString::fromStdString(second)}))
        << "newest first; the first game came from the command line";
}

TEST_F(Player, ADroppedFileThatCannotBeReadKeepsTheGameRunning) {
    std::string game = Game("idle_loop", "kept");
    QString warning;
    ModalWatcher watcher([&](QWidget* modal) {
        // Only message boxes are answered; the handler does nothing for other modals.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            warning = box->text();
            box->buttons().front()->click();
        }
    });
    std::string running;
    Script::steps = {
        {10, [&] { DropFile(folder); }}, // a folder, not a game
        {20,
         [&] {
             // A refused drop does not restart the counter, so this step at frame 20 runs in the
             // same game.
             running = Machine.RomPath;
             Close();
         }},
    };
    EXPECT_EQ(WinMain({game}), 0);
    EXPECT_EQ(running, game);
    EXPECT_TRUE(warning.contains(QString::fromStdString(folder))) << warning.toStdString();
}

TEST_F(Player, WithoutAnArgumentTheFileDialogPicksTheGame) {
    std::string game = Game("idle_loop", "picked");
    ModalWatcher watcher([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // The first name filter must list the three game extensions.
            EXPECT_TRUE(dialog->nameFilters().front().contains("*.gba *.agb *.bin"));
            // Typed into the name field, as a user would: selectFile() picks only what the
            // dialog's folder listing, filled by a background thread, has already seen.
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString(game));
            static_cast<QDialog*>(dialog)->accept();
        }
    });
    // Should the dialog come back without the game, the idle window would wait for ever.
    QTimer safety;
    // Twenty seconds on, it closes any modal and the window, so WinMain returns and the
    // expectations fail instead of hanging.
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
        if (CurrentWindow()) {
            CurrentWindow()->close();
        }
    });
    safety.start(20000);
    std::string running;
    // The picked game must be the one running at its frame 3.
    Script::steps = {{3, [&] {
                          running = Machine.RomPath;
                          Close();
                      }}};
    EXPECT_EQ(WinMain({}), 0);
    EXPECT_EQ(running, game);
}

TEST_F(Player, WithoutAnArgumentACancelledDialogLeavesAnIdleWindow) {
    ModalWatcher watcher([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            dialog->reject();
            // 200 ms after the cancel, the window must still be shown with reset disabled. Closing
            // it here lets WinMain return.
            QTimer::singleShot(200, [] {
                EXPECT_TRUE(CurrentWindow()->isVisible());
                EXPECT_FALSE(CurrentWindow()->findChild<QAction*>("resetAction")->isEnabled());
                CurrentWindow()->close();
            });
        }
    });
    EXPECT_EQ(WinMain({}), 0);
    // No game ran and nothing was logged; a missing log file also reads as empty.
    EXPECT_EQ(Machine.FrameCounter, 0u);
    EXPECT_EQ(LogContents(), "");
}

// Injected refusals of the game's folder (and, when asked, of the fallback folder too).
namespace Refuse {
// The path prefix that marks the game's folder.
std::string folder;
// The errors given for paths in the game's folder and for fallback paths. An empty code lets the
// write through.
std::error_code gameFolder, fallback;
// A path with a saves directory component, with either separator, gets the fallback error, and
// this is checked first. Any other path that starts with folder gets the game-folder error; every
// other path gets none.
std::error_code Injected(const std::string& path) {
    if (path.find("/saves/") != std::string::npos || path.find("\\saves\\") != std::string::npos) {
        return fallback;
    }
    return path.rfind(folder, 0) == 0 ? gameFolder : std::error_code{};
}
// Installs Injected for its lifetime and removes it on destruction. The state is held in globals,
// so only one Scope may live at a time. Without a third argument, fallback writes succeed.
struct Scope {
    Scope(const std::string& where, std::errc game, std::errc other = std::errc{}) {
        folder = where;
        gameFolder = std::make_error_code(game);
        fallback = other == std::errc{} ? std::error_code{} : std::make_error_code(other);
        InjectWriteFailures(Injected);
    }
    ~Scope() { InjectWriteFailures(nullptr); }
};
} // namespace Refuse

TEST_F(Player, ASaveTheGamesFolderRefusesGoesToTheDataFolderWithANote) {
    std::string game = Game("backup_sram", "sram");
    // The game's folder refuses writes as read-only; the fallback folder does not.
    Refuse::Scope refusal(folder, std::errc::read_only_file_system);
    QString note;
    Script::steps = {{80, [&] {
                          note = Window().View()->Message();
                          Close();
                      }}};
    EXPECT_EQ(WinMain({game}), 0);
    std::string moved = InFallbackFolder(game, folder + "/sram.nyxsav");
    // The note read at frame 80 must name this game's fallback folder.
    EXPECT_EQ(note, QString::fromUtf8("游戏文件夹无法写入，已改存到 %1")
                        .arg(QString::fromStdString(FallbackFolder(game))));
    EXPECT_EQ(ReadFile(moved).substr(0, 1), "\x53");
    // Nothing may be left in the game's folder.
    EXPECT_FALSE(fs::exists(folder + "/sram.nyxsav"));
}

// Nothing takes the save: one box when it begins; closing asks, a retry that fails asks again,
// and one that succeeds closes the window with the save written.
TEST_F(Player, ClosingWithAnUnwrittenSaveAsksAndRetries) {
    std::string game = Game("backup_sram", "sram");
    // Held through a unique_ptr so the handler can lift the refusal part way through. Both folders
    // report a full disk.
    auto refusal =
        std::make_unique<Refuse::Scope>(folder, std::errc::no_space_on_device, std::errc::no_space_on_device);
    QStringList warnings;
    int questions = 0;
    ModalWatcher watcher([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        // Any box other than the unsaved-save question is a warning. It is recorded as
        // "title|text" and dismissed with its first button.
        if (box->objectName() != "unsavedSaveBox") {
            warnings << box->windowTitle() + "|" + box->text();
            box->buttons().front()->click();
            return;
        }
        // The first Retry still fails and brings the question back. Before the second one the
        // refusal is lifted, so that Retry writes the save and lets the window close.
        if (++questions == 2) {
            refusal.reset(); // the disk has room again
        }
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == QString::fromUtf8("重试")) {
                button->click();
            }
        }
    });
    QString note;
    Script::steps = {{80, [&] {
                          note = Window().View()->Message();
                          Close();
                      }}};
    EXPECT_EQ(WinMain({game}), 0);
    ASSERT_EQ(warnings.size(), 1) << "one box, however often it is retried";
    EXPECT_EQ(warnings[0],
              QString::fromUtf8("存档无法写入|存档无法写入，进度暂时保留在内存中，模拟器稍后会再次尝试。\n"
                                "原因：磁盘已满\n文件：") +
                  QString::fromStdString(folder + "/sram.nyxsav"));
    EXPECT_EQ(note, QString::fromUtf8("存档无法写入：磁盘已满"));
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(ReadFile(folder + "/sram.nyxsav").substr(0, 1), "\x53");
}

// A logout or a kill does not ask: the save the game's folder refuses goes to the data folder.
TEST_F(Player, AStopRequestWritesTheSaveElsewhereWithoutAsking) {
    std::string game = Game("backup_sram", "sram");
    // Only the game's folder refuses; the fallback folder takes the save.
    Refuse::Scope refusal(folder, std::errc::permission_denied);
    int modals = 0;
    // Counts any modal and closes it, so a box cannot stall the run.
    ModalWatcher watcher([&](QWidget* modal) {
        ++modals;
        modal->close();
    });
    Script::steps = {{20, [] { RequestStop(); }}}; // before the game's quiet second is over
    EXPECT_EQ(WinMain({game}), 0);
    EXPECT_EQ(modals, 0);
    EXPECT_EQ(ReadFile(InFallbackFolder(game, folder + "/sram.nyxsav")).substr(0, 1), "\x53");
}

#if !defined(_WIN32)
// Another emulator holds the game (here a process that holds its lock file): this window plays
// it, says so in the note and the title, and writes no save.
TEST_F(Player, ASecondWindowOnAHeldGameIsReadOnly) {
    std::string game = Game("backup_sram", "sram");
    QProcess holder;
    // flock -n takes the lock on the save's lock file and holds it while sleep runs for 30
    // seconds.
    holder.start("flock", {"-n", QString::fromStdString(folder + "/sram.nyxsav.lock"), "sleep", "30"});
    ASSERT_TRUE(holder.waitForStarted());
    // Waits at most 100 × 50 ms, five seconds, for the lock file to appear.
    for (int waited = 0; !fs::exists(folder + "/sram.nyxsav.lock") && waited < 100; ++waited) {
        QTest::qWait(50);
    }
    QTest::qWait(200); // flock(1) makes the file, then locks it
    QString note, title;
    Script::steps = {{90, [&] {
                          note = Window().View()->Message();
                          title = Window().windowTitle();
                          Close();
                      }}};
    EXPECT_EQ(WinMain({game}), 0);
    // Killed only after WinMain, so the lock stays held for the whole run.
    holder.kill();
    holder.waitForFinished();
    EXPECT_EQ(note, QString::fromUtf8("这个游戏已在另一个模拟器中运行：本窗口不写入存档"));
    EXPECT_TRUE(title.endsWith(QString::fromUtf8(" - 只读"))) << title.toStdString();
    // The read-only window leaves no save in the game's folder.
    EXPECT_FALSE(fs::exists(folder + "/sram.nyxsav"));
}
#endif

} // namespace
