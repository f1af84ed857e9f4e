// The launcher form: its window, the handlers of its menu and the routines they use.
#include "main_form.h"

#include "common/file_filters.h"
#include "common/front_texts.h"
#include "common/launch_rules.h"
#include "host_common/settings_names.h"
#include "qt_common/qt_settings_store.h"
#include "recent_list.h"
#include "settings_store.h"

#include "i18n/language.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace front {
namespace {

constexpr int kHistoryCaptionWidth = 520; // pixels; longer paths are shortened in the middle

// An empty path gives false without querying the file system. A folder is not a file, so it gives
// false too.
bool FileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// A history item shows its path safely, shortened in the middle; the item keeps the exact path as
// its data.
QString HistoryCaption(const QString& path, const QFontMetrics& metrics) {
    // Control characters are replaced before eliding, and '&' is doubled only after it. The added
    // '&' then does not count toward the 520-pixel width, and elision cannot cut a "&&" pair in
    // half.
    const QString caption = QString::fromStdString(ControlCharactersAsSpaces(path.toStdString()));
    return QString::fromStdString(
        EscapeMnemonics(metrics.elidedText(caption, Qt::ElideMiddle, kHistoryCaptionWidth).toStdString()));
}

} // namespace

// The dialogs get the joined filters, such as "GBA ROM 文件 (*.gba *.agb)", and "*.gba" or "*.bios"
// as default extension. ExeDir is set before FormCreate reads settings, and Retranslate runs last
// so that every menu built before it gets translated.
TForm1::TForm1(const QString& exeDir, Launcher launcher)
    : OpenDialog1("OpenDialog1", QString::fromStdString(FilterText(kGameFilters)),
                  QStringLiteral("*.") + QLatin1String(kGameExtension)),
      OpenDialog2("OpenDialog2", QString::fromStdString(FilterText(kBiosFilters)),
                  QStringLiteral("*.") + QLatin1String(kBiosExtension)),
      launcher_(std::move(launcher)) {
    setObjectName(QStringLiteral("Form1"));
    // An empty exeDir stays empty here; FormCreate then falls back to the application's folder.
    ExeDir = exeDir.isEmpty() ? QString() : WithTrailingSeparator(exeDir);
    SetUpWindow();
    BuildMainMenu();
    ConnectHandlers();
    FormCreate();
    language::Retranslate(this);
}

// Closing the form writes the menu's options to the shared store a final time.
TForm1::~TForm1() {
    FormDestroy();
}

void TForm1::SetUpWindow() {
    setWindowTitle(QString::fromUtf8(kWindowCaption));
    // System menu and minimize box only: no maximize, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    QFont formFont;
    // The families are tried in order, so a system without SimSun falls back to a Noto CJK font
    // for the Chinese captions.
    formFont.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"),
                          QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK")});
    formFont.setPixelSize(14);
    setFont(formFont);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    client->setFixedSize(kClientWidth, kClientHeight);
    client->setStyleSheet(QStringLiteral(
        "#Client { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2b3440, stop:1 #161b22); }"
        "#Title { color: #e6edf3; font-size: 34px; font-weight: bold; letter-spacing: 2px; }"
        "#Hint { color: #8b949e; font-size: 13px; }"));
    auto* layout = new QVBoxLayout(client);
    auto* title = new QLabel(QString::fromUtf8(kWindowCaption), client);
    title->setObjectName(QStringLiteral("Title"));
    auto* hint = new QLabel(QString::fromUtf8(kWindowHint), client);
    hint->setObjectName(QStringLiteral("Hint"));
    layout->addStretch();
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(hint, 0, Qt::AlignHCenter);
    layout->addStretch();
    setCentralWidget(client);
    // The client area is fixed; the window is as tall as the menu bar needs above it.
    this->layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    // primaryScreen can be null; the window then keeps its default position. Otherwise the
    // window's centre is moved onto the centre of the available area.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

// The INI file lives beside the executable when that folder can be written. Otherwise it goes to
// GenericConfigLocation/<organisation>/settings.ini. The path is worked out anew on every call.
QString TForm1::IniPath() const {
    const QFileInfo folder(ExeDir);
    if (folder.isDir() && folder.isWritable()) {
        return ExeDir + QLatin1String(kIniFileName);
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           QLatin1String(settings::kOrganisation) + QLatin1Char('/') + QLatin1String(kIniFileName);
}

void TForm1::FormCreate() {
    if (ExeDir.isEmpty()) {
        ExeDir = WithTrailingSeparator(QCoreApplication::applicationDirPath());
    }
    // BiosPath must hold the default before settings are read. MenuOptions copies it into the
    // options, and ReadOptions replaces it only when the store has a BIOS path.
    BiosPath = QString::fromUtf8(kDefaultBiosPath);
    ReadSettingsFromRegistry();
    LoadLastDir(IniPath());
    BuildRecentMenu(IniPath());
    ShowBiosChoice();
}

void TForm1::FormDestroy() {
    WriteSettingsToRegistry();
}

void TForm1::O2Click() {
    OpenDialog1.Execute(this); // a cancelled dialog still leaves the previous choice to launch
    // Nothing is launched when no file has ever been chosen (empty FileName) or the chosen file
    // has since disappeared.
    if (!FileExists(OpenDialog1.FileName)) {
        return;
    }
    LaunchImage(OpenDialog1.FileName, true);
}

// A history launch passes addToHistory false, so replaying an entry does not append it again.
void TForm1::DoRecent(QAction* item) {
    const QString image = item->data().toString();
    if (!FileExists(image)) {
        return;
    }
    LaunchImage(image, false);
}

// A game named on the command line: a missing file is reported in a message box. Otherwise its
// absolute path is stored in OpenDialog1.FileName, so SaveLastDir records its folder and the next
// Open dialog starts there.
void TForm1::OpenImage(const QString& image) {
    if (!FileExists(image)) {
        QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kMissingGameCaption),
                        QString::fromUtf8(kMissingGameText) + image, QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("MissingGameBox"));
        box.exec();
        return;
    }
    OpenDialog1.FileName = QFileInfo(image).absoluteFilePath();
    LaunchImage(OpenDialog1.FileName, true);
}

