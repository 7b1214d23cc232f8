/*
 * Leads the user through another window page by page. ShowFor sets a wizard's flag and shows the
 * guide with its greeting; StartClick triggers the New command, takes the window that driven()
 * picks from PageWizardOn, and shows it beside the guide with its tabs and close button out of
 * use. From then on EffectsPrevClick and EffectsNextClick move that window's tab, and fillPage
 * puts up the help for the tab reached. While driving_ is set, an application-wide event filter
 * refuses the window's closes and keeps the guide on top. FormClose lets the window go, clears
 * both wizard flags and inserts the credit line.
 */
#include "tools/WiseGuy.h"

#include "components/Scaler.h"
#include "platform/EditorHost.h"
#include "platform/Gdi.h"
#include "platform/Memo.h"
#include "platform/Screen.h"
#include "platform/WindowPlacement.h"
#include "tools/EffectsForm.h"
#include "tools/NewPage.h"
#include "tools/WebForm.h"
#include "platform/TabSet.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QScopeGuard>

using namespace lunet;

TWiseGuyForm *WiseGuyForm = nullptr;

TWizardDriven::~TWizardDriven() = default;

namespace {

const QString kCaption = QStringLiteral("The Wize Guy");

// Entries 0 to 2 go to Label1, Label2 and Label3 in that order; kTemplateHelp below is laid out
// the same way.
const char *const kGreeting[3] = {
    "Greetings, I am your Wize Guy and will be your guide in helping you set up your very own web page. "
    "When you press the Start button below the standard \"Initial Values\" screen will appear.  Fill in the "
    "appropriate information and select OK.",
    "Once you select OK, two buttons will appear below.  By pressing either the Prev & Next button you will "
    "be taken to the next section where you can add information to your page. You may switch pages as often "
    "as you like and add as many items as you like.",
    "When you are finished select the close button.",
};

// On view while the New command runs. Once it returns, fillPage replaces these texts if there is a
// window to drive.
const char *const kTemplateHelp[3] = {
    "Type in the title of you web page first.  This does not visibly appear on your page but is used by "
    "search engines to find your page. Next type in some comments, these are for your reference only. Next "
    "select a background graphic.",
    "You may either type the filename in the entry field or you can click the magnifying glass icon to "
    "search your drives for a graphic you would like to use.",
    "Next you must select colors for items that will appear on your page. The easiest way to do it is to "
    "select the color tag icon next to each option and pick your color. Finally enter your email address so "
    "that it will appear at the bottom of your page.",
};

// Goes into Label3 on every page of both wizards, so it must suit the element dialog as well as
// the form builder.
const char *const kAddHelp =
    "Changing your entry does not change it on the page. When you get the look you want, click the Add "
    "button and it will be added to the page. You can then click the Prev/Next button to add other items.  "
    "Each item you add gets inserted sequentially.";

QString text(const char *s) { return QString::fromUtf8(s); }

// The guide himself, for the greeting: a scholar in cap and spectacles.
QPixmap guidePicture()
{
    // Painted from back to front: each shape covers what was drawn before it, so the gown must
    // come before the face and the face before the spectacles and the cap.
    QPixmap pixmap(101, 141);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(40, 60, 140));
    p.drawRoundedRect(18, 86, 65, 52, 14, 14); // gown
    p.setBrush(QColor(245, 210, 170));
    p.drawEllipse(QPoint(50, 60), 26, 28); // face
    p.setBrush(Qt::white);
    p.drawEllipse(QPoint(40, 56), 8, 8); // spectacles
    p.drawEllipse(QPoint(60, 56), 8, 8);
    p.drawLine(48, 56, 52, 56);
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QPoint(40, 57), 2, 2);
    p.drawEllipse(QPoint(60, 57), 2, 2);
    // QPainter counts angles in sixteenths of a degree, counter-clockwise from three o'clock. The
    // arc starts at 200 degrees and spans 140, ending at 340, so it runs through the bottom of its
    // box and curves as a smile.
    p.drawArc(40, 66, 20, 12, 200 * 16, 140 * 16); // smile
    p.drawPolygon(QPolygon({{14, 26}, {50, 12}, {86, 26}, {50, 40}})); // cap
    p.drawRect(34, 30, 32, 8);
    p.setPen(QPen(QColor(220, 180, 0), 2));
    p.drawLine(86, 26, 88, 46); // tassel
    return pixmap;
}

