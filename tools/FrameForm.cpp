#include "tools/FrameForm.h"

#include "components/Scaler.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/EditorHost.h"
#include "platform/Guard.h"
#include "platform/Memo.h"
#include "platform/Menus.h"
#include "tools/FrameAttrForm.h"

#include <QEvent>
#include <QSignalBlocker>

using namespace lunet;

TFrameForm *FrameForm = nullptr;

namespace lunet {

QString TFrameSaveDialog::accept(const QString &path) const
{
    const QString chosen = TSaveDialog::accept(path);
    if (chosen.isEmpty() || !isOwnFrameCompanion(chosen))
        return chosen;
    MessageDlg(chosen + QStringLiteral(" would be overwritten by its own .par companion. Choose another name."),
               MsgDlgType::Warning, mbOK);
    return {};
}

} // namespace lunet

namespace {

// What every cell shows: the link that opens its attributes.
const QStringList kCellPage = {
    QStringLiteral("<center><a href=\"set\">Click to set up Frame</a>"),
    QStringLiteral("<center><h6>Click & drag seperator bars to create the size frame you need."),
    QStringLiteral("  Move them to the far Right or Bottom to remove the frame.</h6></center>"),
    QString(),
};

// Sets both bars of a splitter, in the order that lets the pair through
// whatever bars stand there now.
void setBarPair(TThreeWaySplitter *splitter, int bar1, int bar2)
{
    if (bar2 > splitter->Bar1Position()) {
        splitter->setBar2Position(bar2);
        splitter->setBar1Position(bar1);
    } else {
        splitter->setBar1Position(bar1);
        splitter->setBar2Position(bar2);
    }
}

} // namespace

TFrameForm::TFrameForm(TEditorHost *editor)
    : TForm(editor->HostWindow(), Qt::Dialog), editor_(editor)
{
    setObjectName(QStringLiteral("FrameForm"));
    setupUi(this);
    setPixelFont(QStringLiteral("Arial"), 12);
    setPosition(poScreenCenter);
    setClientWidth(560);
    setClientHeight(398);

    splitters_ = {MainRows, Row1, Row2, Row3};
    scrolls_ = {{{Row1Height, Row2Height}, {Row1Bar1, Row1Bar2}, {Row2Bar1, Row2Bar2}, {Row3Bar1, Row3Bar2}}};
    labels_ = {{{r1, r2}, {r1c1, r1c2}, {r2c1, r2c2}, {r3c1, r3c2}}};
    cells_ = {Cell1, Cell2, Cell3, Cell4, Cell5, Cell6, Cell7, Cell8, Cell9};

    setUpSplitters();

    Orientation->setCaption(QStringLiteral("Orientation"));
    Orientation->setItems({QStringLiteral("By Rows"), QStringLiteral("By Columns")});
    Orientation->setItemIndex(0);
    Orientation->OnClick = [this] { OrientationClick(); };

    setUpCells();

    OpenDialog1 = new TOpenDialog(this);
    SaveDialog1 = new TFrameSaveDialog(this);
    for (TFileDialog *dialog : std::initializer_list<TFileDialog *>{OpenDialog1, SaveDialog1})
        dialog->Filter = QStringLiteral("Frame Setting Files|*.SET");
    bindMenuItem(Open1, [this] { Open1Click(); });
    bindMenuItem(Save1, [this] { Save1Click(); });
    bindMenuItem(FramesOk, [this] { FramesOkClick(); });
    bindMenuItem(ReturnandAbandon1, [this] { ReturnandAbandon1Click(); });

    centralWidget()->installEventFilter(this);
    scaler_ = TScaler::designed(this);
}

