// An installed launcher sits in a folder the user cannot write (/usr/bin): its last folder and
// history then live beside the user's other settings and still carry over to the next start.
#include "main_form.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

front::TForm1::Launcher Recorder() {
    return [](const QString&, const QStringList&, const QString&) { return 0; };
}

TEST(InstalledLauncher, KeepsItsSettingsWithTheUsersWhenItsFolderIsNotWritable) {
    QTemporaryDir games;
    const QString image = games.path() + QStringLiteral("/game.gba");
    const QString userIni = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                            QStringLiteral("/Corvalen Studio/settings.ini");
    QFile::remove(userIni);
    const QString installed = QStringLiteral("/nonexistent-prefix/bin");
    {
        front::TForm1 form(installed, Recorder());
        EXPECT_EQ(form.IniPath(), userIni);
        form.OpenDialog1.FileName = image;
        form.SaveLastDir(form.IniPath());
    }
    ASSERT_TRUE(QFile::exists(userIni));
    front::TForm1 again(installed, Recorder());
    EXPECT_EQ(QDir::cleanPath(again.OpenDialog1.InitialDir), QDir::cleanPath(games.path()));

    // A launcher in a folder of the user's own keeps settings.ini beside itself.
    QTemporaryDir own;
    front::TForm1 portable(own.path(), Recorder());
    EXPECT_EQ(portable.IniPath(), own.path() + QStringLiteral("/settings.ini"));
}

} // namespace
