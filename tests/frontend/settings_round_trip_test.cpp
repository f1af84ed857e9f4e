// The options the front-end writes go to the user settings store the emulator opens
// ($XDG_CONFIG_HOME/Corvalen Studio/Palimar.conf) as plain whole numbers and a string.
#include "front_test_support.h"
#include "options_rows.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

// Reuses the shared option rows; each row is written by a real form that closes, then read back
// with a plain QSettings.
class SettingsRoundTripTest : public QObject {
    Q_OBJECT
private slots:
    void storeHoldsWhatTheFrontEndWrote_data() { fronttest::AddOptionRows(); }
    void storeHoldsWhatTheFrontEndWrote() {
        const fronttest::WrittenOptions written = fronttest::WriteCurrentOptionsThroughTheForm();

        // GenericConfigLocation follows XDG_CONFIG_HOME, which main points at a temporary folder,
        // so this is a fresh file for this run.
        const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                             QStringLiteral("/Corvalen Studio/Palimar.conf");
        QVERIFY2(QFile::exists(file), qPrintable(file));
        // Opened by organisation and application name with user scope; the check on fileName
        // confirms it resolves to the same file.
        QSettings emulator(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Corvalen Studio"),
                           QStringLiteral("Palimar"));
        QCOMPARE(emulator.fileName(), file);
        // A missing or non-numeric value gives 0xFFFFFFFF, which never equals the 0 or 1 or the
        // save codes of the rows, so a bad value fails the comparison.
        const auto readWord = [&emulator](const char* name) {
            bool ok = false;
            const uint value = emulator.value(QLatin1String(name)).toUInt(&ok);
            return ok ? value : 0xFFFFFFFFu;
        };
        QCOMPARE(readWord("UseExternalBIOS"), written.useExternal ? 1u : 0u);
        QCOMPARE(readWord("BootFromBIOS"), written.bootFromBios ? 1u : 0u);
        QCOMPARE(readWord("SaveMethod"), written.code);
        QCOMPARE(emulator.value(QStringLiteral("BIOS")).toString(), written.biosPath);
        QVERIFY(!emulator.contains(QStringLiteral("ScanSaveLib"))); // nobody writes it

        QFile raw(file);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // The raw file must hold the save method as plain decimal on a line of its own.
        QVERIFY(raw.readAll().contains("\nSaveMethod=" + QByteArray::number(written.code) + "\n"));
    }
};

static const fronttest::TestRegistration kRegistration("SettingsRoundTripTest",
                                                       [] { return new SettingsRoundTripTest; });

#include "settings_round_trip_test.moc"