// Both arrows lie in a square of 12 units, and the left one is the right one mirrored (x becomes
// 12 - x): the tip at (10, 6) moves to (2, 6). The flag is captured by copy, so the painting
// function does not depend on this call's argument.
QIcon arrow(bool right)
{
    return drawnPicture(12, [right](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 110, 0));
        p.drawPolygon(right ? QPolygon({{2, 1}, {10, 6}, {2, 11}}) : QPolygon({{10, 1}, {2, 6}, {10, 11}}));
    });
}

// A window with a tab set over a notebook and a close button, as a wizard
// drives it: the element dialog or the web-form builder, read from its
// global at each use (none before it is made).
class TabbedWindow : public TWizardDriven {
public:
    // Borrowed pointers, gathered afresh for each call and never freed here. All are null while
    // the window does not exist; viewEffect is also null for a window without a preview button.
    struct Parts {
        TForm *window = nullptr;
        TTabSet *tabs = nullptr;
        QStackedWidget *notebook = nullptr;
        QWidget *closeButton = nullptr;
        QAbstractButton *viewEffect = nullptr;
    };
    // Takes a plain function pointer, so the lambda passed in must capture nothing and has to find
    // its window through a global.
    explicit TabbedWindow(Parts (*parts)()) : parts_(parts) {}

    // The one question to ask first: it answers null when there is no window, while the tab,
    // notebook and close button methods use their pointers unchecked. driven() makes this test for
    // the guide's methods.
    TForm *Window() override { return parts_().window; }
    QStringList Tabs() override { return parts_().tabs->Tabs(); }
    int TabIndex() override { return parts_().tabs->TabIndex(); }
    void setTabIndex(int index) override { parts_().tabs->setTabIndex(index); }
    void FirstPage() override
    {
        setTabIndex(0);
        // The notebook is set directly too, so page 0 is on view whatever the tab set does when
        // its index is 0 already.
        parts_().notebook->setCurrentIndex(0);
    }
    void setTabsEnabled(bool on) override { parts_().tabs->setEnabled(on); }
    void setCloseButtonVisible(bool on) override { parts_().closeButton->setVisible(on); }
    void ViewEffect() override
    {
        // click() works on a hidden button but does nothing on a disabled one. Without a button,
        // or without a window, the call has no effect.
        if (QAbstractButton *button = parts_().viewEffect)
            button->click();
    }

private:
    Parts (*parts_)();
};

TabbedWindow elementDialog([] {
    TEffectsForm *f = EffectsForm;
    return f ? TabbedWindow::Parts{f, f->TabSet1, f->Notebook1, f->CloseButton, f->ViewEffect} : TabbedWindow::Parts{};
});
// No fifth part is given, so viewEffect keeps its null default and ViewEffect does nothing for the
// form builder.
TabbedWindow formBuilder([] {
    TWebFormForm *f = WebFormForm;
    return f ? TabbedWindow::Parts{f, f->FormTabs, f->FormNotebook, f->CloseButton} : TabbedWindow::Parts{};
});

} // namespace

// While the guide drives a window, the window answers No to every close but
// the guide's own, and the guide stays in front of it: where the two overlap,
// Prev, Next and Close can always be clicked. A window manager raises a
// window as it is activated or clicked; the guide rises after it.
class TWiseGuyForm::DrivenWatch : public QObject {
public:
    // The guide is the QObject parent and deletes the watch with itself, so guide_ stays valid for
    // as long as the watch lives.
    explicit DrivenWatch(TWiseGuyForm *guide) : QObject(guide), guide_(guide) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QWidget *driven = guide_->driving_ ? guide_->driving_->Window() : nullptr;
        // The filter sits on the application and sees the events of every object, so it leaves
        // early when nothing is driven. The widget test also makes the cast further down valid,
        // since events go to plain QObjects as well.
        if (!driven || !watched->isWidgetType())
            return false;
        switch (event->type()) {
        case QEvent::Close:
            // Only the driven window itself is refused; its child widgets and other windows close
            // as usual.
            if (watched != driven || guide_->closingDriven_)
                return false;
            // A close event starts out accepted, so swallowing it is not enough: unless it is
            // ignored here, QWidget::close() would go on and hide the window.
            event->ignore();
            return true;
        case QEvent::Show:
        case QEvent::WindowActivate:
            if (watched == driven)
                guide_->raise();
            return false;
        case QEvent::MouseButtonPress:
            // A click lands on the control under the mouse, so window() climbs to its top-level
            // window for the comparison. The event is not consumed, and the control still gets its
            // click.
            if (static_cast<QWidget *>(watched)->window() == driven)
                guide_->raise();
            return false;
        default:
            return false;
        }
    }

