// Walks the menus of the emulator window and the launcher as they are built at run time, so
// that a caption added anywhere without an English translation is named here.
#include "backup/backup.h"
#include "core/host.h"
#include "core/machine_state.h"
#include "core/startup.h"
#include "host_common/startup_messages.h"
#include "i18n/language.h"
#include "main_form.h"
#include "shell/about_dialog.h"
#include "shell/emulator_window.h"
#include "shell/key_settings_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

using language::Language;

// Counts any code unit from 0x2E80 up, so plain ASCII and Latin letters pass but full-width
// punctuation such as '：' counts as Chinese.
bool HasChinese(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() >= 0x2E80) {
            return true;
        }
    }
    return false;
}

// A caption is any non-ASCII text the user reads; paths and the bilingual language menu are data.
bool NeedsTranslation(const QObject* object, const QString& text) {
    // Objects marked with kFixedCaption are skipped whatever their text is.
    if (object->property(language::kFixedCaption).toBool()) {
        return false;
    }
    // Any character above 0x7F makes the text a caption; pure ASCII such as "OK" or "A/B" never
    // needs a translation.
    for (QChar c : text) {
        if (c.unicode() > 0x7F) {
            return true;
        }
    }
    return false;
}

// Every menu item reachable from the window's menu bar, depth first, with its path for messages.
void WalkMenu(const QList<QAction*>& actions, const QString& path,
              const std::function<void(QAction*, const QString&)>& visit) {
    for (QAction* action : actions) {
        if (action->isSeparator()) {
            continue;
        }
        // The path uses the source text and not the shown text. Because of that, a caption keeps
        // the same key in both languages, which the map comparisons and the "语言 / Language" filter
        // below depend on.
        const QString here = path + QStringLiteral(" > ") + language::SourceOf(action, action->text());
        visit(action, here);
        // Submenus are walked after their own item, so a path grows as "program > menu > submenu >
        // item".
        if (QMenu* menu = action->menu()) {
            WalkMenu(menu->actions(), here, visit);
        }
    }
}

// The two programs' windows and the emulator's About box, built as the programs build them.
struct Windows {
    // Members are built in declaration order, so the temporary folder exists before the launcher
    // that uses it and is removed only after the launcher is gone.
    QTemporaryDir exeDir;
    std::unique_ptr<EmulatorWindow> emulator = std::make_unique<EmulatorWindow>();
    std::unique_ptr<front::TForm1> launcher = std::make_unique<front::TForm1>(
        exeDir.path(), [](const QString&, const QStringList&, const QString&) { return 0; });
    // The About and key dialogs take the emulator as parent, so emulator must be declared above
    // them.
    std::unique_ptr<AboutDialog> about = std::make_unique<AboutDialog>(emulator.get());
    std::unique_ptr<KeySettingsDialog> keys = std::make_unique<KeySettingsDialog>(emulator.get());

    std::vector<std::pair<QString, QWidget*>> All() const {
        return {{"Palimar_Win32", emulator.get()},
                {"PalimarFront", launcher.get()},
                {"About", about.get()},
                {"Keys", keys.get()}};
    }
};

// Captions of menu items, labels and buttons, keyed by where they are.
std::map<QString, QString> Captions(const QString& program, QWidget* window) {
    std::map<QString, QString> captions;
    // Only main windows have a menu bar to walk; the dialogs give only labels, buttons and title.
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        WalkMenu(main->menuBar()->actions(), program,
                 [&](QAction* action, const QString& path) { captions[path] = action->text(); });
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // Labels are keyed by their source text as well as objectName, so unnamed labels do not
        // overwrite each other.
        captions[program + " label " + label->objectName() + language::SourceOf(label, label->text())] =
            label->text();
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // Buttons are keyed by objectName alone, so two buttons with the same name share one entry
        // and the later one wins.
        captions[program + " button " + button->objectName()] = button->text();
    }
    captions[program + " title"] = window->windowTitle();
    return captions;
}

void Switch(Language language, const Windows& windows) {
    // Install alone does not relabel anything already built; each window must also be
    // retranslated, as the third Captions test shows.
    language::Install(language);
    for (const auto& [name, window] : windows.All()) {
        language::Retranslate(window);
    }
}

// Where and what each caption without an English translation is.
QStringList MissingTranslations(const Windows& windows) {
    QStringList missing;
    auto check = [&](const QObject* object, const QString& where, const QString& text) {
        // The check uses the source text, so a caption already showing English is still checked
        // through its Chinese original.
        const QString source = language::SourceOf(object, text);
        if (NeedsTranslation(object, source) && !language::HasTranslation(source)) {
            missing << where + QStringLiteral(": \"") + source + QLatin1Char('"');
        }
    };
    for (const auto& [program, window] : windows.All()) {
        if (auto* main = qobject_cast<QMainWindow*>(window)) {
            WalkMenu(main->menuBar()->actions(), program,
                     [&](QAction* action, const QString& path) { check(action, path, action->text()); });
        }
        for (QLabel* label : window->findChildren<QLabel*>()) {
            check(label, program + " label", label->text());
        }
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            check(button, program + " button", button->text());
        }
        check(window, program + " title", window->windowTitle());
    }
    return missing;
}

