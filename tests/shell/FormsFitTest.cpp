// Every window of the program, shown at its first size, passes the form check
// (tests/support/FormCheck.h) on the design screen and on the common screens
// the scaler fits it to. The windows made at start are created as the
// program's main block creates them and found among the top-level windows; a
// window opened on demand is registered below with one line. Every Designer
// form of resources/forms must belong to a window checked. The wizards'
// driven windows are checked as the wizards show them, on every page.
#include "tests/shell/MainWindowFixture.h"

#include "platform/FindDialog.h"
#include "platform/PageModel.h"
#include "platform/Screen.h"
#include "platform/TabSet.h"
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
#include "tools/WiseGuy.h"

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

class FormsFit : public MainWindowTest, public ::testing::WithParamInterface<QSize> {
protected:
    void SetUp() override
    {
        lunet::setScreenSize(GetParam());
        MainWindowTest::SetUp();
    }

    // A shown window's controls and its frame.
    static QStringList faultsOf(QWidget *window)
    {
        return test::formFaults(window) + test::frameFaults(window);
    }

    // The wizard's command, Start and OK on the template; then every page of
    // the driven window, with the guide beside it.
    QStringList wizardFaults(QAction *command, lunet::TForm *driven, lunet::TTabSet *tabs)
    {
        // The command starts a wizard only when it shows the guide, which the
        // check of every window left on view.
        WiseGuyForm->hide();
        command->trigger();
        if (PageModified)
            test::user().expectMessage("Close current page to create new page?", lunet::mrYes);
        whileModal<TInitialValuesForm>("InitialValuesForm", [] { WiseGuyForm->Start->Click(); },
                                       [](TInitialValuesForm *form) { form->Button1->Click(); });
        QStringList faults;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(driven)) << driven->objectName().toStdString();
        for (int page = 0;; ++page) {
            const QString where = QStringLiteral(" (driven, page %1)").arg(page);
            for (QWidget *window : {static_cast<QWidget *>(WiseGuyForm), static_cast<QWidget *>(driven)})
                for (const QString &fault : faultsOf(window))
                    faults << fault + where;
            if (!WiseGuyForm->EffectsNext->isEnabled())
                break;
            WiseGuyForm->EffectsNext->Click();
            EXPECT_EQ(tabs->TabIndex(), page + 1);
        }
        WiseGuyForm->WiseGuyClose->Click();
        return faults;
    }
};

TEST_P(FormsFit, EveryWindowShowsItsControlsWholeAndApart)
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
        faults << faultsOf(window);
        checked.insert(QString::fromLatin1(window->metaObject()->className()).section("::", -1));
    }
    for (const QString &form : designerForms())
        EXPECT_TRUE(checked.count(form))
            << form.toStdString() << " was not checked: register its window in " << __FILE__;
    faults << wizardFaults(Form1->WiseGuy1, EffectsForm, EffectsForm->TabSet1);
    faults << wizardFaults(Form1->FormWiseGuy1, WebFormForm, WebFormForm->FormTabs);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();

    delete Spash;
    Spash = nullptr;
}

std::string screenName(const ::testing::TestParamInfo<QSize> &info)
{
    return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
}

// The design screen and two common ones.
INSTANTIATE_TEST_SUITE_P(Screens, FormsFit, ::testing::Values(QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)),
                         screenName);

} // namespace