void TForm1::LaunchImage(const QString& image, bool addToHistory) {
    hide();
    // Let the window system take the window away before this thread blocks in the wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The options and last folder are saved before the launch, so the emulator finds the menu's
    // current choices in the shared store.
    WriteSettingsToRegistry();
    SaveLastDir(IniPath());
    // The emulator runs in our folder, so a relative path (from an edited history) would name
    // another file there than the one found here.
    const int result = launcher_(EmulatorProgram(ExeDir), {QFileInfo(image).absoluteFilePath()}, ExeDir);
    // Only a dialog or command-line launch that the emulator actually ran is added; exit codes 255
    // and -1 keep it out. The menu is then rebuilt to show it.
    if (JoinsHistory(addToHistory, result)) {
        AddRecent(IniPath(), image);
        BuildRecentMenu(IniPath());
    }
    // The window comes back and takes focus whatever the result of the run.
    show();
    raise();
    activateWindow();
}

void TForm1::x1Click() {
    close();
}

// A cancelled dialog or a missing file leaves the options alone. The caption and the store are
// still refreshed either way.
void TForm1::BIOS2Click() {
    OpenDialog2.Execute(this);
    if (FileExists(OpenDialog2.FileName)) {
        // The options are read from the menu first, so ChooseBios changes only the path and the
        // external-BIOS tick and every other option round-trips unchanged.
        LauncherOptions options = MenuOptions();
        ChooseBios(options, OpenDialog2.FileName.toStdString());
        ShowOptions(options);
    }
    ShowBiosChoice();
    WriteSettingsToRegistry();
}

void TForm1::ShowBiosChoice() {
    // "Boot from BIOS" can be used only while the external BIOS is ticked.
    BIOS3->setEnabled(BootFromBiosOffered(MenuOptions()));
    BIOSFile->setText(QString::fromStdString(BiosChoiceCaption(BiosPath.toStdString())));
    BIOSFile->setToolTip(BiosPath);
}

void TForm1::A1Click() {
    QMessageBox box(QMessageBox::NoIcon, language::Tr(kAboutCaption),
                    language::Tr(kAboutCredit) + QLatin1Char('\n') + QLatin1String(kKeyLegend),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("AboutBox"));
    box.exec();
}

// This order must match kSaveMethodItems: index i here is index i there, for both MenuOptions and
// ShowOptions.
std::array<QAction*, 7> TForm1::SaveItems() const {
    return {N10, SRAM64K1, FLASH512K1, FLASH1M1, EEPROM41, EEPROM641, N11};
}

