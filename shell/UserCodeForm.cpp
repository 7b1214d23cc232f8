/*
 * Edits the user codes in a memo that is filled from the file each time the form is shown. OK
 * collects the memo's rows once and passes that same list to the main window's box and to the
 * file, so both get identical codes.
 */
#include "shell/UserCodeForm.h"

#include "components/Scaler.h"
#include "platform/AlignManager.h"
#include "shell/MainWindow.h"
#include "shell/UserCodes.h"

using namespace lunet;

TUserCodeForm::TUserCodeForm(QWidget *owner) : TForm(owner, Qt::Dialog)
{
    setObjectName(QStringLiteral("UserCodeForm"));
    setupCentralForm(this);
    setPixelFont(QStringLiteral("DejaVu Sans"), 14);
    setReleaseOnClose(true);

    // One code per line: the rows shown are the lines of the file.
    UserCodeMemo->setWordWrap(false);
    UserCodeMemo->setWantTabs(false);
    BitBtn1->setKind(bkOK);
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    BitBtn2->setKind(bkCancel);
    auto *align = new TAlignManager(centralWidget());
    align->add(UserCodeMemo, TAlign::Top);
    TScaler::designed(this);
}

void TUserCodeForm::FormShow() { UserCodeMemo->setLogicalLines(readUserCodes()); }

QStringList TUserCodeForm::memoLines() const
{
    QStringList lines;
    for (int i = 0; i < UserCodeMemo->Lines.Count(); ++i)
        lines << UserCodeMemo->Lines.Strings(i);
    return lines;
}

void TUserCodeForm::BitBtn1Click()
{
    const QStringList codes = memoLines();
    // The box is filled before the file is written, so if the write raises, the box already has
    // the new codes.
    Form1->UserCodes->setItems(codes);
    writeUserCodes(codes);
}
