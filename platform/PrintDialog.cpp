#include "platform/PrintDialog.h"

#include "platform/Dialogs.h"
#include "platform/Printer.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

namespace lunet {
namespace {

// Qt's dialog asks this itself before it accepts a file that exists. The
// name is the one the printer writes, so it is tested as it stands.
bool mayReplace(const QString &file)
{
    const QFileInfo info(file);
    if (file.isEmpty() || !info.exists() || info.isDir())
        return true;
    return MessageDlg(file + QStringLiteral(" already exists.\nDo you want to overwrite it?"),
                      MsgDlgType::Confirmation, mbYesNo) == mrYes;
}

} // namespace

TPrintDialog::TPrintDialog(QWidget *owner) : QObject(owner), owner_(owner) {}

bool TPrintDialog::Execute(TPrinterChoice choice)
{
    const TPrinter &current = Printer();
    if (choice == TPrinterChoice::Current && current.HasTarget())
        return mayReplace(current.OutputFile());
    return runDialog();
}

bool TPrintDialog::runDialog()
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
