// The print dialog: Qt's, on the program's printer, behind the user seam
// (prompt kind "print"). A scripted answer is the name of a PDF file to print
// to, as a QString; an invalid QVariant means Cancel.
#pragma once

#include <QObject>

class QWidget;

namespace lunet {

// Owned by its owner, like any component of a window.
class TPrintDialog : public QObject {
    Q_OBJECT
public:
    explicit TPrintDialog(QWidget *owner = nullptr);

    // Runs the dialog; true when the user chose to print, and then the
    // program's printer is the one chosen.
    bool Execute();

private:
    QWidget *owner_;
};

} // namespace lunet
