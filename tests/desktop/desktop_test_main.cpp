// Runs the desktop tests inside one QApplication on the offscreen platform, with the
// settings and the data folder in a temporary folder of this run.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    QTemporaryDir root;
    // Before anything reads them: the settings path is fixed at the first use.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("XDG_CONFIG_HOME", (root.path() + "/config").toLocal8Bit().constData(), 1);
    setenv("PALIMAR_DATA_DIR", (root.path() + "/data").toLocal8Bit().constData(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
