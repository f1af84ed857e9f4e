// The launcher form: its designed menu and window, the options it reads and writes, the Open and
// history launches of the (stand-in) emulator, and what it does with missing files.
#include "front_test_support.h"

#include "main_form.h"
#include "recent_list.h"
#include "settings_store.h"

#include <QActionGroup>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <memory>

using front::TForm1;
using Values = QVariantMap;

namespace {

// Records the calls made to the launch function that NewForm hands to the form.
struct LaunchLog {
    int calls = 0;
    // Starts true, so a later check that it is false shows a launch really ran while the form was
    // hidden.
    bool visibleDuring = true;
    QString program;
    QStringList arguments;
    QString workingFolder;
    // Holds the exit code from RunAndWait, and -1 when no emulator could be started (see
    // failedStartIsNotAddedToTheHistory).
    int result = 0;
};

// Opens a new RegistryKey for each read.
QVariant RegistryValue(const char* name) {
    return front::RegistryKey().value(QLatin1String(name));
}

// The menu comparisons rely on separators and submenu entries being listed under their own object
// names, in menu order.
QStringList ChildNames(const QList<QAction*>& actions) {
    QStringList names;
    for (const QAction* action : actions) {
        names.append(action->objectName());
    }
    return names;
}

} // namespace

// Qt Test runs init before every slot below and cleanup after it, so each test starts with an
// empty registry, a new exe folder and a zeroed launch log.
class FormTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        fronttest::ClearRegistry();
        exe_ = std::make_unique<fronttest::ExeFolder>();
        recorder_ = std::make_unique<fronttest::StandInRecorder>();
        log_ = LaunchLog{};
    }
    void cleanup() {
        // The form goes first: destroying it writes the options (see
        // unknownSaveMethodWritesZeroNext), and ClearRegistry must come after that write.
        form_.reset();
        recorder_.reset(); // before the next one is made: it unsets the record variable
        fronttest::ClearRegistry();
    }

    // The structure is checked first, menu by menu, and then each item's caption, enabled,
    // checkable and ticked state.
    void menuFollowsTheDesign() {
        TForm1& form = NewForm();
        QCOMPARE(ChildNames(form.menuBar()->actions()), (QStringList{"F1", "O1", "C1", "T1", "H1"}));
        // The history menu N4 is empty here because a fresh exe folder has no ini.
        const QList<std::pair<const char*, QStringList>> menus{
            {"F1", {"O2", "N1", "L1", "S1", "N2", "P1", "R1", "N3", "N4", "N5", "C2", "N6", "x1"}},
            {"O1", {"E1"}},
            {"E1", {"N7", "BIOS1", "BIOS3", "BIOS2", "BIOSFile", "N8", "N9"}},
            {"N9", {"N10", "SRAM64K1", "FLASH512K1", "FLASH1M1", "N11", "EEPROM41", "EEPROM641"}},
            {"N11", {"AMD1", "INTEL1", "SAMSUMG1", "FUJI1", "PANASONIC1", "ATMEL1", "SST1", "MACRONIX1"}},
            {"H1", {"A1"}},
            {"N4", {}}};
        for (const auto& [menu, children] : menus) {
            const QMenu* found = form.findChild<QMenu*>(QLatin1String(menu));
            QVERIFY2(found != nullptr, menu);
            QCOMPARE(ChildNames(found->actions()), children);
        }
        struct Item {
            const char* name;
            const char* caption; // "-": separator
            bool enabled;
            bool checkable;
            bool ticked;
        };
        // N11 is a checkable item that also holds the Flash vendor submenu, and BIOSFile is a
        // disabled item whose caption names the current BIOS file.
        const Item items[] = {
            {"F1", "文件 (&F)", true, false, false},
            {"O2", "打开(&O)", true, false, false},
            {"N1", "-", true, false, false},
            {"L1", "读取游戏(&L)", false, false, false},
            {"S1", "储存游戏(&S)", false, false, false},
            {"N2", "-", true, false, false},
            {"P1", "暂停(&P)", false, false, false},
            {"R1", "复位(&R)", false, false, false},
            {"N3", "-", true, false, false},
            {"N4", "历史", true, false, false},
            {"N5", "-", true, false, false},
            {"C2", "关闭(&C)", false, false, false},
            {"N6", "-", true, false, false},
            {"x1", "退出(&x)", true, false, false},
            {"O1", "选项(&O)", true, false, false},
            {"E1", "模拟器(&E)", true, false, false},
            {"N7", "-", true, false, false},
            {"BIOS1", "使用外部BIOS", true, true, true},
            {"BIOS3", "从 BIOS 启动", true, true, true},
            {"BIOS2", "选择 BIOS 文件", true, false, false},
            {"BIOSFile", "当前：gba.bios", false, false, false},
            {"N8", "-", true, false, false},
            {"N9", "存档模式", true, false, false},
            {"N10", "自动检测", true, true, true},
            {"SRAM64K1", "SRAM 64K", true, true, false},
            {"FLASH512K1", "FlashROM 512Kb", true, true, false},
            {"FLASH1M1", "FlashROM 1Mb", true, true, false},
            {"N11", "Flash 厂商", true, true, false},
            {"AMD1", "AMD", true, true, false},
            {"INTEL1", "INTEL", true, true, false},
            {"SAMSUMG1", "SAMSUNG", true, true, false},
            {"FUJI1", "FUJITSU", true, true, false},
            {"PANASONIC1", "Panasonic", true, true, true}, // the default part
            {"ATMEL1", "Atmel", true, true, false},
            {"SST1", "SST", true, true, false},
            {"MACRONIX1", "Macronix", true, true, false},
            {"EEPROM41", "EEPROM 4Kb", true, true, false},
            {"EEPROM641", "EEPROM64", true, true, false},
            {"C1", "作弊(&C)", false, false, false},
            {"T1", "工具(&T)", false, false, false},
            {"H1", "帮助(&H)", true, false, false},
            {"A1", "关于(&A)", true, false, false},
        };
        for (const Item& item : items) {
            const QAction* action = form.findChild<QAction*>(QLatin1String(item.name));
            QVERIFY2(action != nullptr, item.name);
            // Separators have no caption to compare, but their enabled, checkable and ticked
            // states are still checked.
            if (QLatin1String(item.caption) == QLatin1String("-")) {
                QVERIFY2(action->isSeparator(), item.name);
            } else {
                QCOMPARE(action->text(), QString::fromUtf8(item.caption));
            }
            QVERIFY2(action->isEnabled() == item.enabled, item.name);
            QVERIFY2(action->isCheckable() == item.checkable, item.name);
            QVERIFY2(action->isChecked() == item.ticked, item.name);
        }
    }

    void windowFollowsTheDesign() {
        TForm1& form = NewForm();
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Palimar"));
        QCOMPARE(form.centralWidget()->size(), QSize(355, 203));
        // Equal minimum and maximum sizes keep the window from being resized.
        QCOMPARE(form.minimumSize(), form.maximumSize()); // fixed border
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(form.font().pixelSize(), 14);
    }

    // With no ini and an empty registry, the form starts with both BIOS items ticked, auto-detect
    // as the save method, ./gba.bios as the path, an empty history and the Open dialog in the exe
    // folder.
    void firstStartDefaults() {
        QVERIFY(!QFile::exists(exe_->Ini()));
        TForm1& form = NewForm();
        QVERIFY(form.BIOS1->isChecked());
        QVERIFY(form.BIOS3->isChecked());
        QCOMPARE(TickedSaveItem(form), QStringLiteral("N10"));
        QCOMPARE(form.BiosPath, QStringLiteral("./gba.bios"));
        QVERIFY(form.N4->actions().isEmpty());
        QCOMPARE(form.ExeDir, exe_->Path());
        QCOMPARE(form.OpenDialog1.InitialDir, exe_->Path());
        QVERIFY(!QFile::exists(exe_->Ini())); // reading creates nothing
    }

    // The stored SaveMethod picks the ticked item: 0→N10, 16→SRAM64K1, 32→FLASH512K1, 33→FLASH1M1,
    // 48→EEPROM41, 49→EEPROM641, 128→N11. An unknown code or text falls back to N10, any non-zero
    // number ticks a BIOS item, and missing values keep their defaults.
    void readsTheRegistry_data() {
        QTest::addColumn<Values>("stored");
        QTest::addColumn<bool>("useExternal");
        QTest::addColumn<bool>("bootFromBios");
        QTest::addColumn<QString>("biosPath");
        QTest::addColumn<QString>("ticked");
        QTest::newRow("all set") << Values{{"UseExternalBIOS", 0},
                                           {"BootFromBIOS", 0},
                                           {"BIOS", "/b/中 文.bios"},
                                           {"SaveMethod", 49}}
                                 << false << false << "/b/中 文.bios"
                                 << "EEPROM641";
        QTest::newRow("only SaveMethod 48") << Values{{"SaveMethod", 48}} << true << true << "./gba.bios"
                                            << "EEPROM41";
        QTest::newRow("SaveMethod 0") << Values{{"SaveMethod", 0}} << true << true << "./gba.bios"
                                      << "N10";
        QTest::newRow("SaveMethod 16") << Values{{"SaveMethod", 16}} << true << true << "./gba.bios"
                                       << "SRAM64K1";
        QTest::newRow("SaveMethod 32") << Values{{"SaveMethod", 32}} << true << true << "./gba.bios"
                                       << "FLASH512K1";
        QTest::newRow("SaveMethod 33") << Values{{"SaveMethod", 33}} << true << true << "./gba.bios"
                                       << "FLASH1M1";
        QTest::newRow("SaveMethod 128") << Values{{"SaveMethod", 128}} << true << true << "./gba.bios"
                                        << "N11";
        QTest::newRow("SaveMethod 7") << Values{{"SaveMethod", 7}} << true << true << "./gba.bios"
                                      << "N10";
        QTest::newRow("not numbers") << Values{{"SaveMethod", "abc"}, {"UseExternalBIOS", "yes"}} << true
                                     << true << "./gba.bios"
                                     << "N10";
        QTest::newRow("any non-zero ticks")
            << Values{{"UseExternalBIOS", 5}, {"BootFromBIOS", -1}} << true << true << "./gba.bios"
            << "N10";
        // An empty stored path is kept as it is and is not replaced by ./gba.bios.
        QTest::newRow("empty BIOS path") << Values{{"BIOS", ""}} << true << true << ""
                                         << "N10";
    }
    void readsTheRegistry() {
        QFETCH(Values, stored);
        QFETCH(bool, useExternal);
        QFETCH(bool, bootFromBios);
        QFETCH(QString, biosPath);
        QFETCH(QString, ticked);
        {
            front::RegistryKey key;
            for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
                key.setValue(it.key(), it.value());
            }
        }
        TForm1& form = NewForm();
        QCOMPARE(form.BIOS1->isChecked(), useExternal);
        QCOMPARE(form.BIOS3->isChecked(), bootFromBios);
        QCOMPARE(form.BiosPath, biosPath);
        QCOMPARE(TickedSaveItem(form), ticked);
    }

    // Code 7 reads as auto-detect (N10), so when the form closes it writes 0 in place of the
    // unknown 7.
    void unknownSaveMethodWritesZeroNext() {
        front::RegistryKey().setValue(QStringLiteral("SaveMethod"), 7);
        NewForm();
        form_.reset(); // closing writes the options
        QCOMPARE(RegistryValue("SaveMethod").toString(), QStringLiteral("0"));
    }

    void saveMethodItemsAreOneGroup_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("code");
        // One row for each entry of kSaveMethodItems, with its item name and the code it should
        // write.
        for (const auto& [name, code] : front::kSaveMethodItems) {
            QTest::newRow(name) << QString::fromLatin1(name) << static_cast<int>(code);
        }
    }
    // Each item is clicked twice: in a radio group the second click must leave it ticked, not
    // untick it.
    void saveMethodItemsAreOneGroup() {
        QFETCH(QString, item);
        QFETCH(int, code);
        TForm1& form = NewForm();
        form.EEPROM41->trigger(); // start from another item than the designed one
        // A click on "Flash 厂商" opens its vendor menu in Qt, so the form calls its handler itself
        // (clickingFlashVendorStores128); the other items are plain checkable items.
        const auto click = [&] {
            if (item == QLatin1String("N11")) {
                form.N11Click();
            } else {
                form.findChild<QAction*>(item)->trigger();
            }
        };
        click();
        QCOMPARE(TickedSaveItem(form), item);
        click(); // a second click keeps it chosen
        QCOMPARE(TickedSaveItem(form), item);
        // Writing directly makes the stored code checkable while the form is still open.
        form.WriteSettingsToRegistry();
        QCOMPARE(RegistryValue("SaveMethod").toInt(), code);
    }

    // The maker items are a radio group of their own: choosing one leaves the save method alone.
    void flashPartsAreOneGroupBesideTheSaveMethod() {
        // SST1 is written as FlashIdSetting 0xD4BF, while SaveMethod stays 32 from FLASH512K1.
        TForm1& form = NewForm();
        form.FLASH512K1->trigger();
        form.findChild<QAction*>(QStringLiteral("SST1"))->trigger();
        QCOMPARE(TickedFlashPart(form), QStringLiteral("SST1"));
        QCOMPARE(TickedSaveItem(form), QStringLiteral("FLASH512K1"));
        form.findChild<QAction*>(QStringLiteral("SST1"))->trigger(); // a second click keeps it
        QCOMPARE(TickedFlashPart(form), QStringLiteral("SST1"));
        form.WriteSettingsToRegistry();
        QCOMPARE(RegistryValue("FlashIdSetting").toInt(), 0xD4BF);
        QCOMPARE(RegistryValue("SaveMethod").toInt(), 32);
    }

    // A known stored id picks its maker item; an absent value, an unknown id or text leaves the
    // default PANASONIC1 ticked.
    void readsTheFlashPart_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("ticked");
        QTest::newRow("absent") << QVariant() << "PANASONIC1";
        QTest::newRow("Atmel") << QVariant(0x3D1F) << "ATMEL1";
        QTest::newRow("Macronix") << QVariant(0x1CC2) << "MACRONIX1";
        QTest::newRow("unknown part") << QVariant(0x1234) << "PANASONIC1";
        QTest::newRow("not a number") << QVariant("amd") << "PANASONIC1";
    }
    void readsTheFlashPart() {
        QFETCH(QVariant, stored);
        QFETCH(QString, ticked);
        // The row with no value leaves the name unset rather than storing an empty value.
        if (stored.isValid()) {
            front::RegistryKey().setValue(QStringLiteral("FlashIdSetting"), stored);
        }
        TForm1& form = NewForm();
        QCOMPARE(TickedFlashPart(form), ticked);
    }

    // A real mouse click on N11 inside the open save menu must tick it, close the menu and write
    // code 128.
    void clickingFlashVendorStores128() {
        TForm1& form = NewForm();
        form.show();
        form.N9->popup(form.mapToGlobal(QPoint(10, 10)));
        // Waiting for the popup to be exposed makes actionGeometry give the on-screen place of
        // N11.
        QVERIFY(QTest::qWaitForWindowExposed(form.N9));
        QTest::mouseClick(form.N9, Qt::LeftButton, {}, form.N9->actionGeometry(form.N11).center());
        QCOMPARE(TickedSaveItem(form), QStringLiteral("N11"));
        QVERIFY(!form.N9->isVisible());
        form.WriteSettingsToRegistry();
        QCOMPARE(RegistryValue("SaveMethod").toInt(), 128);
    }

    // From the defaults of both ticked, one click on BIOS1 writes UseExternalBIOS 0 and leaves
    // BootFromBIOS 1; BIOS1 and BIOS3 then give 1 and 0.
    void biosItemsToggle() {
        TForm1& form = NewForm();
        form.BIOS1->trigger();
        form.WriteSettingsToRegistry();
        QCOMPARE(RegistryValue("UseExternalBIOS").toInt(), 0);
        QCOMPARE(RegistryValue("BootFromBIOS").toInt(), 1);
        form.BIOS1->trigger();
        form.BIOS3->trigger();
        form.WriteSettingsToRegistry();
        QCOMPARE(RegistryValue("UseExternalBIOS").toInt(), 1);
        QCOMPARE(RegistryValue("BootFromBIOS").toInt(), 0);
    }

    // Choosing a file stores the path and writes the registry at once, with no separate write
    // call.
    void choosingTheBiosFile() {
        TForm1& form = NewForm();
        const QString bios = exe_->Path() + QStringLiteral("my bios.bios");
        fronttest::WriteFileBytes(bios, QByteArray(16384, '\0'));
        fronttest::AnswerNextFileDialog(bios);
        form.BIOS2->trigger();
        QCOMPARE(form.BiosPath, bios);
        QCOMPARE(RegistryValue("BIOS").toString(), bios);

        // The registry is cleared, so anything read after the cancelled choice comes from its
        // write; SaveMethod 0 shows that the whole option set was written, not only BIOS.
        fronttest::ClearRegistry();
        fronttest::AnswerNextFileDialog(QString()); // cancelled: the path stays, the options are written
        form.BIOS2Click();
        QCOMPARE(form.BiosPath, bios);
        QCOMPARE(RegistryValue("BIOS").toString(), bios);
        QCOMPARE(RegistryValue("SaveMethod").toInt(), 0);
    }

    // Traced: SRAM64K1 makes SaveMethod 16 before the launch. The exe folder's Palimar_Win32 runs
    // with the image as its only argument, the form is hidden during the run and shown again after
    // it, LASTDIR becomes the games folder, and the image joins the history.
    void openLaunchesTheEmulator() {
        TForm1& form = NewForm();
        form.show();
        form.SRAM64K1->trigger();
        const QString games = exe_->Path() + QStringLiteral("games/");
        QDir().mkpath(games);
        const QString image = games + QStringLiteral("a b.gba");
        fronttest::WriteFileBytes(image, QByteArray(192, '\0'));
        fronttest::AnswerNextFileDialog(image);
        form.O2->trigger();

        QCOMPARE(log_.calls, 1);
        QVERIFY(!log_.visibleDuring);
        QVERIFY(form.isVisible());
        QCOMPARE(log_.program, exe_->Path() + QStringLiteral("Palimar_Win32"));
        QCOMPARE(log_.workingFolder, exe_->Path());
        const fronttest::StandInRecord record = recorder_->Read();
        QCOMPARE(record.arguments, QStringList{image});
        // Comparing canonical paths keeps a symlinked temporary folder or the trailing slash of
        // Path() from making the same folder differ.
        QCOMPARE(QFileInfo(record.workingFolder).canonicalFilePath(),
                 QFileInfo(exe_->Path()).canonicalFilePath());
        QCOMPARE(RegistryValue("SaveMethod").toInt(), 16); // written before the launch
        QCOMPARE(front::ReadLastDir(exe_->Ini(), QString()), games);
        QCOMPARE(front::ReadRecentList(exe_->Ini()), QStringList{image});
        QCOMPARE(form.RecentItems.size(), 1); // shown at once
        QCOMPARE(form.RecentItems.first()->data().toString(), image);

        // A second form over the same exe folder reads the history and the last folder back from
        // the ini.
        TForm1& next = NewForm();
        QCOMPARE(next.RecentItems.size(), 1);
        QCOMPARE(next.RecentItems.first()->data().toString(), image);
        QCOMPARE(next.OpenDialog1.InitialDir, games);
    }

    // A game whose start failed (the emulator's start-up code, or no emulator) is not remembered.
    void failedStartIsNotAddedToTheHistory() {
        QTemporaryDir games;
        const QString image = games.path() + QStringLiteral("/bad.gba");
        fronttest::WriteFileBytes(image, QByteArray(192, '\0'));
        // The variable makes the launched program exit with 255; it is unset at once so later
        // launches exit normally.
        qputenv("PALIMAR_STAND_IN_EXIT", "255");
        TForm1& form = NewForm();
        // With FileName preset and the dialog cancelled, O2Click launches that earlier choice.
        form.OpenDialog1.FileName = image;
        fronttest::AnswerNextFileDialog(QString());
        form.O2Click();
        qunsetenv("PALIMAR_STAND_IN_EXIT");
        QCOMPARE(log_.result, 255);
        QVERIFY(form.RecentItems.isEmpty());
        QVERIFY(front::ReadRecentList(exe_->Ini()).isEmpty());

        // An exe folder without the emulator makes RunAndWait return -1.
        exe_ = std::make_unique<fronttest::ExeFolder>(false); // no emulator at all
        TForm1& again = NewForm();
        again.OpenDialog1.FileName = image;
        fronttest::AnswerNextFileDialog(QString());
        again.O2Click();
        QCOMPARE(log_.result, -1);
        QVERIFY(front::ReadRecentList(exe_->Ini()).isEmpty());
    }

    // Entries whose file is gone are greyed; "清除历史" empties the list and the menu at once.
    void historyGreysMissingFilesAndCanBeCleared() {
        const QString image = exe_->Path() + QStringLiteral("here.gba");
        fronttest::WriteFileBytes(image, QByteArray(192, '\0'));
        // RECENT2 is the newest entry and is listed first, so item 0 is the missing /gone/x.gba,
        // which is greyed, and item 1 is the existing image.
        fronttest::WriteFileBytes(exe_->Ini(), "[RECENT]\nTOTAL=5\nCTOTAL=2\nRECENT1=" + image.toUtf8() +
                                                   "\nRECENT2=/gone/x.gba\n");
        TForm1& form = NewForm();
        QCOMPARE(ChildNames(form.N4->actions()),
                 (QStringList{"Recent1", "Recent2", "RecentSeparator", "ClearHistory"}));
        QVERIFY(!form.RecentItems.at(0)->isEnabled());
        QVERIFY(form.RecentItems.at(1)->isEnabled());
        QCOMPARE(form.ClearHistory->text(), QStringLiteral("清除历史"));

        QFile::remove(image); // gone while the launcher runs: greyed when the menu opens next
        // Emitting aboutToShow has the same effect as opening the menu, and that is when existence
        // is checked again.
        emit form.N4->aboutToShow();
        QVERIFY(!form.RecentItems.at(1)->isEnabled());

        form.ClearHistory->trigger();
        QVERIFY(form.N4->actions().isEmpty());
        QVERIFY(front::ReadRecentList(exe_->Ini()).isEmpty());
        // Clearing removes the entries but leaves TOTAL at 5.
        QCOMPARE(front::IniFile(exe_->Ini()).value(QStringLiteral("RECENT/TOTAL")).toInt(), 5);
    }

    // PalimarFront GAME: the game starts at once and joins the history; a missing one is reported.
    void gameNamedOnTheCommandLineStarts() {
        TForm1& form = NewForm();
        const QString image = exe_->Path() + QStringLiteral("cli game.gba");
        fronttest::WriteFileBytes(image, QByteArray(192, '\0'));
        // OpenImage is called directly, as the command-line path does.
        form.OpenImage(image);
        QCOMPARE(log_.calls, 1);
        QCOMPARE(recorder_->Read().arguments, QStringList{image});
        QCOMPARE(front::ReadRecentList(exe_->Ini()), QStringList{image});

        QString caption, text;
        int buttons = 0;
        // The next message box is captured rather than shown, so the test does not block.
        fronttest::CaptureNextMessageBox(&caption, &text, &buttons);
        form.OpenImage(QStringLiteral("/gone/y.gba"));
        // The count stays at 1, so a missing file never reaches the launch function.
        QCOMPARE(log_.calls, 1);
        QCOMPARE(caption, QStringLiteral("无法打开游戏"));
        QCOMPARE(text, QStringLiteral("找不到游戏文件：\n/gone/y.gba"));
    }

    void ctrlOOpensTheFileDialog() {
        TForm1& form = NewForm();
        QCOMPARE(form.O2->shortcut(), QKeySequence(QKeySequence::Open));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        bool dialogShown = false;
        // keyClick blocks while the modal dialog runs, so this zero-delay timer fires inside the
        // dialog's loop, notes which dialog it is and rejects it to hand control back.
        QTimer::singleShot(0, [&dialogShown] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                dialogShown = dialog->objectName() == QStringLiteral("OpenDialog1");
                dialog->reject();
            }
        });
        QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(dialogShown);
    }

    // The BIOS dialog offers .bios, .bin and all files; a chosen file is ticked for use and named
    // in the menu; booting through the BIOS is offered only while one is used.
    void biosChoiceIsShownAndUsed() {
        TForm1& form = NewForm();
        QCOMPARE(form.OpenDialog2.Filter, QStringLiteral("BIOS 文件 (*.bios *.bin);;所有文件 (*)"));
        // Unticking BIOS1 disables BIOS3; choosing a file ticks BIOS1 again, enables BIOS3, shows
        // only the file name in the caption and the full path in the tooltip.
        form.BIOS1->setChecked(false);
        QVERIFY(!form.BIOS3->isEnabled());
        const QString bios = exe_->Path() + QStringLiteral("real.bin");
        fronttest::WriteFileBytes(bios, QByteArray(16384, '\0'));
        fronttest::AnswerNextFileDialog(bios);
        form.BIOS2->trigger();
        QVERIFY(form.BIOS1->isChecked());
        QVERIFY(form.BIOS3->isEnabled());
        QCOMPARE(form.BIOSFile->text(), QStringLiteral("当前：real.bin"));
        QCOMPARE(form.BIOSFile->toolTip(), bios);
        QCOMPARE(RegistryValue("UseExternalBIOS").toInt(), 1);
    }

    // Every caption of every menu is drawn whole, however the CJK font measures.
    void menuCaptionsAreNotCutOff() {
        TForm1& form = NewForm();
        form.show();
        const QList<QMenu*> menus = form.findChildren<QMenu*>();
        QVERIFY(!menus.isEmpty());
        for (QMenu* menu : menus) {
            const QStringList drawn = fronttest::TextsDrawnBy(menu);
            for (const QString& text : drawn) {
                // U+2026 is the ellipsis Qt draws when it shortens text to fit, so finding it
                // means a caption was cut.
                QVERIFY2(!text.contains(QChar(0x2026)),
                         qPrintable(menu->objectName() + QLatin1Char(':') + text));
            }
        }
        // A caption with a mnemonic is drawn in pieces around its underlined letter.
        QVERIFY(fronttest::TextsDrawnBy(form.findChild<QMenu*>(QStringLiteral("F1")))
                    .join(QString())
                    .contains(QStringLiteral("储存游戏(S)")));
    }

    void cancelledOpenLaunchesThePreviousChoice() {
        TForm1& form = NewForm();
        fronttest::AnswerNextFileDialog(QString());
        form.O2Click();
        // No ini is created either.
        QCOMPARE(log_.calls, 0); // nothing chosen yet: nothing happens
        QVERIFY(!QFile::exists(exe_->Ini()));

        // The name is full of quote, dollar, ampersand, pipe and backtick characters; it must
        // reach the program as one unchanged argument, and no pwned file may appear, so no shell
        // ever reads the name.
        const QString image = exe_->Path() + QStringLiteral("\"q\" 'q' $(touch pwned); & | `x`.gba");
        fronttest::WriteFileBytes(image, QByteArray(192, '\0'));
        form.OpenDialog1.FileName = image; // chosen in an earlier run of the dialog
        fronttest::AnswerNextFileDialog(QString());
        form.O2Click();
        QCOMPARE(log_.calls, 1);
        QCOMPARE(recorder_->Read().arguments, QStringList{image});
        QVERIFY(!QFile::exists(exe_->Path() + QStringLiteral("pwned")));
    }

    void historyItemLaunchesWithoutChangingTheHistory() {
        const QString image = exe_->Path() + QStringLiteral("old.gba");
        fronttest::WriteFileBytes(image, QByteArray(192, '\0'));
        const QByteArray ini = "[MAIN]\nLASTDIR=/elsewhere/\n[RECENT]\nCTOTAL=2\nRECENT1=" + image.toUtf8() +
                               "\nRECENT2=/gone/newer.gba\n";
        fronttest::WriteFileBytes(exe_->Ini(), ini);
        TForm1& form = NewForm();
        form.show();
        // The history keeps its order: RECENT2 is newest and comes first, so item 1 is the older
        // existing image.
        QCOMPARE(form.RecentItems.size(), 2);
        QCOMPARE(form.RecentItems.at(0)->data().toString(),
                 QStringLiteral("/gone/newer.gba")); // newest first
        form.RecentItems.at(1)->trigger();
        QCOMPARE(log_.calls, 1);
        QVERIFY(!log_.visibleDuring);
        QVERIFY(form.isVisible());
        QCOMPARE(recorder_->Read().arguments, QStringList{image});
        QCOMPARE(front::ReadRecentList(exe_->Ini()), (QStringList{"/gone/newer.gba", image}));
        // The Open dialog was not used in this run, so the last folder falls back to ours.
        QCOMPARE(front::ReadLastDir(exe_->Ini(), QString()), exe_->Path());
        // Options are written before a history launch just as before an Open launch.
        QCOMPARE(RegistryValue("SaveMethod").toInt(), 0);
    }

    void historyEntryWhoseFileIsGoneDoesNothing() {
        // An empty RECENT1 and a missing RECENT2: triggering either must launch nothing, write no
        // registry value and leave the ini unchanged byte for byte.
        fronttest::WriteFileBytes(exe_->Ini(), "[RECENT]\nCTOTAL=2\nRECENT1=\nRECENT2=/gone/x.gba\n");
        const QByteArray before = ReadIni();
        TForm1& form = NewForm();
        form.show();
        for (QAction* item : form.RecentItems) {
            item->trigger();
        }
        QCOMPARE(log_.calls, 0);
        QVERIFY(form.isVisible());
        QVERIFY(front::RegistryKey().allKeys().isEmpty());
        QCOMPARE(ReadIni(), before);
    }

    void historyCaptionsShowThePathSafely() {
        // The escaped \n and \t in the ini become a real newline and tab in each item's data. The
        // caption shows them as spaces, and & is doubled so that Qt does not take it as a mnemonic
        // marker.
        fronttest::WriteFileBytes(exe_->Ini(), "[RECENT]\nCTOTAL=2\nRECENT1=/g/Tom & Jerry.gba\n"
                                               "RECENT2=/g/two\\nlines\\tx.gba\n");
        TForm1& form = NewForm();
        QCOMPARE(form.RecentItems.at(0)->text(), QStringLiteral("/g/two lines x.gba"));
        QCOMPARE(form.RecentItems.at(0)->data().toString(), QStringLiteral("/g/two\nlines\tx.gba"));
        QCOMPARE(form.RecentItems.at(1)->text(), QStringLiteral("/g/Tom && Jerry.gba"));
        QCOMPARE(form.RecentItems.at(1)->data().toString(), QStringLiteral("/g/Tom & Jerry.gba"));
    }

    void hostileHistoryIsBounded() {
        // A negative TOTAL, a huge CTOTAL and an entry that is not valid UTF-8 still give no more
        // than kMaxRecentEntries items.
        fronttest::WriteFileBytes(exe_->Ini(), "[RECENT]\nTOTAL=-3\nCTOTAL=1000000\nRECENT7=\xff\xfe\xc3(\n");
        TForm1& form = NewForm();
        QCOMPARE(form.RecentItems.size(), front::kMaxRecentEntries);
    }

    // The launch is still tried, with a result of -1, and the form must come back afterwards.
    void missingEmulatorShowsTheFormAgain() {
        exe_ = std::make_unique<fronttest::ExeFolder>(false);
        TForm1& form = NewForm();
        form.show();
        const QString image = exe_->Path() + QStringLiteral("x.gba");
        fronttest::WriteFileBytes(image, QByteArray(192, '\0'));
        form.OpenDialog1.FileName = image;
        fronttest::AnswerNextFileDialog(QString());
        form.O2Click();
        QCOMPARE(log_.calls, 1);
        QCOMPARE(log_.result, -1);
        QVERIFY(form.isVisible());
    }

    // The text has two lines, the second being the key legend, and the box has one button.
    void aboutBoxShowsTheKeyLegend() {
        TForm1& form = NewForm();
        QString caption, text;
        int buttons = 0;
        fronttest::CaptureNextMessageBox(&caption, &text, &buttons);
        form.A1->trigger();
        QCOMPARE(caption, QStringLiteral("关于"));
        QCOMPARE(text.split(QLatin1Char('\n')).size(), 2);
        QVERIFY(text.endsWith(QStringLiteral("\nWASD VB JKUI")));
        QCOMPARE(buttons, 1);
    }

    // x1 hides the form; destroying it then writes EEPROM41 as 48, the toggled BIOS3 as 0, and the
    // untouched BIOS1 and path at their defaults.
    void exitClosesAndWritesTheOptions() {
        TForm1& form = NewForm();
        form.show();
        form.EEPROM41->trigger();
        form.BIOS3->trigger();
        form.x1->trigger();
        QVERIFY(!form.isVisible());
        form_.reset();
        QCOMPARE(RegistryValue("SaveMethod").toInt(), 48);
        QCOMPARE(RegistryValue("BootFromBIOS").toInt(), 0);
        QCOMPARE(RegistryValue("UseExternalBIOS").toInt(), 1);
        QCOMPARE(RegistryValue("BIOS").toString(), QStringLiteral("./gba.bios"));
    }

