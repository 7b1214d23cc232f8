// The settings file "LUNET.INI", the editor's look and the external browser.
#include "shell/MainWindow.h"

#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/FileDialogs.h"
#include "platform/FontDialog.h"
#include "platform/Gdi.h"
#include "platform/Guard.h"
#include "platform/Launcher.h"
#include "platform/PageModel.h"
#include "platform/PathResolver.h"
#include "platform/ProfileFile.h"
#include "platform/SysUtils.h"
#include "platform/WindowPlacement.h"

#include <QDir>
#include <QLineEdit>

#include <algorithm>
#include <array>
#include <functional>

using namespace lunet;

namespace {

const QString kIniFile = QStringLiteral("LUNET.INI");
const QString kLastFiles = QStringLiteral("LastFiles");
const QString kDefaults = QStringLiteral("Defaults");
const QString kWindow = QStringLiteral("WindowAttributes");

// The colours of the "Bkgrnd:" box, in the order of its items.
constexpr std::array<TColor, 16> kBackgroundColors = {
    clBlack, clMaroon, clGreen,  clOlive, clNavy, clPurple,  clTeal, clGray,
    clSilver, clRed,   clLime,   clYellow, clBlue, clFuchsia, clAqua, clWhite,
};

constexpr int kMaxColor = 0xFFFFFF;

// The decimal number a stored setting holds; a text that is no whole number,
// or one outside low..high, raises the conversion error.
int storedNumber(const QString &text, int low, int high)
{
    const int value = StrToInt(text);
    if (value < low || value > high)
        throw EConvertError(QStringLiteral("Value must be between %1 and %2").arg(low).arg(high));
    return value;
}

// Applies a stored number to the editor. A bad one is shown in one error box
// and emptied, so the editor keeps its own value, the start goes on, and the
// damage is not written back to come again at the next start.
void applyStored(QString &setting, int low, int high, const std::function<void(int)> &apply)
{
    if (setting.isEmpty())
        return;
    if (!guard([&] { apply(storedNumber(setting, low, high)); }))
        setting.clear();
}

// The item the user picked in the box; -1 while the box holds typed text.
int pickedIndex(const QComboBox &box)
{
    if (box.lineEdit() && box.lineEdit()->isModified())
        return -1;
    return box.currentIndex();
}

void setColorRole(QWidget *widget, QPalette::ColorRole role, TColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, toQColor(color));
    widget->setPalette(palette);
}

// Font sizes are points on the program's fixed 96 pixels per inch.
int pointsToPixels(int points) { return MulDiv(points, 96, 72); }
int pixelsToPoints(int pixels) { return MulDiv(pixels, 72, 96); }

} // namespace

void TForm1::connectSettingsHandlers()
{
    onItem(EditorFontOptions1, &TForm1::EditorFontOptions1Click);
    onItem(ChooseBrowser, &TForm1::ChooseBrowserClick);
    onItem(BrowserView, &TForm1::BrowserViewClick);
    onClick(SpeedButton33, &TForm1::BrowserViewClick);
    onItem(AutoUpdateHTMLViewer1, &TForm1::AutoUpdateHTMLViewer1Click);
    onItem(Viewinlineimages1, &TForm1::Viewinlineimages1Click);
    onClick(SpeedButton11, &TForm1::Viewinlineimages1Click);
    BackgroundColor->OnChange = [this] { BackgroundColorChange(); };
}

