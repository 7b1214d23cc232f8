#include "shell/WebViewForm.h"

#include "platform/AlignManager.h"
#include "platform/Guard.h"
#include "shell/MainWindow.h"

using namespace lunet;

TWebViewForm::TWebViewForm(QWidget *owner) : TForm(owner, Qt::Dialog)
{
    setObjectName(QStringLiteral("WebViewForm"));
    setupCentralForm(this);
    setPixelFont(QStringLiteral("DejaVu Sans"), 13);
    setReleaseOnClose(true);

    HTMLViewer1->setViewImages(false);
    HTMLViewer1->setHistoryMaxCount(0);
    HTMLViewer1->setDefFontName(QStringLiteral("Times New Roman"));
    HTMLViewer1->setDefPreFontName(QStringLiteral("Courier New"));
    HTMLViewer1->setBorderStyle(bsSingle);
    HTMLViewer1->setCursor(Qt::IBeamCursor);
    HTMLViewer1->OnHotSpotCovered = [this](const QString &src) { HTMLViewer1HotSpotCovered(src); };

    Panel1->setBevelInner(bvLowered);
    // One picture, drawn greyed by Qt while the button is disabled.
    SpeedButton1->setIcon(QIcon(QStringLiteral(":/shell/glyphs/images.png")));
    SpeedButton1->setIconSize(QSize(20, 16));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(SpeedButton1, &QAbstractButton::clicked, this, guarded([this] { SpeedButton1Click(); }));

    auto *align = new TAlignManager(centralWidget());
    align->add(Panel1, TAlign::Bottom);
    align->add(HTMLViewer1, TAlign::Client);
}

bool TWebViewForm::showsEditorText(const QStringList &lines) const
{
    // After a link the viewer shows a file, not the editor's text.
    return shown_ && lines == shownLines_ && HTMLViewer1->CurrentFile().isEmpty();
}

void TWebViewForm::FormActivate()
{
    // Closing a box over the window activates it again: a load still running,
    // an error box still open, or a reload that would show the same text
    // again must not start another load (and another box).
    if (HTMLViewer1->Processing() || openGuardBoxes() > 0)
        return;
    const QStringList lines = Form1->WebPage->logicalLines();
    if (showsEditorText(lines))
        return;
    // Recorded first, so a load that fails or shows a box counts as done.
    shownLines_ = lines;
    shown_ = true;
    HTMLViewer1->DisplayLines(lines);
}

void TWebViewForm::SpeedButton1Click() { HTMLViewer1->setViewImages(!HTMLViewer1->ViewImages()); }

void TWebViewForm::HTMLViewer1HotSpotCovered(const QString &src) { Panel1->setCaption(src); }