private:
    TForm1& NewForm() {
        // The old form is destroyed first, which writes its options, and only then is the new one
        // built on the current exe folder.
        form_.reset();
        form_ = std::make_unique<TForm1>(
            exe_->Path(),
            [this](const QString& program, const QStringList& arguments, const QString& workingFolder) {
                ++log_.calls;
                log_.visibleDuring = form_->isVisible();
                log_.program = program;
                log_.arguments = arguments;
                log_.workingFolder = workingFolder;
                log_.result = front::RunAndWait(program, arguments, workingFolder);
                return log_.result;
            });
        return *form_;
    }

    // All ticked save items are joined with commas, so two ticked items fail a comparison instead
    // of passing, and none gives an empty string.
    static QString TickedSaveItem(const TForm1& form) {
        QStringList ticked;
        for (const auto& item : front::kSaveMethodItems) {
            if (form.findChild<QAction*>(QLatin1String(item.name))->isChecked()) {
                ticked.append(QLatin1String(item.name));
            }
        }
        return ticked.join(QLatin1Char(','));
    }

    // Built the same way over FlashPartItems, so more than one ticked maker shows up as a
    // mismatch.
    static QString TickedFlashPart(const TForm1& form) {
        QStringList ticked;
        for (const QAction* item : form.FlashPartItems) {
            if (item->isChecked()) {
                ticked.append(item->objectName());
            }
        }
        return ticked.join(QLatin1Char(','));
    }

    QByteArray ReadIni() const {
        QFile file(exe_->Ini());
        // An ini that cannot be opened reads as an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Members are destroyed in reverse order, so form_ goes before recorder_ and exe_, and its
    // close-time write still finds its folder.
    std::unique_ptr<fronttest::ExeFolder> exe_;
    std::unique_ptr<fronttest::StandInRecorder> recorder_;
    std::unique_ptr<TForm1> form_;
    LaunchLog log_;
};

// Registered under its class name with a factory that makes a new test object.
static const fronttest::TestRegistration kRegistration("FormTest", [] { return new FormTest; });

#include "form_test.moc"
