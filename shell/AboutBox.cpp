/*
 * Builds a dialog from its generated form, sizes the window to its controls in FormCreate, and
 * closes it from the OK button, which takes the focus on show.
 */
#include "shell/AboutBox.h"

#include "components/Scaler.h"

using namespace lunet;

TAboutBox::TAboutBox(QWidget *owner) : TForm(owner, Qt::Dialog)
{
    setObjectName(QStringLiteral("AboutBox"));
    setupCentralForm(this);
    setPixelFont(QStringLiteral("Arial"), 11);
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    setReleaseOnClose(true);

    Panel1->setBevelInner(bvRaised);
    Panel1->setBevelOuter(bvLowered);
    ProgramIcon->setPixmap(QPixmap(QStringLiteral(":/shell/splash.png")));
    for (QLabel *label : {ProductName, Version, Copyright}) {
        // A copy of the label's own font, so only the weight changes.
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    QFont buttonFont(QStringLiteral("MS Sans Serif"));
    buttonFont.setPixelSize(11);
    buttonFont.setBold(true);
    OKButton->setFont(buttonFont);
    OKButton->setKind(bkOK);
    OKButton->OnClick = [this] { OKButtonClick(); };
    TScaler::designed(this);
}

void TAboutBox::FormCreate()
{
    // Fit the window around its scaled controls.
    setClientWidth(Panel1->x() + Panel1->width() + 4);
    // A button at y 200 and 25 high gives a client height of 229.
    setClientHeight(OKButton->y() + OKButton->height() + 4);
    // Comes last, as it freezes the size set above.
    setFixedSize(size());
}

void TAboutBox::FormShow() { OKButton->setFocus(); }

void TAboutBox::OKButtonClick() { Close(); }