private:
    TWiseGuyForm *guide_;
};

TWiseGuyForm::TWiseGuyForm(TEditorHost *editor)
    : TForm(editor->HostWindow(), dialogWithoutButtons), Editor(editor)
{
    setObjectName(QStringLiteral("WiseGuyForm"));
    setupCentralForm(this);
    setWindowTitle(kCaption);
    setPixelFont(QStringLiteral("Arial"), 13);
    setBorderStyle(bsDialog);
    watch_ = new DrivenWatch(this);
    // Both point to static objects that outlive the guide and are not owned by it. They may be set
    // before either window exists, because the window is looked up at each use.
    PageDriven = &elementDialog;
    FormDriven = &formBuilder;

    WiseGuyBMP->setPixmap(guidePicture());
    Start->setKind(bkOK);
    Start->OnClick = [this] { StartClick(); };
    WiseGuyClose->setKind(bkClose);
    EffectsPrev->setIcon(arrow(false));
    EffectsPrev->OnClick = [this] { EffectsPrevClick(); };
    EffectsNext->setIcon(arrow(true));
    // Its picture right of its text.
    EffectsNext->setLayoutDirection(Qt::RightToLeft);
    EffectsNext->OnClick = [this] { EffectsNextClick(); };
    TScaler::designed(this);
}

TWiseGuyForm::~TWiseGuyForm()
{
    // The window's own events while it goes must not reach the watch.
    qApp->removeEventFilter(watch_);
    if (WiseGuyForm == this)
        WiseGuyForm = nullptr;
}

void TWiseGuyForm::FormCreate()
{
    // The size the form has at creation is frozen, so the label widths taken from guideWidth()
    // stay right.
    setFixedSize(size());
    move(10, 50);
}

int TWiseGuyForm::guideWidth() const { return outerGeometry(this).width(); }

// Works from the heights the labels have at the moment, so set widths and captions first. With
// Label1 at y 10 and 60 high, Label2 goes to 72; if that is 30 high, Label3 goes to 104.
void TWiseGuyForm::stackLabels()
{
    Label2->move(Label2->x(), Label1->y() + Label1->height() + 2);
    Label3->move(Label3->x(), Label2->y() + Label2->height() + 2);
}

void TWiseGuyForm::ShowFor(bool &wizardFlag)
{
    // A guide already on view keeps its wizard. Setting PageWizardOn during a form wizard would
    // make driven() switch to the element dialog halfway, as that flag decides alone.
    if (!isVisible())
        wizardFlag = true;
    Show();
}

// Picks by PageWizardOn, with the form wizard as the other case, and gives null when the chosen
// window has not been made; each caller must test for that. Unlike driving_, which is set from
// Start until the guide closes, it is worked out anew at each call.
TWizardDriven *TWiseGuyForm::driven() const
{
    TWizardDriven *window = PageWizardOn ? PageDriven : FormDriven;
    return window && window->Window() ? window : nullptr;
}

// Puts back everything an earlier run changed: StartClick hid the picture and the Start button,
// Next may have been left disabled on the last tab, and Label2 may be hidden. Label1 starts right
// of the picture here; the other two use the full width with 10 pixels at the left.
void TWiseGuyForm::FormShow()
{
    EffectsNext->setEnabled(true);
    EffectsNext->hide();
    EffectsPrev->hide();
    Start->show();
    WiseGuyBMP->show();
    Label1->move(WiseGuyBMP->width() + 2, Label1->y());
    Label1->setWidth(guideWidth() - Label1->x() - 20);
    Label1->setCaption(text(kGreeting[0]));
    Label2->show();
    Label2->move(10, Label2->y());
    Label2->setWidth(guideWidth() - 20);
    Label2->setCaption(text(kGreeting[1]));
    Label3->show();
    Label3->move(Label2->x(), Label3->y());
    Label3->setWidth(Label2->width());
    Label3->setCaption(text(kGreeting[2]));
    stackLabels();
}

