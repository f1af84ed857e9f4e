// WinMain and MainLoop: start-up failures, a normal run ended by closing the window, the
// pacing decisions and title under a scripted clock, and the About box pausing the loop.
#include "core/machine_state.h"
#include "host_common/main_loop.h"
#include "shell/emulator_window.h"
#include "shell/frame_view.h"
#include "shell/win_main.h"
#include "shell_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

// A clock driven by the frame count: `Time` says what it reads after each frame, sleeps
// advance it by 1 ms, and `OnFrame` runs once per new frame, inside the loop.
namespace ScriptedClock {
// The clock reading for a frame, before sleeps are added.
std::function<u32(u32 frame)> Time;
// Called from Now, so it runs inside the loop and can act on the window mid-run.
std::function<void(u32 frame)> OnFrame;
// Total time slept. Each Sleep adds 1 ms, and Now adds the total to every reading.
u32 sleptMs = 0;
u32 sleeps = 0;
// Frame count at the first Sleep. It stays 0 if the loop never sleeps.
u32 firstSleepFrame = 0;
// Last frame count Now has seen. Starting at 0 means frame 0 never runs OnFrame.
u32 lastFrame = 0;

// The loop's own clock reads drive OnFrame: the first read after the frame counter changes runs it
// once, and later reads in the same frame only return the time.
u32 Now() {
    u32 frame = Machine.FrameCounter;
    if (frame != lastFrame) {
        lastFrame = frame;
        if (OnFrame) {
            OnFrame(frame);
        }
    }
    return Time(frame) + sleptMs;
}
// Counts sleeps and moves time forward 1 ms per call, so a loop that sleeps until a target is near
// always makes progress.
void Sleep() {
    if (sleeps++ == 0) {
        firstSleepFrame = Machine.FrameCounter;
    }
    ++sleptMs;
}
} // namespace ScriptedClock

class Emulator : public ::testing::Test {
protected:
    // Each test runs on its own copy of the idle program in a fresh folder, without an external
    // BIOS and without a save scan. The scripted clock reads 1 ms before each frame's target
    // (frame 0 reads 0), so every frame is on time.
    void SetUp() override {
        ResetShellMachine();
        folder = FreshFolder();
        image = folder + "/game.gba";
        fs::copy_file(TestProgramPath("idle_loop"), image);
        WriteSettings({{"UseExternalBIOS", 0}, {"BootFromBIOS", 0}, {"ScanSaveLib", 0}, {"SaveMethod", 16}});
        ScriptedClock::Time = [](u32 frame) { return frame == 0 ? 0 : FrameTarget(frame) - 1; };
        ScriptedClock::OnFrame = nullptr;
        // These namespace variables outlive each test, so they must be zeroed before the loop
        // reads them.
        ScriptedClock::sleptMs = ScriptedClock::sleeps = ScriptedClock::firstSleepFrame = 0;
        ScriptedClock::lastFrame = 0;
        SetPacingClock({ScriptedClock::Now, ScriptedClock::Sleep});
    }
    void TearDown() override {
        // Puts back the steady clock so that later tests do not pace by the script.
        SetPacingClock(SteadyClock());
        RemoveSettings();
        ResetShellMachine();
    }
    // Closes the window once `frame` has been emulated.
    static void CloseAt(u32 frame, std::function<void(u32)> each = nullptr) {
        // The optional per-frame callback runs before the close check, so it also sees the final
        // frame. The tests expect the frame count to equal the closing frame, so closing ends
        // WinMain without emulating another frame.
        ScriptedClock::OnFrame = [frame, each](u32 current) {
            if (each) {
                each(current);
            }
            if (current == frame) {
                CurrentWindow()->close();
            }
        };
    }

    std::string folder;
    std::string image;
};

TEST_F(Emulator, ClosingTheWindowWritesTheSaveFilesAndExitsWithZero) {
    // The backup_sram program replaces the idle image. Closing at frame 10 comes before the timed
    // save, so the 64 KiB save file and the info file checked here come from the close.
    fs::copy_file(TestProgramPath("backup_sram"), image, fs::copy_options::overwrite_existing);
    CloseAt(10); // before the save is written a quiet second after the store
    EXPECT_EQ(WinMain({image}), 0);
    EXPECT_EQ(Machine.FrameCounter, 10u);
    EXPECT_EQ(fs::file_size(folder + "/game.nyxsav"), 65536u);
    EXPECT_TRUE(fs::exists(folder + "/game.info"));
    EXPECT_EQ(LogContents(), "");
    EXPECT_EQ(CurrentWindow(), nullptr);
}

