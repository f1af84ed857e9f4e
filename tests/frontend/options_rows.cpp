// Option sets written through the form.
#include "options_rows.h"

#include "front_test_support.h"
#include "main_form.h"

#include <QTest>

namespace fronttest {
namespace {

// name becomes the data row's name, item is the object name of the save-method action, and options
// are the values the tests expect to read back.
struct OptionsRow {
    const char* name;
    WrittenOptions options;
    const char* item;
};

// A row's index in this array is the only data the tests carry; flashPart also names an action of
// the form.
const OptionsRow kRows[] = {
    {"defaults", {true, true, QStringLiteral("./gba.bios"), 0, "PANASONIC1", 0x1B32}, "N10"},
    {"no bios, sram", {false, true, QStringLiteral("/b/gba.bios"), 16, "SST1", 0xD4BF}, "SRAM64K1"},
    {"flash",
     {true, false, QStringLiteral("/b/with, comma = \"q\".bios"), 32, "ATMEL1", 0x3D1F},
     "FLASH512K1"},
    {"flash 1m", {true, true, QStringLiteral("./gba.bios"), 33, "MACRONIX1", 0x1CC2}, "FLASH1M1"},
    {"eeprom 4", {false, false, QStringLiteral("/b/中文/gba.bios"), 48, "AMD1", 0x2001}, "EEPROM41"},
    {"eeprom 64", {true, true, QStringLiteral("C:\\bios\\gba.bios"), 49, "SAMSUMG1", 0x20EC}, "EEPROM641"},
    {"none", {true, true, QString(), 128, "FUJI1", 0x2004}, "N11"},
};

} // namespace

void AddOptionRows() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i) {
        QTest::newRow(kRows[i].name) << i;
    }
}

WrittenOptions WriteCurrentOptionsThroughTheForm() {
    QFETCH(int, row);
    const OptionsRow& chosen = kRows[row];
    // Cleared first so that the store holds only this row's options afterwards.
    ClearRegistry();
    ExeFolder exe;
    front::TForm1 form(exe.Path());
    form.BIOS1->setChecked(chosen.options.useExternal);
    form.BIOS3->setChecked(chosen.options.bootFromBios);
    form.BiosPath = chosen.options.biosPath;
    // The other items are actions found by object name and triggered as a click would trigger
    // them.
    if (QLatin1String(chosen.item) == QLatin1String("N11")) {
        form.N11Click(); // opens a sub-menu in Qt: the form chooses it itself
    } else {
        form.findChild<QAction*>(QLatin1String(chosen.item))->trigger();
    }
    // The Flash part is chosen after the save method, on the same form.
    form.findChild<QAction*>(QLatin1String(chosen.options.flashPart))->trigger();
    // The options are copied out before form and exe are destroyed at the closing brace.
    return chosen.options; // the form closes here and writes them
}

} // namespace fronttest
