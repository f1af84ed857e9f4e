// The form's menu, built from one declaration list that reads like the designed menu, and the
// wiring of its handlers.
#include "main_form.h"

#include "backup/flash_parts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QProxyStyle>

#include <vector>

namespace front {
namespace {

enum ItemFlags : unsigned {
    kPlain = 0,
    kDisabled = 1,       // present, greyed out, no handler
    kCheckable = 2,      // shows a tick
    kTicked = 4,         // ticked at design
    kSubmenu = 8,        // opens a sub-menu even when it has no designed items (the history)
    kFlashPartList = 16, // stands for one checkable item per Flash part the emulator can report
};

struct MenuItem {
    int depth; // 0: on the menu bar; an item followed by deeper items opens a sub-menu
    const char* name;
    const char* caption; // "-" is a separator
    unsigned flags;
    QAction* TForm1::*member = nullptr; // the form's member that keeps the item, if any
};

const MenuItem kMenu[] = {
    {0, "F1", "文件 (&F)", kPlain},
    {1, "O2", "打开(&O)", kPlain, &TForm1::O2},
    {1, "N1", "-", kPlain},
    {1, "L1", "读取游戏(&L)", kDisabled},
    {1, "S1", "储存游戏(&S)", kDisabled},
    {1, "N2", "-", kPlain},
    {1, "P1", "暂停(&P)", kDisabled},
    {1, "R1", "复位(&R)", kDisabled},
    {1, "N3", "-", kPlain},
    {1, "N4", "历史", kSubmenu},
    {1, "N5", "-", kPlain},
    {1, "C2", "关闭(&C)", kDisabled},
    {1, "N6", "-", kPlain},
    {1, "x1", "退出(&x)", kPlain, &TForm1::x1},
    {0, "O1", "选项(&O)", kPlain},
    {1, "E1", "模拟器(&E)", kPlain},
    {2, "N7", "-", kPlain},
    {2, "BIOS1", "使用外部BIOS", kCheckable | kTicked, &TForm1::BIOS1},
    {2, "BIOS3", "从 BIOS 启动", kCheckable | kTicked, &TForm1::BIOS3},
    {2, "BIOS2", "选择 BIOS 文件", kPlain, &TForm1::BIOS2},
    {2, "BIOSFile", "", kDisabled, &TForm1::BIOSFile}, // the chosen file's name
    {2, "N8", "-", kPlain},
    {2, "N9", "存档模式", kPlain},
    {3, "N10", "自动检测", kCheckable | kTicked, &TForm1::N10},
    {3, "SRAM64K1", "SRAM 64K", kCheckable, &TForm1::SRAM64K1},
    {3, "FLASH512K1", "FlashROM 512Kb", kCheckable, &TForm1::FLASH512K1},
    {3, "FLASH1M1", "FlashROM 1Mb", kCheckable, &TForm1::FLASH1M1},
    {3, "N11", "Flash 厂商", kCheckable, &TForm1::N11},
    {4, "", "", kFlashPartList},
    {3, "EEPROM41", "EEPROM 4Kb", kCheckable, &TForm1::EEPROM41},
    {3, "EEPROM641", "EEPROM64", kCheckable, &TForm1::EEPROM641},
    {0, "C1", "作弊(&C)", kDisabled},
    {0, "T1", "工具(&T)", kDisabled},
    {0, "H1", "帮助(&H)", kPlain},
    {1, "A1", "关于(&A)", kPlain, &TForm1::A1},
};

// The style measures a caption's text a pixel or two narrower than it draws it with CJK glyphs
// from a fallback font, and then elides it ("储存游…S)"). A little more room keeps it whole.
class WholeMenuCaptions : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_MenuItem) {
            result.rwidth() += kCaptionSlack;
        }
        return result;
    }

private:
    static constexpr int kCaptionSlack = 8; // pixels
};

