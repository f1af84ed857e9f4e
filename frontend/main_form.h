// The launcher form: options menu, Open dialogs, history, and the launch of the emulator.
#pragma once

#include "common/launcher_options.h"
#include "common/recent_history.h"
#include "file_open_dialog.h"
#include "launcher.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>

class QMenu;

namespace front {

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Starts the emulator and waits for it; tests put a recorder around it.
    using Launcher = std::function<int(const QString& program, const QStringList& arguments,
                                       const QString& workingFolder)>;

    // exeDir: the folder of settings.ini and the emulator; empty means the program's own folder.
    explicit TForm1(const QString& exeDir = QString(), Launcher launcher = RunAndWait);
    ~TForm1() override;

    void FormCreate();
    void FormDestroy();

    // Menu handlers.
    void O2Click();
    void x1Click();
    void BIOS2Click();
    void N10Click() { TickSaveMethod(N10); }
    void SRAM64K1Click() { TickSaveMethod(SRAM64K1); }
    void FLASH512K1Click() { TickSaveMethod(FLASH512K1); }
    void FLASH1M1Click() { TickSaveMethod(FLASH1M1); }
    void N11Click() { TickSaveMethod(N11); }
    void EEPROM41Click() { TickSaveMethod(EEPROM41); }
    void EEPROM641Click() { TickSaveMethod(EEPROM641); }
    void A1Click();

    void ReadSettingsFromRegistry();
    void WriteSettingsToRegistry();
    void LoadLastDir(const QString& ini);
    void SaveLastDir(const QString& ini);
    // Fills the history menu from ini: entries whose file is gone are greyed, and "清除历史"
    // follows them. Rebuilt whenever the menu opens.
    void BuildRecentMenu(const QString& ini);
    // Starts a game named on the command line; a missing file is reported.
    void OpenImage(const QString& image);
    // The BIOS items show the chosen file, and booting through it is offered only with it.
    void ShowBiosChoice();

    // settings.ini beside the front-end; where that folder is not the user's to write (an
    // installed front-end in /usr/bin), beside the user's other settings instead.
    QString IniPath() const;

    QString ExeDir;
    QString BiosPath;
    QList<QAction*> RecentItems;
    QAction* ClearHistory = nullptr; // "清除历史", present while the history has entries
    FileOpenDialog OpenDialog1;
    FileOpenDialog OpenDialog2;

    QAction* O2 = nullptr;
    QAction* x1 = nullptr;
    QAction* BIOS1 = nullptr;
    QAction* BIOS3 = nullptr;
    QAction* BIOS2 = nullptr;
    QAction* BIOSFile = nullptr;
    QAction* N10 = nullptr;
    QAction* SRAM64K1 = nullptr;
    QAction* FLASH512K1 = nullptr;
    QAction* FLASH1M1 = nullptr;
    QAction* N11 = nullptr;
    QAction* EEPROM41 = nullptr;
    QAction* EEPROM641 = nullptr;
    QAction* A1 = nullptr;
    QMenu* N4 = nullptr;
    QMenu* N9 = nullptr;
    // The Flash parts under "Flash 厂商", in the order of kFlashParts; exactly one is ticked.
    QList<QAction*> FlashPartItems;

public slots:
    // The click handler of every history item: launches the image named by the item.
    void DoRecent(QAction* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMainMenu();
    void AddFlashPartItems(QMenu* menu);
    void ConnectHandlers();
    void SetUpWindow();
    void TickSaveMethod(QAction* item);
    void TickFlashPart(QAction* item);
    std::array<QAction*, 7> SaveItems() const;
    // The option items' state, and back.
    LauncherOptions MenuOptions() const;
    void ShowOptions(const LauncherOptions& options);
    void LaunchImage(const QString& image, bool addToHistory);

    Launcher launcher_;
};

} // namespace front
