// The launcher form: its window, the handlers of its menu and the routines they use.
#include "main_form.h"

#include "backup/flash_parts.h"
#include "host_common/settings_names.h"
#include "recent_list.h"
#include "settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QVBoxLayout>

namespace front {
namespace {

constexpr int kClientWidth = 355;
constexpr int kClientHeight = 203;
constexpr int kHistoryCaptionWidth = 520; // pixels; longer paths are shortened in the middle

const char* const kAboutCredit = "Palimar GBA 模拟器";
const char* const kKeyLegend = "WASD VB JKUI";

QString DefaultBiosPath() {
    return QDir::toNativeSeparators(QStringLiteral("./gba.bios"));
}

bool FileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// A history item shows its path; '&' would otherwise be taken as a mnemonic, a tab as the start of
// a shortcut text and a line break would break the menu. The item keeps the exact path as its data.
QString HistoryCaption(const QString& path, const QFontMetrics& metrics) {
    QString caption = path;
    for (QChar& c : caption) {
        if (c.category() == QChar::Other_Control) {
            c = QLatin1Char(' ');
        }
    }
    caption = metrics.elidedText(caption, Qt::ElideMiddle, kHistoryCaptionWidth);
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

TForm1::TForm1(const QString& exeDir, Launcher launcher)
    : OpenDialog1("OpenDialog1", QStringLiteral("GBA ROM 文件 (*.gba)"), QStringLiteral("*.gba")),
      OpenDialog2("OpenDialog2", QStringLiteral("BIOS 文件 (*.bios *.bin);;所有文件 (*)"),
                  QStringLiteral("*.bios")),
      launcher_(std::move(launcher)) {
    setObjectName(QStringLiteral("Form1"));
    ExeDir = exeDir.isEmpty() ? QString() : WithTrailingSeparator(exeDir);
    SetUpWindow();
    BuildMainMenu();
    ConnectHandlers();
    FormCreate();
}

TForm1::~TForm1() {
    FormDestroy();
}

void TForm1::SetUpWindow() {
    setWindowTitle(QStringLiteral("Palimar"));
    // System menu and minimize box only: no maximize, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    QFont formFont;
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
    auto* title = new QLabel(QStringLiteral("Palimar"), client);
    title->setObjectName(QStringLiteral("Title"));
    auto* hint = new QLabel(QStringLiteral("文件 → 打开：选择 GBA 游戏"), client);
    hint->setObjectName(QStringLiteral("Hint"));
    layout->addStretch();
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(hint, 0, Qt::AlignHCenter);
    layout->addStretch();
    setCentralWidget(client);
    // The client area is fixed; the window is as tall as the menu bar needs above it.
    this->layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void TForm1::FormCreate() {
    if (ExeDir.isEmpty()) {
        ExeDir = WithTrailingSeparator(QCoreApplication::applicationDirPath());
    }
    BiosPath = DefaultBiosPath();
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
    if (!FileExists(OpenDialog1.FileName)) {
        return;
    }
    LaunchImage(OpenDialog1.FileName, true);
}

void TForm1::DoRecent(QAction* item) {
    const QString image = item->data().toString();
    if (!FileExists(image)) {
        return;
    }
    LaunchImage(image, false);
}

void TForm1::OpenImage(const QString& image) {
    if (!FileExists(image)) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("无法打开游戏"),
                        QStringLiteral("找不到游戏文件：\n") + image, QMessageBox::Ok, this);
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
    WriteSettingsToRegistry();
    SaveLastDir(IniPath());
    // The emulator runs in our folder, so a relative path (from an edited history) would name
    // another file there than the one found here.
    const int result = launcher_(EmulatorProgram(ExeDir), {QFileInfo(image).absoluteFilePath()}, ExeDir);
    // A game that could not start (the emulator's start-up failure code, or no emulator at all)
    // is not worth remembering.
    if (addToHistory && result != kEmulatorStartUpFailed && result != -1) {
        AddRecent(IniPath(), image);
        BuildRecentMenu(IniPath());
    }
    show();
    raise();
    activateWindow();
}

void TForm1::x1Click() {
    close();
}

void TForm1::BIOS2Click() {
    OpenDialog2.Execute(this);
    if (FileExists(OpenDialog2.FileName)) {
        BiosPath = OpenDialog2.FileName;
        BIOS1->setChecked(true); // a chosen BIOS is meant to be used
    }
    ShowBiosChoice();
    WriteSettingsToRegistry();
}

void TForm1::ShowBiosChoice() {
    BIOS3->setEnabled(BIOS1->isChecked());
    const QString name = QFileInfo(BiosPath).fileName();
    BIOSFile->setText(QStringLiteral("当前：") + (name.isEmpty() ? QStringLiteral("（未选择）") : name));
    BIOSFile->setToolTip(BiosPath);
}

void TForm1::A1Click() {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("关于"),
                    QString::fromUtf8(kAboutCredit) + QLatin1Char('\n') + QLatin1String(kKeyLegend),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("AboutBox"));
    box.exec();
}

std::array<QAction*, 7> TForm1::SaveItems() const {
    return {N10, SRAM64K1, FLASH512K1, FLASH1M1, EEPROM41, EEPROM641, N11};
}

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

void TForm1::ReadSettingsFromRegistry() {
    RegistryKey key;
    if (const auto use = ReadStoredInteger(key, QLatin1String(settings::kUseExternalBios))) {
        BIOS1->setChecked(*use != 0);
    }
    if (const auto boot = ReadStoredInteger(key, QLatin1String(settings::kBootFromBios))) {
        BIOS3->setChecked(*boot != 0);
    }
    if (key.contains(QLatin1String(settings::kBios))) {
        BiosPath = key.value(QLatin1String(settings::kBios)).toString();
    }
    const auto method = ReadStoredInteger(key, QLatin1String(settings::kSaveMethod));
    const auto items = SaveItems();
    for (std::size_t i = 0; method && i < items.size(); ++i) {
        if (static_cast<int>(kSaveMethodItems[i].code) == *method) {
            TickSaveMethod(items[i]); // an unknown code leaves the menu as it is
        }
    }
    const auto flashId = ReadStoredInteger(key, QLatin1String(settings::kFlashIdSetting));
    for (qsizetype i = 0; flashId && i < FlashPartItems.size(); ++i) {
        const FlashPart& part = kFlashParts[i];
        if (FlashIdWord(part.maker, part.device) == *flashId) {
            TickFlashPart(FlashPartItems[i]); // likewise an unknown part
        }
    }
}

void TForm1::WriteSettingsToRegistry() {
    RegistryKey key;
    key.setValue(QLatin1String(settings::kUseExternalBios), BIOS1->isChecked() ? 1 : 0);
    key.setValue(QLatin1String(settings::kBootFromBios), BIOS3->isChecked() ? 1 : 0);
    key.setValue(QLatin1String(settings::kBios), BiosPath);
    const auto items = SaveItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]->isChecked()) {
            key.setValue(QLatin1String(settings::kSaveMethod), static_cast<int>(kSaveMethodItems[i].code));
        }
    }
    for (qsizetype i = 0; i < FlashPartItems.size(); ++i) {
        if (FlashPartItems[i]->isChecked()) {
            const FlashPart& part = kFlashParts[i];
            key.setValue(QLatin1String(settings::kFlashIdSetting), FlashIdWord(part.maker, part.device));
        }
    }
}

