// The print dialog: Qt's, on the program's printer, behind the user seam
// (prompt kind "print"). A scripted answer is the name of a PDF file to print
// to, as a QString; an invalid QVariant means Cancel.
#pragma once

class QWidget;

namespace lunet {

class TPrintDialog {
public:
    explicit TPrintDialog(QWidget *owner = nullptr) : owner_(owner) {}

    // Runs the dialog; true when the user chose to print, and then the
    // program's printer is the one chosen.
    bool Execute();

private:
    QWidget *owner_;
};

} // namespace lunet