// The splitters as designed, their scroll bars at the start's positions
// (33 and 67 against the bars' 33 and 66), and their handlers.
void TFrameForm::setUpSplitters()
{
    using Change = void (TFrameForm::*)();
    using Move = void (TFrameForm::*)(int);
    const Change changes[4][2] = {{&TFrameForm::Row1HeightChange, &TFrameForm::Row2HeightChange},
                                  {&TFrameForm::Row1Bar1Change, &TFrameForm::Row1Bar2Change},
                                  {&TFrameForm::Row2Bar1Change, &TFrameForm::Row2Bar2Change},
                                  {&TFrameForm::Row3Bar1Change, &TFrameForm::Row3Bar2Change}};
    const Move moves[4][2] = {{&TFrameForm::MainRowsSplit1Move, &TFrameForm::MainRowsSplit2Move},
                              {&TFrameForm::Row1Split1Move, &TFrameForm::Row1Split2Move},
                              {&TFrameForm::Row2Split1Move, &TFrameForm::Row2Split2Move},
                              {&TFrameForm::Row3Split1Move, &TFrameForm::Row3Split2Move}};
    for (int s = 0; s < 4; ++s) {
        TThreeWaySplitter *splitter = splitters_[s];
        const bool outer = s == 0;
        splitter->setSplitDirection(outer ? sdHorizontal : sdVertical);
        splitter->setBar1Color(outer ? clRed : clBlue);
        splitter->setBar2Color(outer ? clRed : clBlue);
        splitter->setBarWidth(3);
        splitter->setDragCursor(outer ? crVSplit : crHSplit);
        if (outer)
            splitter->setColor(clYellow);
        else
            splitter->setBevelOuter(bvNone);
        scrolls_[s][0]->setRange(10, 66);
        scrolls_[s][0]->setPosition(33);
        scrolls_[s][1]->setRange(34, 100);
        scrolls_[s][1]->setPosition(67);
        for (int bar = 0; bar < 2; ++bar)
            scrolls_[s][bar]->OnChange = [this, change = changes[s][bar]] { (this->*change)(); };
        splitter->OnSplit1Move = [this, move = moves[s][0]](TThreeWaySplitter *, int p) { (this->*move)(p); };
        splitter->OnSplit2Move = [this, move = moves[s][1]](TThreeWaySplitter *, int p) { (this->*move)(p); };
    }
}

// Every cell shows the link that opens its attributes.
void TFrameForm::setUpCells()
{
    Memo1->setLogicalLines(kCellPage);
    for (int k = 1; k <= 9; ++k) {
        THTMLViewer *viewer = cell(k);
        viewer->setViewImages(false);
        viewer->setHistoryMaxCount(0);
        viewer->setDefFontName(QStringLiteral("Times New Roman"));
        viewer->setDefPreFontName(QStringLiteral("Courier New"));
        viewer->setBorderStyle(bsSingle);
        viewer->setCursor(Qt::IBeamCursor);
        viewer->OnHotSpotClick = [this, viewer](const QString &SRC, bool &Handled) {
            Cell1HotSpotClick(viewer, SRC, Handled);
        };
    }
}

TFrameForm::~TFrameForm()
{
    if (FrameForm == this)
        FrameForm = nullptr;
}

void TFrameForm::FormCreate()
{
    for (int s = 0; s < 4; ++s) {
        labels_[s][0]->setText(QString::number(splitters_[s]->Bar1Position()));
        labels_[s][1]->setText(QString::number(splitters_[s]->Bar2Position()));
    }
    for (THTMLViewer *viewer : cells_)
        viewer->DisplayLines(Memo1->logicalLines());
    for (TFrameCell &frame : FrameCells)
        frame.AllowResize = true;
    FormResize();
}

bool TFrameForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        guard([this] { FormResize(); });
    return TForm::eventFilter(watched, event);
}

void TFrameForm::barChange(int s, int bar)
{
    TThreeWaySplitter *splitter = splitters_[s];
    TScrollBar *scroll = scrolls_[s][bar];
    // The splitter may refuse the value; the label shows what it took.
    if (bar == 0) {
        splitter->setBar1Position(scroll->Position());
        scroll->setMax(splitter->Bar2Position());
    } else {
        splitter->setBar2Position(scroll->Position());
        scroll->setMin(splitter->Bar1Position());
    }
    followBar(s, bar);
}

void TFrameForm::followBar(int s, int bar)
{
    TThreeWaySplitter *splitter = splitters_[s];
    const int position = bar == 0 ? splitter->Bar1Position() : splitter->Bar2Position();
    labels_[s][bar]->setText(QString::number(position));
    // A pane is hidden only when its bar stands at the far end.
    const QList<QWidget *> panes = splitter->Panes();
    if (panes.size() > bar + 1)
        panes[bar + 1]->setVisible(position != (bar == 0 ? 99 : 100));
}

