// The emulator's own ReadConfiguration reads back exactly what the front-end wrote.
#include "front_test_support.h"
#include "options_rows.h"

#include "core/machine_state.h"
#include "shell/configuration.h"

#include <QFile>
#include <QTest>

class EmulatorConfigurationTest : public QObject {
    Q_OBJECT
private slots:
    // Each row from AddOptionRows is one option set, written through the form before the emulator
    // reads it back.
    void emulatorReadsWhatTheFrontEndWrote_data() { fronttest::AddOptionRows(); }
    void emulatorReadsWhatTheFrontEndWrote() {
        const fronttest::WrittenOptions written = fronttest::WriteCurrentOptionsThroughTheForm();
        // A return of 1 is expected from ReadConfiguration, and the Machine fields compared below
        // are the ones it fills.
        QCOMPARE(ReadConfiguration(), 1);
        QCOMPARE(Machine.UseExternalBIOS, written.useExternal ? 1u : 0u);
        QCOMPARE(Machine.BootFromBIOS, written.bootFromBios ? 1u : 0u);
        QCOMPARE(Machine.ConfiguredSaveMethod, written.code);
        QCOMPARE(static_cast<unsigned>(Machine.FlashIdSetting), written.flashId);
        // ScanSaveLib is expected to be 1 in every row, whatever option set was written.
        QCOMPARE(Machine.ScanSaveLib, 1u);
        QCOMPARE(QString::fromStdString(Machine.BiosFilePath), written.biosPath);
    }
};

// Registered under its class name with a factory that makes a new test object.
static const fronttest::TestRegistration kRegistration("EmulatorConfigurationTest",
                                                       [] { return new EmulatorConfigurationTest; });

#include "emulator_configuration_test.moc"
