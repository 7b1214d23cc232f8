/*
 * Shows a dialog for a new page's title, comments, colours, background and e-mail, and appends the
 * resulting lines to the editor's page on OK. The constructor ties each colour button to a
 * handler, and all of these go through pickColor, which fills the matching edit. Button1Click then
 * collects the edits with Fields, has newPageLines build the text and places the caret. The colour
 * and file dialogs belong to the editor, so the handlers set them up before each use.
 */
#include "tools/InitialValues.h"

#include "components/Scaler.h"
#include "platform/Clock.h"
#include "platform/ColorDialog.h"
#include "platform/EditorHost.h"
#include "platform/Gdi.h"
#include "platform/FileDialogs.h"
#include "platform/Guard.h"
#include "platform/Memo.h"

#include <QAction>
#include <QPainter>

using namespace lunet;

namespace {

// Runs the given drawing with antialiasing already on, so the icon functions need only shapes and
// colours.
QIcon drawn(const std::function<void(QPainter &)> &draw)
{
    return drawnPicture(16, [&](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    });
}

// A colour tag: a label with three colour spots.
QIcon colorTag()
{
    return drawn([](QPainter &p) {
        p.setPen(QColor(64, 64, 64));
        p.setBrush(QColor(240, 230, 200));
        p.drawPolygon(QPolygon({{1, 8}, {6, 3}, {15, 3}, {15, 13}, {6, 13}}));
        p.setPen(Qt::NoPen);
        const QColor spots[] = {Qt::red, QColor(0, 160, 0), Qt::blue};
        // The centres fall at x = 7, 10 and 13 with a radius of 1, which leaves a gap between the
        // spots and keeps them inside the label's body.
        for (int i = 0; i < 3; ++i) {
            p.setBrush(spots[i]);
            p.drawEllipse(QPoint(7 + 3 * i, 8), 1, 1);
        }
    });
}

QIcon magnifyingGlass()
{
    return drawn([](QPainter &p) {
        p.setPen(QPen(QColor(48, 48, 48), 2));
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(QPoint(6, 6), 4, 4);
        p.setPen(QPen(QColor(96, 64, 0), 3));
        p.drawLine(9, 9, 14, 14);
    });
}

} // namespace

TInitialValuesForm::TInitialValuesForm(TEditorHost *editor) : TForm(editor->HostWindow(), Qt::Dialog), Editor(editor)
{
    setObjectName(QStringLiteral("InitialValuesForm"));
    setupCentralForm(this);
    setPixelFont(QStringLiteral("Arial"), 14);
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(11);
    // Only labels and line edits, at any depth, get the 11-pixel font; other widgets keep the
    // form's own.
    for (QWidget *w : centralWidget()->findChildren<QWidget *>())
        if (qobject_cast<QLabel *>(w) || qobject_cast<QLineEdit *>(w))
            w->setFont(small);

    const std::pair<TSpeedButton *, void (TInitialValuesForm::*)()> rows[] = {
        {TextButton, &TInitialValuesForm::TextButtonClick},   {LinkButton, &TInitialValuesForm::LinkButtonClick},
        {ALinkButton, &TInitialValuesForm::ALinkButtonClick}, {vLinkButton, &TInitialValuesForm::vLinkButtonClick},
        {bgButton, &TInitialValuesForm::bgButtonClick},
    };
    for (const auto &[button, handler] : rows) {
        button->setIcon(colorTag());
        // The handler is copied into the lambda because the table of rows ends with the
        // constructor, while the connection lives on.
        connect(button, &QAbstractButton::clicked, this, guarded([this, handler = handler] { (this->*handler)(); }));
    }
    SpeedButton1->setIcon(magnifyingGlass());
    for (TSpeedButton *b : {TextButton, LinkButton, ALinkButton, vLinkButton, bgButton, SpeedButton1}) {
        b->setIconSize(QSize(16, 16));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    connect(SpeedButton1, &QAbstractButton::clicked, this, guarded([this] { SpeedButton1Click(); }));
    Button1->setKind(bkOK);
    Button1->OnClick = [this] { Button1Click(); };
    Button2->setKind(bkCancel);
    TScaler::designed(this);
}

void TInitialValuesForm::FormCreate()
{
    // Hints stay off when the editor has no such action.
    setShowHint(Editor->ShowHints1 && Editor->ShowHints1->isChecked());
}

// The label's font colour serves as the memory of the last pick and is what the dialog opens with.
// Cancelling leaves label and edit as they were. Text typed into the edit does not recolour the
// label.
void TInitialValuesForm::pickColor(TLabel *label, TEdit *edit)
{
    TColorDialog *box = Editor->ColorBox;
    box->setColor(label->FontColor());
    if (!box->Execute())
        return;
    edit->setText(ColorToHex(box->Color()));
    label->setFontColor(box->Color());
}

void TInitialValuesForm::TextButtonClick() { pickColor(TextColor, TextColorText); }
void TInitialValuesForm::LinkButtonClick() { pickColor(LinkColor, LinkColorText); }
void TInitialValuesForm::ALinkButtonClick() { pickColor(ALinkColor, ALinkColorText); }
void TInitialValuesForm::vLinkButtonClick() { pickColor(vLinkColor, vLinkColorText); }
void TInitialValuesForm::bgButtonClick() { pickColor(bgColor, bgColorText); }

void TInitialValuesForm::SpeedButton1Click()
{
    TOpenDialog *open = Editor->OpenWeb;
    // Set on every click, since the editor's dialog may still hold another filter from its last
    // use.
    open->FilterIndex = owGraphic;
    if (open->Execute())
        BackgroundGraphic->setText(withoutFolder(open->FileName));
}

// The colours are taken from the edits, not the labels, so a typed value counts as much as a
// picked one. The texts are passed on unchecked.
TNewPageFields TInitialValuesForm::Fields() const
{
    TNewPageFields f;
    f.title = PageTitle->Text();
    f.comments = PageComments->Text();
    f.background = BackgroundGraphic->Text();
    f.textColor = TextColorText->Text();
    f.linkColor = LinkColorText->Text();
    f.aLinkColor = ALinkColorText->Text();
    f.vLinkColor = vLinkColorText->Text();
    f.bgColor = bgColorText->Text();
    f.email = EmailText->Text();
    return f;
}

void TInitialValuesForm::Button1Click()
{
    TMemo *page = Editor->WebPage;
    // The lines are built once, so the room check and the loop below see the same text and the
    // same time.
    const QStringList lines = newPageLines(Fields(), Now());
    // Each line goes in with its break: all of them or none.
    page->checkRoomFor(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    {
        // One undo step and one change event, which marks the page modified.
        TMemo::EditStep step(*page);
        // The edit step ends with this block, before the caret is moved.
        for (const QString &line : lines)
            page->Lines.Add(line);
    }
    // The content goes on the last empty line.
    int row = page->Lines.Count() - 1;
    // The search runs upwards from the end: if the last three lines are text, empty, text, it
    // stops at the middle one. Without an empty line it ends at row 0.
    while (row > 0 && !page->Lines.Strings(row).isEmpty())
        --row;
    // A page without lines would make row -1, hence the lower limit of 0.
    page->setSelStart(page->LineIndex(std::max(row, 0)));
}