// A bar dragged past its scroll bar's range is set back by the scroll bar's
// change; one that stands at the limit already keeps the dragged position.
void TFrameForm::splitMove(int s, int bar, int position) { scrolls_[s][bar]->setPosition(position); }

// The labels show what the scroll bars show, as after their handlers: a bar 1
// below the scroll bar's minimum stays where it is, as a drag leaves it.
void TFrameForm::followSplitter(int s)
{
    TThreeWaySplitter *splitter = splitters_[s];
    TScrollBar *first = scrolls_[s][0];
    TScrollBar *second = scrolls_[s][1];
    const QSignalBlocker quiet1(first);
    const QSignalBlocker quiet2(second);
    first->setMax(splitter->Bar2Position());
    first->setPosition(splitter->Bar1Position());
    second->setMin(splitter->Bar1Position());
    second->setPosition(splitter->Bar2Position());
    followBar(s, 0);
    followBar(s, 1);
    labels_[s][0]->setText(QString::number(first->Position()));
}

void TFrameForm::OrientationClick()
{
    const bool byRows = Orientation->ItemIndex() == 0;
    MainRows->setSplitDirection(byRows ? sdHorizontal : sdVertical);
    for (int s = 1; s < 4; ++s)
        splitters_[s]->setSplitDirection(byRows ? sdVertical : sdHorizontal);
}

void TFrameForm::FormResize()
{
    // The 50 pixels of the design grow with the window's scale, as the
    // controls above the rows do. A window too small for the rows leaves
    // them no height rather than a negative one.
    const int margin = scaler_ ? scaler_->Scaled(50) : 50;
    const int height = std::max(0, ClientHeight() - Row3Bar2->y() + Row3Bar2->height() - margin);
    MainRows->setGeometry(0, ClientHeight() - height, ClientWidth(), height);
}

void TFrameForm::Cell1HotSpotClick(THTMLViewer *Sender, const QString &, bool &Handled)
{
    CurrentFrameCell = qint16(std::find(cells_.begin(), cells_.end(), Sender) - cells_.begin() + 1);
    if (FrameAttrForm)
        FrameAttrForm->ShowModal();
    // "set" is no page, so the cell opens nothing.
    Handled = false;
}

TFrameLayout TFrameForm::Layout() const
{
    TFrameLayout layout;
    layout.orientation = Orientation->ItemIndex();
    for (int s = 0; s < 4; ++s)
        layout.bars[s] = {splitters_[s]->Bar1Position(), splitters_[s]->Bar2Position()};
    return layout;
}

void TFrameForm::SaveFrameSettings(const QString &name) { saveFrameSettings(name, Layout(), FrameCells); }

void TFrameForm::LoadFrameSettings(const QString &name)
{
    const TFrameSettings settings = loadFrameSettings(name);
    Orientation->setItemIndex(settings.layout.orientation);
    for (int s = 0; s < 4; ++s) {
        setBarPair(splitters_[s], settings.layout.bars[s][0], settings.layout.bars[s][1]);
        followSplitter(s);
    }
    FrameCells = settings.cells;
}

void TFrameForm::Open1Click()
{
    if (OpenDialog1->Execute())
        LoadFrameSettings(OpenDialog1->FileName);
}

void TFrameForm::Save1Click()
{
    if (SaveDialog1->Execute())
        SaveFrameSettings(SaveDialog1->FileName);
}

void TFrameForm::FramesOkClick()
{
    Memo1->setLogicalLines(framesetPage(Layout(), PageTitle->Text(), NoFrame->isChecked(), FrameCells));
    // The frameset is a new page: a later Save must not write it over the
    // file of the page it replaced.
    editor_->UnnamePage();
    editor_->WebPage->setLogicalLines(Memo1->logicalLines());
    editor_->WebPageChange();
    Close();
    editor_->UpdateWebView();
}

void TFrameForm::ReturnandAbandon1Click() { Close(); }