// Gives radio behaviour: only the given item stays ticked. An item not in the list leaves all of
// them unticked.
void TForm1::TickSaveMethod(QAction* item) {
    for (QAction* other : SaveItems()) {
        other->setChecked(other == item);
    }
}

void TForm1::TickFlashPart(QAction* item) {
    for (QAction* other : FlashPartItems) {
        other->setChecked(other == item);
    }
}

// Starts from a default LauncherOptions: with no save item ticked saveMethod stays 0 and flashPart
// the default part. If several are ticked, the last one wins.
LauncherOptions TForm1::MenuOptions() const {
    LauncherOptions options;
    options.useExternalBios = BIOS1->isChecked();
    options.bootFromBios = BIOS3->isChecked();
    options.biosPath = BiosPath.toStdString();
    const auto items = SaveItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]->isChecked()) {
            options.saveMethod = i;
        }
    }
    for (qsizetype i = 0; i < FlashPartItems.size(); ++i) {
        if (FlashPartItems[i]->isChecked()) {
            options.flashPart = static_cast<std::size_t>(i);
        }
    }
    return options;
}

void TForm1::ShowOptions(const LauncherOptions& options) {
    BIOS1->setChecked(options.useExternalBios);
    BIOS3->setChecked(options.bootFromBios);
    BiosPath = QString::fromStdString(options.biosPath);
    // SaveItems().at throws std::out_of_range for a saveMethod of 7 or more.
    TickSaveMethod(SaveItems().at(options.saveMethod));
    TickFlashPart(FlashPartItems.at(static_cast<qsizetype>(options.flashPart)));
}

// Options the store does not hold keep their current menu state, because the menu is read first
// and only then overlaid.
void TForm1::ReadSettingsFromRegistry() {
    LauncherOptions options = MenuOptions();
    ReadOptions(QtSettingsStore(), options);
    ShowOptions(options);
}

void TForm1::WriteSettingsToRegistry() {
    QtSettingsStore store;
    WriteOptions(store, MenuOptions());
}

void TForm1::LoadLastDir(const QString& ini) {
    OpenDialog1.InitialDir = ReadLastDir(ini, ExeDir);
}

void TForm1::SaveLastDir(const QString& ini) {
    // Stores the folder of the last chosen game with its trailing separator, or ExeDir when no
    // game has been chosen.
    WriteLastDir(ini, OpenDialog1.FileName.isEmpty()
                          ? ExeDir
                          : WithTrailingSeparator(QFileInfo(OpenDialog1.FileName).absolutePath()));
}

void TForm1::BuildRecentMenu(const QString& ini) {
    // The items go later: one of them may be the item whose click is running now.
    for (QAction* item : N4->actions()) {
        // Each item is taken out of the menu at once so the list can be rebuilt in place. Deleting
        // it is left for later.
        N4->removeAction(item);
        item->deleteLater();
    }
    // The pointers are reset so that ClearHistory stays null whenever the history is empty.
    RecentItems.clear();
    ClearHistory = nullptr;
    const QFontMetrics metrics(N4->font());
    for (const QString& path : ReadRecentList(ini)) {
        QAction* item = N4->addAction(HistoryCaption(path, metrics));
        item->setData(path);
        item->setProperty(language::kFixedCaption, true); // a path, not a caption
        // Names run Recent1, Recent2, … in newest-first order, matching ReadRecentList.
        item->setObjectName(QStringLiteral("Recent%1").arg(RecentItems.size() + 1));
        item->setEnabled(FileExists(path)); // a file that is gone is shown greyed
        // Each item passes itself to DoRecent, which launches the exact path kept in its data, not
        // the shortened caption.
        connect(item, &QAction::triggered, this, [this, item] { DoRecent(item); });
        RecentItems.append(item);
    }
    // An empty history gets no separator and no "清除历史" item.
    if (RecentItems.isEmpty()) {
        return;
    }
    N4->addSeparator()->setObjectName(QStringLiteral("RecentSeparator"));
    ClearHistory = N4->addAction(language::Tr(kClearHistoryCaption)); // made after the window was translated
    ClearHistory->setObjectName(QStringLiteral("ClearHistory"));
    // Clearing rebuilds the menu from inside this item's own triggered signal, which is why the
    // rebuild deletes old items with deleteLater.
    connect(ClearHistory, &QAction::triggered, this, [this] {
        ClearRecent(IniPath());
        BuildRecentMenu(IniPath());
    });
}

} // namespace front
