// The print dialog: Qt's, on the program's printer, behind the user seam
// (prompt kind "print"). A scripted answer is the name of a PDF file to print
// to, as a QString, that the dialog accepted (its own question on replacing
// an existing file included); an invalid QVariant means Cancel.
#pragma once

#include <QObject>

class QWidget;

namespace lunet {

// How a print comes to its printer.
enum class TPrinterChoice {
    // The dialog chooses it.
    Dialog,
    // The current printer, without the dialog while there is one.
    Current,
};

// Owned by its owner, like any component of a window.
class TPrintDialog : public QObject {
    Q_OBJECT
public:
    explicit TPrintDialog(QWidget *owner = nullptr);

    // Readies the printer for one print; true when it is to print, false
    // when the user cancelled. Dialog runs the dialog, and the program's
    // printer is then the one chosen. Current keeps the printer that prints
    // now (Printer()) when it has somewhere to print; with nowhere (no printer
    // on the system and no file chosen yet) the dialog runs, and on such a
    // system it offers printing to a PDF file. A file chosen earlier that
    // exists is replaced only after the question that the dialog asks
    // before it accepts such a file; No prints nothing.
    bool Execute(TPrinterChoice choice = TPrinterChoice::Dialog);

private:
    bool runDialog();

    QWidget *owner_;
};

} // namespace lunet
