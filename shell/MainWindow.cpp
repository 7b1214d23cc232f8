/*
 * Builds the main window and runs its life from start-up to closing. The constructor lays out the
 * bars, splitter and header, then connects menu items and buttons to handler methods. FormCreate
 * then makes the history items, loads the user codes and the settings, and asks for one reload of
 * the preview. Bar and hint commands change a control and copy its new state into Ini, which
 * SaveIni writes when the window closes. PageModified decides whether closing has to ask first,
 * and VisibleBarsHeight must follow each bar that is shown or hidden.
 */
#include "shell/MainWindow.h"

#include "components/Scaler.h"
#include "platform/AlignManager.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Guard.h"
#include "platform/Help.h"
#include "platform/Menus.h"
#include "platform/PageModel.h"
#include "shell/AboutBox.h"
#include "shell/UserCodeForm.h"
#include "tools/CellAttributes.h"
#include "tools/EffectsForm.h"
#include "tools/EvaluateForm.h"
#include "tools/FrameForm.h"
#include "tools/ListRollUps.h"
#include "tools/TextRollUps.h"
#include "tools/WiseGuy.h"

#include <QMenu>
#include <QScopedValueRollback>

using namespace lunet;

// The constructor does not set this pointer, so whoever creates the window has to store it here
// before other windows use it. Code that runs from the constructor must work through this instead.
TForm1 *Form1 = nullptr;

// The shell's pictures live in a static library; register them explicitly.
static void initShellResources() { Q_INIT_RESOURCE(shell); }

TForm1::TForm1(QWidget *owner) : TForm(owner)
{
    // Has to come before setGlyphs: paths under :/shell find nothing until the resources are
    // registered.
    initShellResources();
    setObjectName(QStringLiteral("Form1"));
    setupUi(this);
    // Copies control pointers into the editor host, so it can only run once setupUi has created
    // the controls.
    shareWithTools();
    QFont system(QStringLiteral("DejaVu Sans"));
    system.setPixelSize(13);
    setFont(system);
    QFont barFont(QStringLiteral("Arial"));
    barFont.setPixelSize(11);
    QFont headerFont(QStringLiteral("Arial"));
    headerFont.setPixelSize(13);
    for (TPanel *bar : {ButtonPanel1, ButtonPanel2, ButtonPanel3}) {
        bar->setFont(barFont);
        bar->setFixedHeight(25);
        bar->setBevelOuter(bvNone);
        bar->setColor(clGray);
    }
    SplitScreen->setSplitDirection(sdHorizontal);
    SplitScreen->setBar2Position(100);
    SplitScreen->setBar1Position(50);
    SplitScreen->setBar1Color(clYellow);
    SplitScreen->setBar2Color(clRed);
    SplitScreen->setBevelInner(bvLowered);
    SplitScreen->setBorderStyle(bsSingle);
    SplitScreen->setBorderWidth(2);
    SplitScreen->setDragCursor(crVSplit);
    HTMLSplit->setCursor(Qt::ArrowCursor);
    OutsideWebPage->setCursor(Qt::ArrowCursor);
    Header1->setFont(headerFont);
    Header1->setFixedHeight(20);
    Header1->setSections({QStringLiteral("Col:"), QStringLiteral("Row:"), QStringLiteral("Link?")},
                         {33, 40, 43});

    align_ = new TAlignManager(centralwidget);
    align_->add(ButtonPanel1, TAlign::Top);
    align_->add(ButtonPanel3, TAlign::Top);
    align_->add(ButtonPanel2, TAlign::Top);
    align_->add(Header1, TAlign::Bottom);
    align_->add(SplitScreen, TAlign::Client);

    setPosition(poDefault);
    TScaler::designed(this);

    setGlyphs();
    resolveShortcutClashes(MainMenu1);
    // All handlers are connected before FormCreate needs them. connectFileHandlers also makes
    // SaveWeb, which LoadFile writes to when the settings load a page, and FormCreate ends with a
    // click on RefreshButton.
    connectHandlers();
    connectFileHandlers();
    connectInsertionHandlers();
    connectSettingsHandlers();
    connectPreviewHandlers();
    connectFindPrintHandlers();
    connectExternalSourceHandlers();
}