void TForm1::ReadIni()
{
    const ProfileFile ini(kIniFile);
    for (int k = 0; k < int(LastFileList.size()); ++k)
        LastFileList[k] = ini.ReadString(kLastFiles, QStringLiteral("File%1").arg(k + 1), QString());
    Ini.AutoLoad = ini.ReadBool(kLastFiles, QStringLiteral("AutoLoad"), true);
    Ini.ShowHints = ini.ReadBool(kDefaults, QStringLiteral("ShowHints"), true);
    Ini.AutoUpdateHTML = ini.ReadBool(kDefaults, QStringLiteral("AutoUpdateHTML"), true);
    Ini.ShowImages = ini.ReadBool(kDefaults, QStringLiteral("ShowImages"), true);
    Ini.MasterBar = ini.ReadBool(kDefaults, QStringLiteral("MasterBar"), true);
    Ini.AttrBar = ini.ReadBool(kDefaults, QStringLiteral("AttrBar"), true);
    Ini.CharBar = ini.ReadBool(kDefaults, QStringLiteral("CharBar"), true);
    Ini.FontName = ini.ReadString(kDefaults, QStringLiteral("FontName"), QString());
    Ini.FontSize = ini.ReadString(kDefaults, QStringLiteral("FontSize"), QString());
    Ini.FontColor = ini.ReadString(kDefaults, QStringLiteral("FontColor"), QString());
    Ini.BackgroundColor = ini.ReadString(kDefaults, QStringLiteral("BackgroundColor"), QString());
    Ini.Browser = ini.ReadString(kDefaults, QStringLiteral("Browser"), QString());
    Ini.Width = ini.ReadInteger(kWindow, QStringLiteral("Width"), 0);

    if (Ini.Width > 0) {
        restoreOuterGeometry(this, QRect(ini.ReadInteger(kWindow, QStringLiteral("Left"), 0),
                                         ini.ReadInteger(kWindow, QStringLiteral("Top"), 0), Ini.Width,
                                         ini.ReadInteger(kWindow, QStringLiteral("Height"), 0)));
        // The splitter refuses a place at or beyond its second bar.
        SplitScreen->setBar1Position(
            std::clamp(ini.ReadInteger(kWindow, QStringLiteral("SplitPosition"), 0), 0, 100));
        SplitScreen->setSplitDirection(
            ini.ReadInteger(kWindow, QStringLiteral("SplitDirection"), 0) != 0 ? sdVertical : sdHorizontal);
    }

    // Each click toggles its item and its setting as the user's click would.
    if (!Ini.MasterBar)
        MasterButtonBar1->trigger();
    if (!Ini.AttrBar)
        AttrButtonBar1->trigger();
    if (!Ini.CharBar)
        CharButtonBar1->trigger();
    if (!Ini.ShowHints)
        ShowHints1->trigger();
    if (!Ini.AutoUpdateHTML)
        AutoUpdateHTMLViewer1->trigger();
    // Inline images start off.
    if (Ini.ShowImages)
        Viewinlineimages1->trigger();

    if (!Ini.FontName.isEmpty()) {
        QFont font = WebPage->font();
        font.setFamily(Ini.FontName);
        WebPage->setFont(font);
    }
    applyStored(Ini.FontSize, TFontDialog::MinSize, TFontDialog::MaxSize, [this](int points) {
        QFont font = WebPage->font();
        font.setPixelSize(pointsToPixels(points));
        WebPage->setFont(font);
    });
    applyStored(Ini.FontColor, 0, kMaxColor,
                [this](int color) { setColorRole(WebPage, QPalette::Text, color); });
    applyStored(Ini.BackgroundColor, 0, kMaxColor,
                [this](int color) { setColorRole(WebPage, QPalette::Base, color); });

    SetLastFilesMenu();
    // A page that cannot be loaded is shown as an error; the start goes on.
    if (Ini.AutoLoad) {
        if (fileExists(LastFileList[0]))
            guard([this] { LoadFile(LastFileList[0]); });
        AutoLoadLastOpened1->setChecked(true);
    }
    // The first use: no page was ever opened.
    const QString welcome = PageFolder + QStringLiteral("welcome.HTM");
    if (!Last1->isVisible() && fileExists(welcome)) {
        guard([this, &welcome] { LoadFile(welcome); });
        SplitScreen->setBar1Position(10);
    }
}

