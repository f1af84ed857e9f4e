// The Open dialog.
#include "file_open_dialog.h"

#include "i18n/language.h"

#include <QFileDialog>
#include <QFileInfo>

namespace front {

// Starts in InitialDir until a file has been chosen, then in that file's folder. The filter is
// passed through language::Tr, and DefaultExt "*.gba" becomes the suffix "gba". On cancel FileName
// keeps its earlier value.
bool FileOpenDialog::Execute(QWidget* owner) {
    const QString startFolder = FileName.isEmpty() ? InitialDir : QFileInfo(FileName).absolutePath();
    QFileDialog dialog(owner, QString(), startFolder, language::Tr(Filter));
    dialog.setObjectName(QLatin1String(Name));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QString(DefaultExt).remove(QStringLiteral("*.")));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    // ExistingFile mode allows a single file, so the first selected entry is the choice.
    FileName = dialog.selectedFiles().constFirst();
    return true;
}

} // namespace front