void TWiseGuyForm::StartClick()
{
    WiseGuyBMP->hide();
    Label1->move(10, Label1->y());
    Label1->setWidth(guideWidth() - 20);
    Label1->setCaption(text(kTemplateHelp[0]));
    Label2->show();
    Label2->setCaption(text(kTemplateHelp[1]));
    Label3->show();
    Label3->setCaption(text(kTemplateHelp[2]));
    stackLabels();
    Start->hide();
    // The guide's close button is gone until the New command has returned, so it cannot be used to
    // end the wizard in the middle of that command.
    WiseGuyClose->hide();

    // Whatever the answer to New's question, the wizard goes on.
    Editor->New1->trigger();

    EffectsNext->show();
    EffectsPrev->show();
    EffectsPrev->setEnabled(false);
    WiseGuyClose->show();
    TWizardDriven *window = driven();
    // With no window to drive, driving_ stays null; the guide remains open with its template help,
    // and FormClose then has no window to release.
    if (!window)
        return;
    // Must come before fillPage, which chooses its text by the tab index. A window used earlier
    // may still stand on another tab.
    window->FirstPage();
    // From here the tab changes through the guide's Prev and Next, which keeps the help text in
    // step with the page.
    window->setTabsEnabled(false);
    window->setCloseButtonVisible(false);
    TForm *shown = window->Window();
    const QRect guide = outerGeometry(this);
    shown->move(placeBeside(guide, 15, outerSize(shown, this), screenArea(guide.center())));
    fillPage();
    // Set together with the filter before the window is shown, so that the window's own Show event
    // already passes through the watch and brings the guide back to the front.
    driving_ = window;
    qApp->installEventFilter(watch_);
    shown->Show();
}

void TWiseGuyForm::EffectsPrevClick()
{
    if (TWizardDriven *window = driven()) {
        // The form wizard never goes back to its first page.
        const int first = PageWizardOn ? 0 : 1;
        // The tab moves first and the help is filled in after, because fill() reads the new index.
        // In the form wizard a step from tab 2 lands on tab 1, which equals first, and Prev goes
        // off; in the page wizard that happens on tab 0.
        if (window->TabIndex() > 0) {
            window->setTabIndex(window->TabIndex() - 1);
            fillPage();
        }
        if (window->TabIndex() == first)
            EffectsPrev->setEnabled(false);
    }
    EffectsNext->setEnabled(true);
    if (PageDriven && PageDriven->Window())
        PageDriven->ViewEffect();
}

void TWiseGuyForm::EffectsNextClick()
{
    // Enabled before the move and perhaps disabled again at the end: the form wizard's first step
    // reaches tab 1, from which there is no way back to tab 0.
    EffectsPrev->setEnabled(true);
    TWizardDriven *window = driven();
    if (!window)
        return;
    // With six tabs last is 5: the step from 4 to 5 fills the page and then disables Next. Prev
    // enables it again.
    const int last = int(window->Tabs().size()) - 1;
    if (window->TabIndex() < last) {
        window->setTabIndex(window->TabIndex() + 1);
        fillPage();
    }
    if (window->TabIndex() == last)
        EffectsNext->setEnabled(false);
    if (PageWizardOn)
        window->ViewEffect();
    else if (window->TabIndex() == 1)
        EffectsPrev->setEnabled(false);
}

void TWiseGuyForm::fillPage()
{
    if (PageWizardOn)
        FillWiseGuy();
    else
        FillFormWiseGuy();
}

// Expects one entry per tab, in tab order. Labels are filled and sized before stackLabels()
// measures them.
void TWiseGuyForm::fill(TWizardDriven *window, const HelpTexts (&texts)[6])
{
    if (!window)
        return;
    const int tab = window->TabIndex();
    // The index is held within the table: -1 gives entry 0 and 7 gives entry 5. The window title
    // uses the unclamped tab, for which value() yields an empty string when out of range.
    const HelpTexts &help = texts[std::clamp(tab, 0, 5)];
    Label2->show();
    Label1->setCaption(text(help.first));
    if (help.second)
        Label2->setCaption(text(help.second));
    else
        Label2->hide();
    Label1->setWidth(guideWidth() - 20);
    Label2->setWidth(guideWidth() - 20);
    Label3->show();
    Label3->setCaption(text(kAddHelp));
    stackLabels();
    setWindowTitle(kCaption + QStringLiteral(" - ") + window->Tabs().value(tab));
}