// The idle program never stores to its save, so neither file may appear.
TEST_F(Emulator, GameThatNeverSavesLeavesNoSaveFiles) {
    CloseAt(10);
    EXPECT_EQ(WinMain({image}), 0);
    EXPECT_FALSE(fs::exists(folder + "/game.nyxsav"));
    EXPECT_FALSE(fs::exists(folder + "/game.info"));
}

TEST_F(Emulator, ExitCommandEndsTheRunLikeClosing) {
    // The command is triggered inside frame 3, and the run ends with 3 frames, as closing would.
    // The quotes around the path show that a quoted command line is accepted.
    ScriptedClock::OnFrame = [](u32 frame) {
        if (frame == 3) {
            CurrentWindow()->Command(105)->trigger();
        }
    };
    EXPECT_EQ(WinMain({"\"" + image + "\""}), 0);
    EXPECT_EQ(Machine.FrameCounter, 3u);
}

struct StartUpCase {
    const char* name;
    // Prepares the case and returns the command line.
    std::function<std::string(const std::string& folder)> prepare;
    const char* code;
    const char* caption;
    // Lines the text holds; "@" stands for the test folder.
    std::vector<const char*> lines;
};

class StartUpFailure : public Emulator, public ::testing::WithParamInterface<StartUpCase> {};

// Every failure keeps its log line and exit code and tells the user what failed, and with which
// file, in one box.
TEST_P(StartUpFailure, LogsTheCodeShowsWhatFailedAndExitsWith255) {
    // prepare runs first, because some cases write settings or files that WinMain reads.
    std::string commandLine = GetParam().prepare(folder);
    // A save file with known content, checked at the end, shows whether a failed start touched the
    // save.
    std::ofstream(folder + "/game.nyxsav", std::ios::binary) << "precious";
    std::vector<std::pair<QString, QString>> boxes;
    // Every modal must be a critical message box. Its caption and text are kept and its first
    // button dismisses it, and the test requires exactly one such box.
    ModalWatcher watcher([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        boxes.emplace_back(box->windowTitle(), box->text());
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        box->buttons().front()->click();
    });
    // The log holds a fixed prefix and the code in hex. 0x81 is 129, the number the MissingImage
    // text shows.
    EXPECT_EQ(WinMain({commandLine}), 255);
    EXPECT_EQ(LogContents(), std::string("\n Error initializing Palimar NYX:") + GetParam().code);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, QString::fromUtf8(GetParam().caption));
    QStringList lines = boxes[0].second.split('\n');
    for (const char* line : GetParam().lines) {
        // "@" becomes the folder, and each wanted line must match one whole line of the text.
        QString wanted = QString::fromUtf8(line).replace("@", QString::fromStdString(folder));
        EXPECT_TRUE(lines.contains(wanted))
            << wanted.toStdString() << " in " << boxes[0].second.toStdString();
    }
    EXPECT_EQ(ReadFile(folder + "/game.nyxsav"), "precious") << "a failed start must not touch the save";
}

// Turns on the external BIOS with the given path and returns the normal image path, so only the
// BIOS can fail.
std::string WithBios(const std::string& folder, const std::string& bios) {
    WriteSettings({{"UseExternalBIOS", 1}, {"BIOS", QString::fromStdString(bios)}});
    return folder + "/game.gba";
}