TEST(Captions, EveryCaptionOfBothProgramsHasAnEnglishTranslation) {
    Windows windows;
    QStringList missing = MissingTranslations(windows);
    EXPECT_TRUE(missing.isEmpty()) << "Add these to i18n/palimar_en.ts:\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();

    // A caption added later, deep in a menu, is found and named.
    windows.launcher->findChild<QMenu*>("N9")->addAction(QStringLiteral("新的存档模式"));
    // Only the action just added lacks a translation, so exactly one entry is expected. Its path
    // ends with its parent menu's source caption.
    missing = MissingTranslations(windows);
    ASSERT_EQ(missing.size(), 1);
    EXPECT_TRUE(missing.first().endsWith(QStringLiteral("存档模式 > 新的存档模式: \"新的存档模式\"")))
        << missing.first().toStdString();
}

TEST(Captions, EnglishShowsNoChineseAndChineseComesBackExactly) {
    Windows windows;
    std::map<QString, std::map<QString, QString>> chinese;
    for (const auto& [program, window] : windows.All()) {
        // The Chinese captions as built are the baseline that switching back must reproduce.
        chinese[program] = Captions(program, window);
    }
    EXPECT_EQ(chinese["PalimarFront"]["PalimarFront > 文件 (&F)"], QStringLiteral("文件 (&F)"));

    Switch(Language::kEnglish, windows);
    for (const auto& [program, window] : windows.All()) {
        for (const auto& [where, text] : Captions(program, window)) {
            // The language menu's path is skipped because its title stays bilingual in both
            // languages.
            if (!where.contains(QStringLiteral("语言 / Language"))) {
                EXPECT_FALSE(HasChinese(text)) << where.toStdString() << ": " << text.toStdString();
            }
        }
    }
    EXPECT_EQ(windows.launcher->findChild<QMenu*>("F1")->title(), QStringLiteral("&File"));
    EXPECT_EQ(windows.emulator->findChild<QAction*>("exitAction")->text(), QStringLiteral("E&xit"));

    Switch(Language::kChinese, windows);
    for (const auto& [program, window] : windows.All()) {
        // Whole maps are compared, so a changed key, a lost caption or a single different text all
        // fail.
        EXPECT_EQ(Captions(program, window), chinese[program]) << program.toStdString();
    }
}

// Dialogs opened in English are English throughout, table headings included.
TEST(Captions, DialogsOpenedInEnglishAreEnglish) {
    language::Install(Language::kEnglish);
    Windows windows;
    // Chinese is installed without retranslating, so the captions checked below are the ones the
    // windows got when built in English.
    language::Install(Language::kChinese);
    for (const auto& [program, window] : windows.All()) {
        for (const auto& [where, text] : Captions(program, window)) {
            if (!where.contains(QStringLiteral("语言 / Language"))) {
                EXPECT_FALSE(HasChinese(text)) << where.toStdString() << ": " << text.toStdString();
            }
        }
    }
    auto* table = windows.keys->findChild<QTableWidget*>("keyTable");
    ASSERT_NE(table, nullptr);
    // Header items are neither labels nor buttons, so Captions never sees them and they are
    // checked here.
    for (int column = 0; column < table->columnCount(); ++column) {
        EXPECT_FALSE(HasChinese(table->horizontalHeaderItem(column)->text()));
    }
    for (int row = 0; row < table->rowCount(); ++row) {
        EXPECT_FALSE(HasChinese(table->verticalHeaderItem(row)->text()));
    }
}

TEST(LanguageMenu, StoresTheChoiceAndRelabelsTheWindowAtOnce) {
    Windows windows;
    // Only the launcher and the emulator window have a language menu.
    for (QWidget* window :
         {static_cast<QWidget*>(windows.launcher.get()), static_cast<QWidget*>(windows.emulator.get())}) {
        auto* menu = window->findChild<QMenu*>("languageMenu");
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), QStringLiteral("语言 / Language"));
        auto* english = menu->findChild<QAction*>("languageEnglish");
        auto* chinese = menu->findChild<QAction*>("languageChinese");
        ASSERT_TRUE(english && chinese);

        // Triggering the action stores the choice and relabels the window with no call to Switch.
        english->trigger();
        EXPECT_EQ(language::StoredLanguage(), Language::kEnglish);
        QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Corvalen Studio", "Palimar");
        EXPECT_EQ(store.value("Language").toString(), QStringLiteral("en"));
        // The first menu bar item stands for the whole bar: English leaves it without Chinese, and
        // Chinese brings Chinese back.
        EXPECT_FALSE(HasChinese(window->findChild<QMenuBar*>()->actions().first()->text()));
        EXPECT_EQ(menu->title(), QStringLiteral("语言 / Language"));

        chinese->trigger();
        EXPECT_EQ(language::StoredLanguage(), Language::kChinese);
        EXPECT_TRUE(HasChinese(window->findChild<QMenuBar*>()->actions().first()->text()));
    }
}

