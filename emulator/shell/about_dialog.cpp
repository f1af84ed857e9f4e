// The About box. OK and Escape both end it; it is modal, so it pauses the emulation.
#include "shell/about_dialog.h"

#include "host_common/window_texts.h"
#include "i18n/language.h"
#include "shell/app_icon.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

AboutDialog::AboutDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QString::fromUtf8(kAboutCaption));
    setObjectName("aboutDialog");
    setModal(true);

    auto* icon = new QLabel(this);
    // AppIcon holds 16, 32 and 48 pixel images, so this takes the 32 pixel one without scaling.
    icon->setPixmap(AppIcon().pixmap(32, 32));
    auto* version = new QLabel(QString::fromUtf8(kAboutVersion), this);
    version->setObjectName("aboutVersion");
    auto* secondLine = new QLabel(QString::fromUtf8(kAboutSecondLine), this);
    secondLine->setObjectName("aboutSecondLine");
    auto* ok = new QPushButton(QString::fromUtf8(kAboutOk), this);
    ok->setObjectName("aboutOk");
    // As the default button, OK is pressed by Enter, and accept ends the exec that runs the box.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(20, 14, 14, 14);
    layout->setHorizontalSpacing(18);
    // The icon spans rows 0 and 1 of column 0, so it sits beside both text lines.
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(version, 0, 1);
    layout->addWidget(secondLine, 1, 1);
    layout->addWidget(ok, 0, 2, Qt::AlignTop);
    // Column 1 takes all extra width and the empty row 2 takes all extra height, so the text and
    // OK stay at the top when the box grows past its minimum.
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(2, 1);
    setMinimumSize(460, 150);
    setSizeGripEnabled(false);
    language::Retranslate(this);
}