// 33554433 bytes is 32 MiB plus one, just over the limit. The short BIOS has 16000 of 16384 bytes.
// A lone quote gives an empty command line. The image cases log 0x81, except TooLarge, which logs
// 0x80, and the BIOS cases log 0x83.
INSTANTIATE_TEST_SUITE_P(
    Codes, StartUpFailure,
    ::testing::Values(StartUpCase{"MissingImage",
                                  [](const std::string& f) { return f + "/missing.gba"; },
                                  "00000081",
                                  "无法载入游戏",
                                  {"找不到游戏文件：", "@/missing.gba", "错误代码：129"}},
                      StartUpCase{"EmptyCommandLine",
                                  [](const std::string&) { return std::string("\""); },
                                  "00000081",
                                  "无法载入游戏",
                                  {"没有指定游戏文件。"}},
                      StartUpCase{"EmptyImage",
                                  [](const std::string& f) {
                                      std::ofstream(f + "/empty.gba");
                                      return f + "/empty.gba";
                                  },
                                  "00000081",
                                  "无法载入游戏",
                                  {"游戏文件是空的（0 字节）：", "@/empty.gba"}},
                      StartUpCase{"Folder",
                                  [](const std::string& f) {
                                      fs::create_directories(f + "/dir.gba");
                                      return f + "/dir.gba";
                                  },
                                  "00000081",
                                  "无法载入游戏",
                                  {"这是一个文件夹，不是游戏文件：", "@/dir.gba"}},
                      StartUpCase{"TooLarge",
                                  [](const std::string& f) {
                                      fs::resize_file(f + "/game.gba", 33554433);
                                      return f + "/game.gba";
                                  },
                                  "00000080",
                                  "无法载入游戏",
                                  {"游戏文件太大（超过 32 MB）：", "@/game.gba"}},
                      StartUpCase{
                          "MissingBios",
                          [](const std::string& f) { return WithBios(f, f + "/none.bios"); },
                          "00000083",
                          "GBA BIOS未找到",
                          {"请检查ROM目录或前端设置的BIOS目录有无GBA BIOS映像", "BIOS 文件：@/none.bios"}},
                      StartUpCase{"ShortBios",
                                  [](const std::string& f) {
                                      std::ofstream(f + "/short.bios", std::ios::binary)
                                          << std::string(16000, 'x');
                                      return WithBios(f, f + "/short.bios");
                                  },
                                  "00000083",
                                  "GBA BIOS大小不对",
                                  {"BIOS 映像应为 16384 字节，这个文件只有 16000 字节：", "@/short.bios"}},
                      StartUpCase{"NoBiosSet",
                                  [](const std::string& f) { return WithBios(f, ""); },
                                  "00000083",
                                  "GBA BIOS未找到",
                                  {"前端的设置中没有 BIOS 文件。"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PacingCase {
    const char* name;
    std::function<u32(u32 frame)> time; // clock reading after each frame
    const char* title;
    u32 drawn; // frames presented out of 130
    bool sleeps;
};

class Pacing : public Emulator, public ::testing::WithParamInterface<PacingCase> {};

// The callback sees the window at each frame. The title first changes at frame 129, when the rate
// shown at the end of frame 128 is first visible. drawn counts presented frames out of 130, and
// sleeps shows whether the loop ever waited.
TEST_P(Pacing, DecidesDrawingAndShowsTheRateEvery128Frames) {
    ScriptedClock::Time = GetParam().time;
    QString title;
    u32 drawn = 0;
    u32 titleFrame = 0;
    CloseAt(130, [&](u32 frame) {
        title = CurrentWindow()->windowTitle();
        drawn = CurrentWindow()->View()->PresentedFrames();
        if (titleFrame == 0 && title != "Palimar_Win32") {
            titleFrame = frame;
        }
    });
    EXPECT_EQ(WinMain({image}), 0);
    EXPECT_EQ(Machine.FrameCounter, 130u) << "every frame is emulated";
    EXPECT_EQ(titleFrame, 129u) << "set at the end of frame 128";
    EXPECT_EQ(title, GetParam().title);
    EXPECT_EQ(drawn, GetParam().drawn);
    EXPECT_EQ(ScriptedClock::sleeps > 0, GetParam().sleeps);
}

// A reading of FrameTarget(f) - 1 counts as on time and FrameTarget(f) as late, as the expected
// counts and rates show.
INSTANTIATE_TEST_SUITE_P(
    Clocks, Pacing,
    ::testing::Values(
        // Frames cost nothing: every frame on time, waits once 124 ms ahead.
        PacingCase{"Fast", [](u32) { return 0u; }, "Palimar NYX 60FPS", 130, true},
        // Every frame ends exactly at its target: late, so only the first is drawn.
        PacingCase{"Late", [](u32 f) { return f == 0 ? 0 : FrameTarget(f); }, "Palimar NYX 0FPS", 1, false},
        // Every other frame late: 64 on time give 30, and only frames after on-time ones draw.
        PacingCase{"Alternate", [](u32 f) { return f == 0 ? 0 : FrameTarget(f) - (f % 2 == 0 ? 1 : 0); },
                   "Palimar NYX 30FPS", 65, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Only sleeps move this clock. The loop first sleeps at frame 7, then sleeps 1 ms at a time until
// it is within 124 ms of each target, so the total comes to FrameTarget(130) - 124.
TEST_F(Emulator, WaitsOnlyWhenMoreThan124MsAhead) {
    ScriptedClock::Time = [](u32) { return 0u; };
    CloseAt(130);
    EXPECT_EQ(WinMain({image}), 0);
    // (7 + 1) * 1000 / 60 = 133 is the first target more than 124 ms away.
    EXPECT_EQ(ScriptedClock::firstSleepFrame, 7u);
    EXPECT_EQ(ScriptedClock::sleptMs, FrameTarget(130) - 124);
}

struct AboutCase {
    const char* name;
    std::function<void()> open;
};

class AboutPause : public Emulator, public ::testing::WithParamInterface<AboutCase> {};

TEST_P(AboutPause, AboutBoxFreezesTheGameUntilClosed) {
    u32 frameWhenShown = 0;
    int ticks = 0;
    // Stays true only if every watcher call sees the frame count that the first call saw.
    bool frozen = true;
    ModalWatcher watcher([&](QWidget* modal) {
        if (ticks++ == 0) {
            frameWhenShown = Machine.FrameCounter;
            // The first call records the frame and checks by object name that the About dialog is
            // the modal.
            EXPECT_EQ(modal->objectName(), "aboutDialog");
        }
        frozen = frozen && Machine.FrameCounter == frameWhenShown;
        if (ticks == 5) {
            // The fifth call clicks OK. The run must then go on and close normally at frame 40.
            modal->findChild<QPushButton*>("aboutOk")->click();
        }
    });
    CloseAt(40, [&](u32 frame) {
        if (frame == 20) {
            QTimer::singleShot(0, GetParam().open); // dispatched from the loop's events
        }
    });
    EXPECT_EQ(WinMain({image}), 0);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(frameWhenShown, 20u);
    EXPECT_TRUE(frozen);
}

// keyClick sends a press and a release to the current window, where its accelerators handle them.
void SendAccelerator(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(CurrentWindow(), key, modifiers);
}

// Alt with ?, Alt+Shift+? and Alt+/ must each open the same box as the menu command.
INSTANTIATE_TEST_SUITE_P(
    Ways, AboutPause,
    ::testing::Values(
        AboutCase{"Menu", [] { CurrentWindow()->Command(104)->trigger(); }},
        AboutCase{"AltQuestionMark", [] { SendAccelerator(Qt::Key_Question, Qt::AltModifier); }},
        AboutCase{"AltShiftQuestionMark",
                  [] { SendAccelerator(Qt::Key_Question, Qt::AltModifier | Qt::ShiftModifier); }},
        AboutCase{"AltSlash", [] { SendAccelerator(Qt::Key_Slash, Qt::AltModifier); }}),
    [](const auto& info) { return std::string(info.param.name); });

// No sound device: the specified line is logged, the game runs on silently and the title says so.
TEST_F(Emulator, WithoutASoundDeviceTheGameRunsSilently) {
    // A driver name that cannot exist makes audio start-up fail. The variable goes back to dummy
    // right after the run, before the checks.
    setenv("SDL_AUDIODRIVER", "palimar-no-such-driver", 1);
    QString title;
    CloseAt(130, [&](u32) { title = CurrentWindow()->windowTitle(); });
    int code = WinMain({image});
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Machine.FrameCounter, 130u) << "reached frame 60 and beyond";
    // Exactly one log line is expected, and the title adds the silence note to the rate.
    EXPECT_EQ(LogContents(), " FATAL:Unable to create DirectSound Object!\n");
    EXPECT_EQ(title, QString::fromUtf8("Palimar NYX 60FPS - 无声音（未找到声音设备）"));
}

// The default relative BIOS path, started from another folder: the BIOS beside the program is
// found (the build puts gba.bios beside the test program too).
TEST_F(Emulator, RelativeBiosIsFoundBesideTheProgram) {
    // The test can only pass if gba.bios sits beside the test binary.
    ASSERT_TRUE(fs::exists(QCoreApplication::applicationDirPath().toStdString() + "/gba.bios"));
    WriteSettings({{"UseExternalBIOS", 1}, {"BootFromBIOS", 1}, {"ScanSaveLib", 0}, {"BIOS", "./gba.bios"}});
    fs::path previous = fs::current_path();
    // The fresh folder holds no gba.bios, so "./gba.bios" cannot be found from the working
    // directory. An empty log shows that the BIOS beside the program was used, and the previous
    // directory is restored after the run.
    fs::current_path(folder);
    CloseAt(3);
    int code = WinMain({image});
    fs::current_path(previous);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(LogContents(), "");
}

} // namespace