// Answers every message box the emulator shows and keeps what it showed.
struct ShownBox {
    QString caption, text, buttons;
};
// The timer fires only while an event loop runs, which a shown message box's modal loop provides.
// Each tick records the active box and clicks its first button, so show() continues; a call that
// opens no box adds nothing.
std::vector<ShownBox> CollectBoxes(const std::function<void()>& show) {
    std::vector<ShownBox> shown;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ShownBox b{box->windowTitle(), box->text(), {}};
            for (QAbstractButton* button : box->buttons()) {
                b.buttons += button->text() + QLatin1Char(' ');
            }
            shown.push_back(b);
            box->buttons().first()->click();
        }
    });
    timer.start(10);
    show();
    return shown;
}

TEST(Messages, TheEmulatorsMessageBoxesAreEnglish) {
    Windows windows;
    language::Install(Language::kEnglish);
    QTemporaryDir games;
    const std::string rom = (games.path() + "/game.gba").toStdString();
    std::vector<ShownBox> shown = CollectBoxes([&] {
        // Order fixes the indexes checked below: the four save-method prompts are 0 to 3, the
        // eight start-up failures are 4 to 11, the failure without a game is 12, and the save-type
        // question is 13, which makes 14 boxes.
        AskSaveMethod(kMarkersNone, "");
        AskSaveMethod(kMarkersSeveral, "SRAM_V113\nFLASH_V121");
        AskSaveMethod(kMarkersOne, "SRAM_V113");
        AskSaveMethod(kMarkersRepeated, "EEPROM_V124");
        // Every start-up failure, for a game and a BIOS that are not there.
        for (u32 code : {kErrorImageTooLarge, kErrorImageUnreadable, kErrorNoMemory, kErrorBios, kErrorSound,
                         kErrorDisplay, kErrorAudio, kErrorKeyboard}) {
            // kErrorBios is the fourth code in the list, so its box is shown[7], the one expected
            // to name the BIOS path.
            StartUpMessage m = DescribeStartUpFailure(code, "/missing/game.gba", "/missing/gba.bios");
            Host::MessageBox(m.text.c_str(), m.caption.c_str(), Host::kMbOk);
        }
        StartUpMessage noGame = DescribeStartUpFailure(kErrorImageUnreadable, "", "");
        Host::MessageBox(noGame.text.c_str(), noGame.caption.c_str(), Host::kMbOk);
        // A recorded save type that contradicts the forced one asks which to use.
        std::FILE* info = std::fopen((games.path() + "/game.info").toLocal8Bit().constData(), "wb");
        // Four bytes whose first is 16 are recorded for the game. The forced method 32 set below
        // differs from that, so LoadSaveFile has a conflict to ask about.
        const unsigned char sram[4] = {16, 0, 0, 0};
        std::fwrite(sram, 1, 4, info);
        std::fclose(info);
        Machine.RomPath = rom;
        Machine.Backup.SaveMethod = 32;
        LoadSaveFile();
    });
    // Chinese is restored before the assertions, so a failed ASSERT cannot leave English installed
    // for the next test.
    language::Install(Language::kChinese);
    ASSERT_EQ(shown.size(), 14u);
    for (const ShownBox& box : shown) {
        EXPECT_FALSE(HasChinese(box.caption + box.text + box.buttons)) << box.caption.toStdString() << "\n"
                                                                       << box.text.toStdString() << "\n"
                                                                       << box.buttons.toStdString();
    }
    // shown[2] is the prompt for a single SRAM_V113 marker.
    EXPECT_TRUE(shown[2].text.contains(QStringLiteral("SRAM 64KB"))) << shown[2].text.toStdString();
    EXPECT_TRUE(shown[7].text.contains(QStringLiteral("/missing/gba.bios"))) << shown[7].text.toStdString();
    EXPECT_TRUE(shown[7].text.endsWith(QStringLiteral("Error code: 131"))) << shown[7].text.toStdString();
    // shown[1] is the prompt for several markers and must list the second one too.
    EXPECT_TRUE(shown[1].text.contains(QStringLiteral("FLASH_V121")));
}

} // namespace