void TForm1::LoadLastDir(const QString& ini) {
    OpenDialog1.InitialDir = ReadLastDir(ini, ExeDir);
}

void TForm1::SaveLastDir(const QString& ini) {
    WriteLastDir(ini, OpenDialog1.FileName.isEmpty()
                          ? ExeDir
                          : WithTrailingSeparator(QFileInfo(OpenDialog1.FileName).absolutePath()));
}

void TForm1::BuildRecentMenu(const QString& ini) {
    // The items go later: one of them may be the item whose click is running now.
    for (QAction* item : N4->actions()) {
        N4->removeAction(item);
        item->deleteLater();
    }
    RecentItems.clear();
    ClearHistory = nullptr;
    const QFontMetrics metrics(N4->font());
    for (const QString& path : ReadRecentList(ini)) {
        QAction* item = N4->addAction(HistoryCaption(path, metrics));
        item->setData(path);
        item->setObjectName(QStringLiteral("Recent%1").arg(RecentItems.size() + 1));
        item->setEnabled(FileExists(path)); // a file that is gone is shown greyed
        connect(item, &QAction::triggered, this, [this, item] { DoRecent(item); });
        RecentItems.append(item);
    }
    if (RecentItems.isEmpty()) {
        return;
    }
    N4->addSeparator()->setObjectName(QStringLiteral("RecentSeparator"));
    ClearHistory = N4->addAction(QStringLiteral("清除历史"));
    ClearHistory->setObjectName(QStringLiteral("ClearHistory"));
    connect(ClearHistory, &QAction::triggered, this, [this] {
        ClearRecent(IniPath());
        BuildRecentMenu(IniPath());
    });
}

} // namespace front