void TForm1::SaveIni()
{
    ProfileFile ini(kIniFile);
    for (int k = 0; k < int(LastFileList.size()); ++k)
        ini.WriteString(kLastFiles, QStringLiteral("File%1").arg(k + 1), LastFileList[k]);
    ini.WriteBool(kLastFiles, QStringLiteral("AutoLoad"), Ini.AutoLoad);
    ini.WriteBool(kDefaults, QStringLiteral("ShowHints"), Ini.ShowHints);
    ini.WriteBool(kDefaults, QStringLiteral("AutoUpdateHTML"), Ini.AutoUpdateHTML);
    ini.WriteBool(kDefaults, QStringLiteral("ShowImages"), Ini.ShowImages);
    ini.WriteBool(kDefaults, QStringLiteral("MasterBar"), Ini.MasterBar);
    ini.WriteBool(kDefaults, QStringLiteral("AttrBar"), Ini.AttrBar);
    ini.WriteBool(kDefaults, QStringLiteral("CharBar"), Ini.CharBar);
    ini.WriteString(kDefaults, QStringLiteral("FontName"), Ini.FontName);
    ini.WriteString(kDefaults, QStringLiteral("FontSize"), Ini.FontSize);
    ini.WriteString(kDefaults, QStringLiteral("FontColor"), Ini.FontColor);
    ini.WriteString(kDefaults, QStringLiteral("BackgroundColor"), Ini.BackgroundColor);
    const QRect outer = outerGeometry(this);
    ini.WriteInteger(kWindow, QStringLiteral("Top"), outer.top());
    ini.WriteInteger(kWindow, QStringLiteral("Left"), outer.left());
    ini.WriteInteger(kWindow, QStringLiteral("Width"), outer.width());
    ini.WriteInteger(kWindow, QStringLiteral("Height"), outer.height());
    ini.WriteString(kDefaults, QStringLiteral("Browser"), Ini.Browser);
    ini.WriteInteger(kWindow, QStringLiteral("SplitPosition"), SplitScreen->Bar1Position());
    ini.WriteInteger(kWindow, QStringLiteral("SplitDirection"),
                     SplitScreen->SplitDirection() == sdVertical ? 1 : 0);
    ini.UpdateFile();
}

void TForm1::EditorFontOptions1Click()
{
    const QFont current = WebPage->font();
    FontChoice &font = FontDialog1->Font();
    font.name = current.family();
    font.size = current.pixelSize() > 0 ? pixelsToPoints(current.pixelSize()) : current.pointSize();
    font.bold = current.bold();
    font.italic = current.italic();
    font.underline = current.underline();
    font.strikeOut = current.strikeOut();
    font.color = fromQColor(WebPage->palette().color(QPalette::Text));
    if (!FontDialog1->Execute())
        return;

    const FontChoice &chosen = FontDialog1->Font();
    QFont editor = current;
    editor.setFamily(chosen.name);
    editor.setPixelSize(pointsToPixels(chosen.size));
    editor.setBold(chosen.bold);
    editor.setItalic(chosen.italic);
    editor.setUnderline(chosen.underline);
    editor.setStrikeOut(chosen.strikeOut);
    WebPage->setFont(editor);
    const TColor color = ColorToRGB(chosen.color);
    setColorRole(WebPage, QPalette::Text, color);
    Ini.FontName = chosen.name;
    Ini.FontSize = QString::number(chosen.size);
    Ini.FontColor = QString::number(color);
}

void TForm1::BackgroundColorChange()
{
    const int index = pickedIndex(*BackgroundColor);
    if (index < 0 || index >= int(kBackgroundColors.size()))
        return;
    const TColor color = kBackgroundColors[index];
    setColorRole(WebPage, QPalette::Base, color);
    Ini.BackgroundColor = QString::number(color);
}

void TForm1::ChooseBrowserClick()
{
    OpenWeb->FilterIndex = 4;
    if (OpenWeb->Execute())
        Ini.Browser = OpenWeb->FileName;
}

void TForm1::BrowserViewClick()
{
    if (Ini.Browser.isEmpty()) {
        ShowMessage(QStringLiteral("No default browser has been selected!"));
        return;
    }
    if (PageModified &&
        MessageDlg(QStringLiteral("Current page has not been saved, load browser with page anyhow?"),
                   MsgDlgType::Confirmation, mbOKCancel) != mrOk)
        return;
    // The page's file as last saved; an unnamed page hands over its folder.
    // An absolute path is never taken for an option of the browser.
    const QString page = QDir::current().absoluteFilePath(PageFolder + PageFileName);
    if (!Launcher::start(Ini.Browser, {page}, PageFolder))
        ShowMessage(QStringLiteral(
            "Error launching external browser!  Please verify browser location and try again."));
}

void TForm1::AutoUpdateHTMLViewer1Click()
{
    AutoUpdateHTMLViewer1->setChecked(!AutoUpdateHTMLViewer1->isChecked());
    Ini.AutoUpdateHTML = AutoUpdateHTMLViewer1->isChecked();
}

void TForm1::Viewinlineimages1Click()
{
    // The viewer lays the page out again in place; the mark flips even when
    // the viewer is busy and ignores the switch.
    HTMLSplit->setViewImages(!HTMLSplit->ViewImages());
    Viewinlineimages1->setChecked(!Viewinlineimages1->isChecked());
    Ini.ShowImages = Viewinlineimages1->isChecked();
}
