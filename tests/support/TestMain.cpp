// The main of every test program: a QApplication, the scripted user installed
// before each test and checked after it, and a temporary settings folder.
#include "tests/support/ScriptedUser.h"

#include "platform/Application.h"
#include "platform/Screen.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace lunet::test {
namespace {

std::unique_ptr<QTemporaryDir> currentFolder;

class ScriptedUserListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override
    {
        user().reset();
        UserSeam::install([](const Prompt &p) { return user().answer(p); });
        currentFolder = std::make_unique<QTemporaryDir>();
        qputenv("LUNET_WINDIR", currentFolder->path().toUtf8());
        startFolder_ = QDir::currentPath();
        // Windows are designed for this screen; a test that wants another says so.
        setScreenSize(QSize(800, 600));
        setSystemMetrics(std::nullopt);
    }
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        if (user().pending() > 0)
            ADD_FAILURE() << user().pending() << " expected prompt(s) never came";
        Application::setScreenCursor(crDefault);
        Application::setProgramFolder(QString());
        Application::setTerminated(false);
        QDir::setCurrent(startFolder_);
        currentFolder.reset();
    }
    QString startFolder_;
};

} // namespace

QString settingsFolder() { return currentFolder ? currentFolder->path() : QDir::tempPath(); }

} // namespace lunet::test

// The offscreen platform warns about what it cannot do for every window.
static void quietMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("This plugin does not support")))
        return;
    qt_message_output(type, context, message);
}

int main(int argc, char **argv)
{
    qInstallMessageHandler(quietMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new lunet::test::ScriptedUserListener);
    return RUN_ALL_TESTS();
}
