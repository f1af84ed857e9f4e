// The About box (dialog 103): icon, two lines of text and an OK button.
#pragma once

#include <QDialog>

class AboutDialog : public QDialog {
public:
    explicit AboutDialog(QWidget* owner);
};
