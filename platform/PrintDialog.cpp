#include "platform/PrintDialog.h"

#include "platform/Dialogs.h"
#include "platform/Printer.h"

#include <QPrintDialog>
#include <QWidget>
#include <QPrinter>

namespace lunet {

TPrintDialog::TPrintDialog(QWidget *owner) : QObject(owner), owner_(owner) {}

bool TPrintDialog::Execute()
{
    QPrinter &printer = ProgramPrinter().qprinter();
    const Prompt prompt{QStringLiteral("print"), QStringLiteral("Print")};
    const QVariant answer = UserSeam::askAndComeBack(prompt, [&] {
        QPrintDialog dialog(&printer, owner_);
        return dialog.exec() == QDialog::Accepted ? QVariant(true) : QVariant();
    });
    if (!answer.isValid())
        return false;
    if (answer.typeId() == QMetaType::QString) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(answer.toString());
    }
    return true;
}

} // namespace lunet