void TWiseGuyForm::FillWiseGuy()
{
    // Entry i is shown for tab i of the element dialog, so a change to the order of its tabs must
    // be made here too. A null second text hides Label2, as for the memo page.
    static const HelpTexts texts[6] = {
        {"Type in the a heading that you would like to appear on the page in the Header Text field.  You can "
         "adjust the size by increasing or decreasing the number.  The smaller the number the larger the text.",
         "You may also choose the justification of the heading by selecting either left or right "
         "justification.  Changes will appear in the small view on the page."},
        {"Tables are a snap with Lunet!, just change the options on the screen to create the perfect looking "
         "table.  When you are finished with the Wize Guy you can edit the text in the interactive editor.",
         "Each cell will be marked with its row and column so finding the exact location to enter your text in "
         "should be a snap."},
        {"To make it easier for you we included a parent and child section for list creation.  Just choose the "
         "number of parent items and how many children each will have and the list will be created.  You also "
         "select the style.",
         "By entering text in the table at the right you can have it appear in the list that you are creating."},
        {"To add an image simply type in the filename of the graphic you wish to include in your page. Click on "
         "the magnifying glass to search your drive for the image. When you add a select image to your page it "
         "will be copied to your directory.",
         "If you have loaded an external page that you would like to peel off images from you can click on the "
         "external page radio button and click the down arrow again and you will have access to those images "
         "now."},
        {"This simple memo field allows you to type in text and format it to your specifications and view it "
         "before adding it to your page.  Type in your paragraph and select the formating options you wish to "
         "use.",
         nullptr},
        {"Adding links to your page is a snap as well.  Left click on the dropdown arrow and you will see a list "
         "of all links that exist in your current page.  Justify it to your liking and define whether it is a "
         "URL link or an anchor on the page.",
         "If you have loaded an external page that you would like to peel off links from you can click on the "
         "external page radio button and click the down arrow again and you will have access to those links "
         "now."},
    };
    fill(PageDriven, texts);
}

void TWiseGuyForm::FillFormWiseGuy()
{
    // Follows the order of TWebFormPage. The first entry is seen only right after Start, since
    // Prev stops at tab 1.
    static const HelpTexts texts[6] = {
        {"Type in the a text that you would like to appear on the Submit and Reset buttons.  Also the default "
         "method is POST and mailto: so include your email address so the form answers can be mailed back to "
         "you.",
         "Select any font options you wish to to use to add effect to your form. You must select Add before "
         "leaving this page because you will not be allowed back to it.  This insures the integrity of your "
         "form."},
        {"Add Checkboxes to your form with this entry screen. In the first column enter an X to default the "
         "field to being checked. Next fill in the variable name and in the third column enter the caption you "
         "wish to use.",
         "Leaving the first column blank will leave the box unchecked.  Press the Clear Data button to clear "
         "out the data grid. Also select any font options you wish to use for these entries."},
        {"Each radio button must belong to a group, enter the Group Name in the first field. Each entry must "
         "have a variable name, enter that in the first column and put the caption in the second column that "
         "you want to appear next to the radio button.",
         "After you enter in all the radio buttons you need click on the Default Dropdown List and select the "
         "item you wish to have as the default selected option."},
        {"Data Entry field are a snap as well.  Just enter the variable name in the first column, then the "
         "caption text to appear before the entry field.  In the third column enter the length you wish to "
         "appear on the screen.",
         "Select any font options you wish to use or click on Clear Data to clear the data grid of previous "
         "entries."},
        {"To create a List Box first enter a caption to appear before the list box itself.  Now, as with other "
         "items you need to enter a variable name.  Finally, just add all of the items that you wish to appear "
         "in the list box in the grid.",
         "  By default the first item will be the default item."},
        {"Comment boxes are great for gathering lots of information.  Adjust the Column and Row counters to "
         "create the size of box you need.  Next type in the variable name and then the caption you wish to "
         "appear before the entry field.",
         nullptr},
    };
    fill(FormDriven, texts);
}

// The credit line goes in on every close, also when Start was never pressed; only the release of
// the window depends on driving_.
void TWiseGuyForm::FormClose()
{
    if (TWizardDriven *window = driving_) {
        // Cleared before the window closes, so Drives() already answers false to whatever that
        // close sets off.
        driving_ = nullptr;
        qApp->removeEventFilter(watch_);
        window->setCloseButtonVisible(true);
        closingDriven_ = true;
        window->Window()->Close();
        closingDriven_ = false;
    }
    PageWizardOn = false;
    FormWizardOn = false;

    {
        // Covers the insertion only. The guard runs at the end of this block, so WebPageChange
        // below is called with the flag already off.
        ViewerBusy = true;
        // Released on every way out, so the preview reloads again.
        const auto release = qScopeGuard([] { ViewerBusy = false; });
        Editor->GetLocation();
        Editor->InsertLines(CaretRow, {CreditLine});
    }
    Editor->WebPageChange();
}
