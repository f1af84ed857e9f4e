// Runs the front-end's test classes: all of them, or the one named by the first argument (the
// remaining arguments go to Qt Test). Settings go to a folder of this run only.
#include "front_test_support.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

int main(int argc, char* argv[]) {
    // Before any settings are opened: Qt takes the folder once per process.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);

    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QStringList qtTestArguments{QString::fromLocal8Bit(argv[0])};
    for (int i = 2; i < argc; ++i) {
        qtTestArguments.append(QString::fromLocal8Bit(argv[i]));
    }
    int failures = 0;
    bool found = false;
    for (const auto& test : fronttest::RegisteredTests()) {
        if (!only.isEmpty() && test.name != only) {
            continue;
        }
        found = true;
        std::unique_ptr<QObject> object(test.make());
        failures += QTest::qExec(object.get(), qtTestArguments);
    }
    if (!found) {
        qWarning("no test class named %s", qPrintable(only));
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
