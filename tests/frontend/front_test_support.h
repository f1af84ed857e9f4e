// Helpers of the front-end tests: test registration, the settings stores, the stand-in emulator
// and answers to the modal dialogs.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace fronttest {

// Each test class registers itself under its name; the test program runs one class or all.
struct TestRegistration {
    TestRegistration(const char* name, std::function<QObject*()> make);
};
struct RegisteredTest {
    QString name;
    std::function<QObject*()> make;
};
QList<RegisteredTest>& RegisteredTests();

// Empties the emulator's option store.
void ClearRegistry();

// A folder standing for the front-end's own (name with spaces), holding the stand-in as the
// emulator; optional, so that a test can leave the emulator out.
class ExeFolder {
public:
    explicit ExeFolder(bool withEmulator = true);
    QString Path() const { return dir_.path() + QLatin1Char('/'); }
    QString Ini() const { return Path() + QStringLiteral("settings.ini"); }

private:
    QTemporaryDir dir_;
};

// What the stand-in recorded: its working folder and arguments. Absent when it did not run.
struct StandInRecord {
    bool ran = false;
    QString workingFolder;
    QStringList arguments;
};
// Points the stand-in at a fresh record file (in a folder of the test) for the next launch.
class StandInRecorder {
public:
    StandInRecorder();
    ~StandInRecorder();
    StandInRecord Read() const;

private:
    QTemporaryDir dir_;
};

void WriteFileBytes(const QString& path, const QByteArray& bytes);

// The next modal Open dialog is answered: the file chosen, or cancelled when path is empty.
void AnswerNextFileDialog(const QString& path);
// The caption and text of the next modal message box, which is then closed with OK.
void CaptureNextMessageBox(QString* caption, QString* text, int* buttonCount);

// The texts a widget draws when it is painted (elided texts show their "…").
QStringList TextsDrawnBy(class QWidget* widget);

} // namespace fronttest
