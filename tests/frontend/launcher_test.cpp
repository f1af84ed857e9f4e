// RunAndWait: the image path reaches the emulator as one argument whatever it holds, in the given
// working folder, and the caller learns the exit code or -1.
#include "front_test_support.h"

#include "launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

class LauncherTest : public QObject {
    Q_OBJECT
private slots:
    // Each row holds characters that a shell or a Windows command line treats specially; the
    // program must still receive the exact string as its only argument.
    void pathIsOneArgument_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("spaces") << QStringLiteral("/games/my game/x y.gba");
        QTest::newRow("quotes") << QStringLiteral("/games/\"quoted\" 'single'.gba\"");
        QTest::newRow("command substitution") << QStringLiteral("/games/$(touch pwned) `touch pwned`.gba");
        QTest::newRow("separators and pipes") << QStringLiteral("/games/a; touch pwned && b | c & d > e.gba");
        QTest::newRow("globs and variables") << QStringLiteral("/games/*.gba $HOME ~ %PATH% ^!");
        // A path starting with a dash could be taken as a switch by a program parsing options; it
        // must arrive as one plain argument.
        QTest::newRow("leading dash") << QStringLiteral("-h --version");
        QTest::newRow("line break and tab") << QStringLiteral("/games/a\nb\tc.gba");
        QTest::newRow("chinese") << QStringLiteral("/游戏/口袋 妖怪.gba");
        QTest::newRow("backslashes") << QStringLiteral("C:\\emu\\x.gba\\\"");
    }
    // Some rows contain touch commands that would create a file in the working folder if a shell
    // ran them, so the last check confirms no such file exists afterwards.
    void pathIsOneArgument() {
        QFETCH(QString, path);
        fronttest::ExeFolder exe;
        fronttest::StandInRecorder recorder;
        QCOMPARE(front::RunAndWait(front::EmulatorProgram(exe.Path()), {path}, exe.Path()), 0);
        const fronttest::StandInRecord record = recorder.Read();
        QVERIFY(record.ran);
        QCOMPARE(record.arguments, QStringList{path});
        QVERIFY(!QFile::exists(exe.Path() + QStringLiteral("pwned")));
    }

    // Both sides are made canonical because the temporary path may pass through links and
    // exe.Path() ends in a slash.
    void runsInTheWorkingFolderAndReturnsTheExitCode() {
        fronttest::ExeFolder exe;
        fronttest::StandInRecorder recorder;
        QCOMPARE(RunStandIn(exe, "PALIMAR_STAND_IN_EXIT", "7"), 7);
        QCOMPARE(QFileInfo(recorder.Read().workingFolder).canonicalFilePath(),
                 QFileInfo(exe.Path()).canonicalFilePath());
    }

    // Two kinds of failure both give -1: no program file in the folder, and a program that starts
    // but aborts. The record proves the second one really ran.
    void failuresGiveMinusOne() {
        fronttest::ExeFolder noEmulator(false);
        QCOMPARE(front::RunAndWait(front::EmulatorProgram(noEmulator.Path()), {QStringLiteral("x")},
                                   noEmulator.Path()),
                 -1);
        fronttest::ExeFolder exe;
        fronttest::StandInRecorder recorder;
        QCOMPARE(RunStandIn(exe, "PALIMAR_STAND_IN_ABORT", "1"), -1);
        QVERIFY(recorder.Read().ran);
    }

    // The program name is appended straight to the folder, so the folder passed in must end in a
    // separator.
    void emulatorSitsBesideTheFrontEnd() {
        QCOMPARE(front::EmulatorProgram(QStringLiteral("/opt/emu/")),
                 QStringLiteral("/opt/emu/Palimar_Win32"));
    }

private:
    // Runs the stand-in with one environment variable set for it.
    static int RunStandIn(const fronttest::ExeFolder& exe, const char* variable, const char* value) {
        // The child inherits the variable from this process; it is removed right after so later
        // tests do not see it.
        qputenv(variable, value);
        const int result =
            front::RunAndWait(front::EmulatorProgram(exe.Path()), {QStringLiteral("x")}, exe.Path());
        qunsetenv(variable);
        return result;
    }
};

// Registers at start-up under the name that main compares with its first argument.
static const fronttest::TestRegistration kRegistration("LauncherTest", [] { return new LauncherTest; });

#include "launcher_test.moc"
