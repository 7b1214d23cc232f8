// The preview pane: the reload from the editor, the ten-second timer, the
// history menu with Back and Forward, the link under the mouse and the
// caption taken from the shown page's title.
#include "shell/MainWindow.h"

#include "platform/Guard.h"
#include "platform/Menus.h"
#include "platform/PageModel.h"
#include "shell/WebViewForm.h"

#include <QScopeGuard>

using namespace lunet;

void TForm1::connectPreviewHandlers()
{
    Timer1 = new QTimer(this);
    Timer1->setInterval(10000);
    connect(Timer1, &QTimer::timeout, this, guarded([this] { Timer1Timer(); }));
    Timer1->start();

    bindMenuItem(Refresh1, [this] { Refresh1Click(); });
    connect(RefreshButton, &QAbstractButton::clicked, this, guarded([this] { Refresh1Click(); }));
    connect(BackButton, &QAbstractButton::clicked, this,
            guarded([this] { FwdBackClick(BackButton); }));
    connect(FWDButton, &QAbstractButton::clicked, this, guarded([this] { FwdBackClick(FWDButton); }));
    bindMenuItem(View1, [this] { View1Click(); });
    connect(SpeedButton6, &QAbstractButton::clicked, this, guarded([this] { View1Click(); }));
    HTMLSplit->OnHistoryChange = [this] { HTMLSplitHistoryChange(); };
    HTMLSplit->OnHotSpotCovered = [this](const QString &src) { HTMLSplitHotSpotCovered(src); };
}

void TForm1::UpdateWebView()
{
    ++UpdateWebViewRequests;
    if (ViewerBusy)
        return;
    ViewerBusy = true;
    // Released on every way out, also when the page cannot be parsed.
    const auto release = qScopeGuard([] { ViewerBusy = false; });
    const int position = HTMLSplit->ViewPosition();
    // The editor's logical lines, never its word-wrapped rows.
    HTMLSplit->DisplayLines(WebPage->logicalLines());
    HTMLSplit->setViewPosition(position);
}

void TForm1::Timer1Timer()
{
    // While an error box is open (say, from the last reload of a broken page),
    // a tick would only stack another box on top of it.
    if (openGuardBoxes() > 0)
        return;
    // While the external pane has taken the preview's place, the preview has
    // no room to lay a page out in: a reload would only make it overlong.
    if (SplitScreen->Bar2Position() - SplitScreen->Bar1Position() <= 1)
        return;
    if (AutoUpdateHTMLViewer1->isChecked() && !HTMLSplit->Processing())
        UpdateWebView();
}

void TForm1::Refresh1Click() { UpdateWebView(); }

void TForm1::FwdBackClick(QObject *sender)
{
    int step = -1;
    if (sender == BackButton) {
        // Back from the oldest entry returns to the edited page.
        if (HTMLSplit->HistoryFiles().Count() == HTMLSplit->HistoryPos() + 1)
            UpdateWebView();
        step = 1;
    }
    HTMLSplit->setHistoryPos(HTMLSplit->HistoryPos() + step);
}

void TForm1::HistoryClick(QAction *item) { HTMLSplit->setHistoryPos(item->data().toInt()); }

void TForm1::HTMLSplitHistoryChange()
{
    const auto &files = HTMLSplit->HistoryFiles();
    const int position = HTMLSplit->HistoryPos();
    FWDButton->setEnabled(position > 0);
    BackButton->setEnabled(position < files.Count());
    HistoryMenuItem->menuAction()->setVisible(files.Count() > 0);
    for (int i = 0; i < int(HistoryItems.size()); ++i) {
        QAction *item = HistoryItems[i];
        if (i < files.Count()) {
            item->setText(files.Strings(i));
            item->setVisible(true);
            item->setChecked(i == position);
        } else {
            item->setVisible(false);
        }
    }
    setWindowTitle(HTMLSplit->DocTitle());
}

void TForm1::HTMLSplitHotSpotCovered(const QString &src) { Header1->setSection(2, src); }

void TForm1::View1Click() { ShowModalOnce<TWebViewForm>(this); }