void TForm1::setGlyphs()
{
    // Each name is the picture's file name without folder and extension: "open" becomes
    // :/shell/glyphs/open.png. A name with no matching picture raises no error; since the buttons
    // show icons only, such a button would just be blank.
    const std::pair<QToolButton *, const char *> glyphs[] = {
        {SpeedButton1, "open"}, {SpeedButton2, "close"}, {SpeedButton3, "save"},
        {SpeedButton17, "print"}, {SpeedButton6, "view"}, {SpeedButton5, "evaluate"},
        {SpeedButton16, "switch"}, {SpeedButton31, "split"}, {SpeedButton4, "insert"},
        {SpeedButton9, "link"}, {SpeedButton11, "images"}, {RefreshButton, "refresh"},
        {SpeedButton13, "readlinks"}, {SpeedButton15, "closelinks"}, {SpeedButton8, "italics"},
        {SpeedButton7, "bold"}, {SpeedButton14, "underline"}, {SpeedButton12, "center"},
        {SpeedButton38, "bullet"}, {SpeedButton37, "cell"}, {SpeedButton32, "color"},
        {SpeedButton36, "font"}, {SpeedButton39, "fontsize"}, {BackButton, "back"},
        {FWDButton, "forward"}, {SpeedButton33, "browser"}};
    for (const auto &[button, name] : glyphs) {
        button->setIcon(QIcon(QStringLiteral(":/shell/glyphs/%1.png").arg(QLatin1String(name))));
        button->setIconSize(QSize(20, 20));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
}

int TForm1::barTop(QWidget *bar) const { return align_->Top(bar); }

void TForm1::onItem(QAction *item, void (TForm1::*handler)())
{
    bindMenuItem(item, [this, handler] { (this->*handler)(); });
}

void TForm1::onClick(QAbstractButton *button, void (TForm1::*handler)())
{
    // The checked state that clicked passes is dropped, so a button can share a handler with a
    // menu item, as SpeedButton4 does with Heading1. Having this window as the context ends the
    // connection when the window is destroyed.
    connect(button, &QAbstractButton::clicked, this, guarded([this, handler](bool) { (this->*handler)(); }));
}

void TForm1::connectHandlers()
{
    onItem(MasterButtonBar1, &TForm1::MasterButtonBar1Click);
    onItem(AttrButtonBar1, &TForm1::AttrButtonBar1Click);
    onItem(CharButtonBar1, &TForm1::CharButtonBar1Click);
    onItem(ShowHints1, &TForm1::ShowHints1Click);
    onItem(Contents1, &TForm1::Contents1Click);
    onItem(About1, &TForm1::About1Click);
    onItem(Exit1, &TForm1::Exit1Click);

    onItem(Heading1, &TForm1::Heading1Click);
    onClick(SpeedButton4, &TForm1::Heading1Click);
    onItem(Insert, &TForm1::InsertClick);
    onItem(ListType1, &TForm1::ListType1Click);
    onItem(Image1, &TForm1::Image1Click);
    onItem(SomeText1, &TForm1::SomeText1Click);
    onItem(URLReference1, &TForm1::URLReference1Click);
    onClick(SpeedButton9, &TForm1::URLReference1Click);
    onItem(Evaluate1, &TForm1::Evaluate1Click);
    onClick(SpeedButton5, &TForm1::Evaluate1Click);
    onItem(WiseGuy1, &TForm1::WiseGuy1Click);
    onItem(FormWiseGuy1, &TForm1::FormWiseGuy1Click);
    onItem(FrameWiseGuy1, &TForm1::FrameWiseGuy1Click);
    onItem(TextRollUp1, &TForm1::TextRollUp1Click);
    onItem(HeadingRollUp, &TForm1::HeadingRollUpClick);
    onItem(TablesRollUp, &TForm1::TablesRollUpClick);
    onItem(ListsRollUp, &TForm1::ListsRollUpClick);
    onItem(HorizontalRuleRollUp, &TForm1::HorizontalRuleRollUpClick);
    onItem(TableCellAttributes1, &TForm1::TableCellAttributes1Click);
    onClick(SpeedButton37, &TForm1::TableCellAttributes1Click);
    onItem(AddUserCodes1, &TForm1::AddUserCodes1Click);
}

void TForm1::createHistoryItems()
{
    // Makes as many items as the history limit FormCreate sets, 10. They start hidden, and the
    // index stored in each, 0 to 9, is also its place in HistoryItems. The null argument to
    // insertAction appends, which keeps the menu in the same order.
    for (int i = 0; i < 10; ++i) {
        auto *item = new QAction(HistoryMenuItem);
        item->setVisible(false);
        item->setData(i); // the item's Tag
        item->setCheckable(true);
        bindMenuItem(item, [this, item] { HistoryClick(item); });
        HistoryMenuItem->insertAction(nullptr, item);
        HistoryItems[i] = item;
    }
}

void TForm1::FormCreate()
{
    Application::setScreenCursor(crHourGlass);
    HTMLSplit->setHistoryMaxCount(10);
    createHistoryItems();
    PageFolder = Application::programFolder();
    ViewerBusy = false;
    PageModified = false;
    // Counts all three bars as visible, 75 pixels at the designed height of 25 each. toggleBar
    // only adds to or subtracts from this sum, so it must be set before the first toggle.
    VisibleBarsHeight = ButtonPanel1->height() + ButtonPanel2->height() + ButtonPanel3->height();
    // An unreadable list is reported; the start-up goes on without it.
    guard([this] { loadUserCodes(); });
    // Set while PageFolder is still the program folder. ReadIni can load a page, and LoadFile then
    // moves PageFolder to the folder of that page. The plain joining of the two texts needs the
    // folder to end in a separator.
    Application::setHelpFile(PageFolder + QStringLiteral("lunet.hlp"));
    {
        // A page the settings load is shown by the one reload below: laid
        // out once, its faults are reported once.
        const QScopedValueRollback busy(ViewerBusy, true);
        ReadIni();
    }
    // Stays outside the braces, because ViewerBusy returns to false only when the rollback object
    // goes out of scope.
    RefreshButton->click();
}

// The right edge of UserCodes plus 10 pixels gives the first width: a box at 500 that is 120 wide
// makes the client area 630 wide.
void TForm1::FormShow()
{
    // A stored place was restored by ReadIni; the first run fits the bars.
    if (Ini.Width <= 0)
        setClientWidth(UserCodes->x() + UserCodes->width() + 10);
}

void TForm1::FormActivate()
{
    WebPage->setFocus();
    GetLocation();
}

// Leaves canClose as it came in when the page is unmodified or the answer is No. SaveAs1Click
// returns no result, but it clears PageModified only after the file is written, so a flag that is
// still set afterwards shows that nothing was saved.
void TForm1::FormCloseQuery(bool &canClose)
{
    if (!PageModified)
        return;
    switch (MessageDlg(QStringLiteral("Save page before leaving Lunet?"), MsgDlgType::Confirmation,
                       mbYesNoCancel)) {
    case mrYes:
        SaveAs1Click();
        // A cancelled or failed Save As keeps the program running: the
        // edits are never lost by quitting.
        if (PageModified)
            canClose = false;
        break;
    case mrCancel:
        canClose = false;
        break;
    default:
        break;
    }
}

void TForm1::FormClose() { SaveIni(); }

// Flips the menu check and the bar separately, so both must agree beforehand. The caller works out
// top before the flip. With three bars of 25, hiding ButtonPanel3 takes VisibleBarsHeight from 75
// to 50, and the next toggle passes 50 as its top, just below the other two.
void TForm1::toggleBar(QAction *item, QWidget *bar, int top)
{
    item->setChecked(!item->isChecked());
    // isHidden gives the bar's own state even while the window is not yet shown, when isVisible
    // would be false for every bar.
    bar->setVisible(bar->isHidden());
    align_->setTop(bar, top);
    // Read after the change above, so isHidden now means the bar has just gone and its height is
    // taken off.
    VisibleBarsHeight += bar->isHidden() ? -bar->height() : bar->height();
}

void TForm1::MasterButtonBar1Click()
{
    toggleBar(MasterButtonBar1, ButtonPanel1, 0);
    Ini.MasterBar = MasterButtonBar1->isChecked();
}

void TForm1::CharButtonBar1Click()
{
    // Directly below the master bar.
    const int top = ButtonPanel1->isHidden() ? 0 : ButtonPanel1->height();
    // With a master bar 25 high the top is 25, and with that bar hidden it is 0.
    toggleBar(CharButtonBar1, ButtonPanel2, top);
    Ini.CharBar = CharButtonBar1->isChecked();
}

void TForm1::AttrButtonBar1Click()
{
    // Below all the other visible bars.
    toggleBar(AttrButtonBar1, ButtonPanel3, VisibleBarsHeight);
    Ini.AttrBar = AttrButtonBar1->isChecked();
}

void TForm1::ShowHints1Click()
{
    ShowHints1->setChecked(!ShowHints1->isChecked());
    Ini.ShowHints = ShowHints1->isChecked();
    // Inverts the window's own hint state instead of copying the check mark, so the two stay in
    // step only if they start out equal.
    setShowHint(!ShowHint());
}

void TForm1::Contents1Click() { showHelpContents(Application::helpFile()); }

void TForm1::About1Click() { ShowModalOnce<TAboutBox>(this); }

void TForm1::Exit1Click() { Close(); }

// The windows these commands open come with the page-building tools.
void TForm1::Heading1Click() { TEffectsForm::ShowModalOn(0); }
// The number is all that differs between the six commands that open TEffectsForm, so 0 to 5 must
// stay in line with what that form expects.
void TForm1::InsertClick() { TEffectsForm::ShowModalOn(1); }
void TForm1::ListType1Click() { TEffectsForm::ShowModalOn(2); }
void TForm1::Image1Click() { TEffectsForm::ShowModalOn(3); }
void TForm1::SomeText1Click() { TEffectsForm::ShowModalOn(4); }
void TForm1::URLReference1Click() { TEffectsForm::ShowModalOn(5); }
void TForm1::Evaluate1Click() { EvaluateForm->ShowModal(); }
void TForm1::WiseGuy1Click()
{
    // The command does nothing while the form does not exist.
    if (WiseGuyForm)
        WiseGuyForm->ShowFor(PageWizardOn);
}
void TForm1::FormWiseGuy1Click()
{
    if (WiseGuyForm)
        WiseGuyForm->ShowFor(FormWizardOn);
}
void TForm1::FrameWiseGuy1Click()
{
    // Asks even when the page is unmodified, and any answer but Yes leaves the page alone. The
    // question comes before the test for FrameForm, so a missing form ends the command only after
    // the user has answered.
    if (MessageDlg(QStringLiteral("Clear current page to create Frame Structure?"), MsgDlgType::Information,
                   mbYesNo) != mrYes ||
        !FrameForm)
        return;
    // The frame creator replaces the page itself when it returns with one.
    FrameForm->ShowModal();
}
void TForm1::TextRollUp1Click() { TextRollUp->Show(); }
// The leading :: is needed because the window has a menu item of the same name, which would
// otherwise hide the global roll-up window.
void TForm1::HeadingRollUpClick() { ::HeadingRollUp->Show(); }
void TForm1::TablesRollUpClick() { TableRollUp->Show(); }
void TForm1::ListsRollUpClick() { ListRollUp->Show(); }
void TForm1::HorizontalRuleRollUpClick() { hrRollUp->Show(); }
void TForm1::TableCellAttributes1Click()
{
    auto *dialog = new TTableAttrForm(this);
    dialog->create();
    dialog->ShowModal();
}
void TForm1::AddUserCodes1Click() { ShowModalOnce<TUserCodeForm>(this); }

// ---- Editor host ------------------------------------------------------------

void TForm1::shareWithTools()
{
    // Going through the base reference makes the left-hand names mean the host's pointers. On the
    // window itself the using declarations in the class make the same names mean its own controls.
    TEditorHost &host = *this;
    host.WebPage = WebPage;
    host.OutsideWebPage = OutsideWebPage;
    host.OutsideWeb = OutsideWeb;
    host.New1 = New1;
    host.ShowHints1 = ShowHints1;
}

int TForm1::EditorPaneBottom()
{
    // Adds up in screen coordinates: a central widget at 100, a splitter 75 below its top and an
    // editor 200 high give 375. This counts on the editor starting at the splitter's top edge.
    return centralWidget()->mapToGlobal(QPoint(0, 0)).y() + SplitScreen->y() + WebPage->height();
}