QStyle* MenuStyle() {
    // Lives as long as the application: menus refer to their style until they are gone.
    static QPointer<QStyle> style;
    if (!style) {
        style = new WholeMenuCaptions;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

void TForm1::BuildMainMenu() {
    QMenuBar* bar = menuBar();
    std::vector<QMenu*> open; // the sub-menu at each depth
    const int count = static_cast<int>(std::size(kMenu));
    for (int i = 0; i < count; ++i) {
        const MenuItem& item = kMenu[i];
        const QString caption = QString::fromUtf8(item.caption);
        const bool opensMenu = (item.flags & kSubmenu) || (i + 1 < count && kMenu[i + 1].depth > item.depth);
        open.resize(item.depth);
        QMenu* parent = item.depth == 0 ? nullptr : open.back();
        QAction* action = nullptr;
        if (item.flags & kFlashPartList) {
            AddFlashPartItems(parent);
            continue;
        }
        if (opensMenu) {
            auto* menu = new QMenu(caption, this);
            menu->setObjectName(QLatin1String(item.name));
            menu->setFont(font()); // pop-ups are windows of their own and inherit no font
            menu->setSeparatorsCollapsible(false);
            menu->setStyle(MenuStyle());
            action = parent ? parent->addMenu(menu) : bar->addMenu(menu);
            open.push_back(menu);
        } else if (caption == QLatin1String("-")) {
            action = parent->addSeparator();
        } else {
            action = parent ? parent->addAction(caption) : bar->addAction(caption);
        }
        action->setObjectName(QLatin1String(item.name));
        action->setEnabled(!(item.flags & kDisabled));
        action->setCheckable(item.flags & kCheckable);
        action->setChecked(item.flags & kTicked);
        if (item.member) {
            this->*item.member = action;
        }
    }

    N4 = findChild<QMenu*>(QStringLiteral("N4"));
    N9 = findChild<QMenu*>(QStringLiteral("N9"));
}

void TForm1::AddFlashPartItems(QMenu* menu) {
    for (const FlashPart& part : kFlashParts) {
        QAction* action = menu->addAction(QString::fromUtf8(part.caption));
        action->setObjectName(QLatin1String(part.menuName));
        action->setCheckable(true);
        action->setChecked(FlashIdWord(part.maker, part.device) == kDefaultFlashId);
        connect(action, &QAction::triggered, this, [this, action] { TickFlashPart(action); });
        FlashPartItems.append(action);
    }
}

void TForm1::ConnectHandlers() {
    const std::pair<QAction*, void (TForm1::*)()> handlers[] = {
        {O2, &TForm1::O2Click},
        {x1, &TForm1::x1Click},
        {BIOS2, &TForm1::BIOS2Click},
        {N10, &TForm1::N10Click},
        {SRAM64K1, &TForm1::SRAM64K1Click},
        {FLASH512K1, &TForm1::FLASH512K1Click},
        {FLASH1M1, &TForm1::FLASH1M1Click},
        {EEPROM41, &TForm1::EEPROM41Click},
        {EEPROM641, &TForm1::EEPROM641Click},
        {A1, &TForm1::A1Click},
    };
    for (const auto& [action, handler] : handlers) {
        connect(action, &QAction::triggered, this, handler);
    }
    // BIOS1Click and BIOS3Click are the tick toggling that Qt does itself for a checkable item;
    // booting through the BIOS needs one, so that item follows the external-BIOS tick.
    connect(BIOS1, &QAction::toggled, this, &TForm1::ShowBiosChoice);
    O2->setShortcut(QKeySequence::Open);
    connect(N4, &QMenu::aboutToShow, this, [this] { BuildRecentMenu(IniPath()); });
    // "Flash 厂商" opens the vendor sub-menu, so Qt never triggers it; a click on it (or Enter)
    // chooses it here.
    N9->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched != N9) {
        return QMainWindow::eventFilter(watched, event);
    }
    bool chosen = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        chosen = N9->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint()) == N11;
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        chosen = (key == Qt::Key_Return || key == Qt::Key_Enter) && N9->activeAction() == N11;
    }
    if (!chosen) {
        return false;
    }
    N11Click();
    // The whole chain of open menus closes, as after any chosen item (bounded: menus nest 4 deep).
    for (int depth = 0; depth < 8 && QApplication::activePopupWidget(); ++depth) {
        QApplication::activePopupWidget()->close();
    }
    return true;
}

} // namespace front
