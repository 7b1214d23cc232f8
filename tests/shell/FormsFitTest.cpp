// Every window of the program, shown at its first size, passes the form check
// (tests/support/FormCheck.h). The windows made at start are created as the
// program's main block creates them and found among the top-level windows; a
// window opened on demand is registered below with one line. Every Designer
// form of resources/forms must belong to a window checked.
#include "tests/shell/MainWindowFixture.h"

#include "platform/FindDialog.h"
#include "shell/AboutBox.h"
#include "shell/OpenPageDialog.h"
#include "shell/PrintForm.h"
#include "shell/Splash.h"
#include "shell/ToolWindows.h"
#include "shell/UserCodeForm.h"
#include "shell/WebViewForm.h"
#include "tests/support/FormCheck.h"
#include "tools/CellAttributes.h"
#include "tools/EffectsForm.h"
#include "tools/FrameAttrForm.h"
#include "tools/FrameForm.h"
#include "tools/ImageIndex.h"
#include "tools/EvaluateForm.h"
#include "tools/InitialValues.h"
#include "tools/ListRollUps.h"
#include "tools/SimpleForm.h"
#include "tools/TextRollUps.h"
#include "tools/WebForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <functional>
#include <set>

using namespace lunet;

namespace {

TForm *made(TForm *form)
{
    form->create();
    return form;
}

// The windows opened on demand: one line each.
const std::function<QWidget *()> onDemandWindows[] = {
    [] { return CreateForm(Spash); },
    [] { return made(new TOpenHTMLForm(Form1)); },
    [] { return made(new TPrintForm(Form1)); },
    [] { return new TFindDialog(Form1); },
    [] { return made(new TWebViewForm(Form1)); },
    [] { return made(new TAboutBox(Form1)); },
    [] { return made(new TUserCodeForm(Form1)); },
    [] { return made(new TImageIndexForm(Form1)); },
    [] { return made(new TTableAttrForm(Form1)); },
    [] { QImage pic(200, 150, QImage::Format_RGB32); pic.fill(Qt::gray); pic.save(QDir::temp().filePath("lunet-map.bmp")); return made(new TSimpleForm(Form1, QDir::temp().filePath("lunet-map.bmp"))); },
    [] { return made(new TInitialValuesForm(Form1)); },
};

// The class each Designer form is made for.
std::set<QString> designerForms()
{
    std::set<QString> classes;
    const QDir forms(QStringLiteral(LUNET_SOURCE_DIR "/resources/forms"));
    for (const QString &name : forms.entryList({QStringLiteral("*.ui")})) {
        QFile file(forms.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const auto match = QRegularExpression(QStringLiteral("<class>([^<]+)</class>"))
                               .match(QString::fromUtf8(file.readAll()));
        EXPECT_TRUE(match.hasMatch()) << name.toStdString();
        classes.insert(match.captured(1));
    }
    return classes;
}

TEST_F(MainWindowTest, EveryWindowShowsItsControlsWholeAndApart)
{
    CreateToolWindows();

    std::vector<QWidget *> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<TForm *>(w))
            windows.push_back(form);
    for (const auto &make : onDemandWindows)
        windows.push_back(make());

    QStringList faults;
    std::set<QString> checked;
    for (QWidget *window : windows) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << window->objectName().toStdString();
        faults << test::formFaults(window);
        checked.insert(QString::fromLatin1(window->metaObject()->className()).section("::", -1));
    }
    for (const QString &form : designerForms())
        EXPECT_TRUE(checked.count(form))
            << form.toStdString() << " was not checked: register its window in " << __FILE__;
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();

    delete Spash;
    Spash = nullptr;
}

} // namespace
