// A desktop of the test's own for code that asks the desktop for its
// programs: the XDG data and config folders point into a temporary folder,
// and the variables that name a desktop session are unset, so the desktop's
// tools read only what the test writes there. Everything is restored at the
// end.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>
#include <string>

namespace lunet::test {

class TestDesktop {
public:
    TestDesktop()
    {
        root_ = QDir(dir_.path()).canonicalPath();
        const std::map<const char *, QString> folders = {{"XDG_DATA_HOME", "data"},
                                                         {"XDG_DATA_DIRS", "system-data"},
                                                         {"XDG_CONFIG_HOME", "config"},
                                                         {"XDG_CONFIG_DIRS", "system-config"}};
        for (const auto &[variable, folder] : folders) {
            QDir(root_).mkpath(folder);
            set(variable, QFile::encodeName(root_ + u'/' + folder));
        }
        for (const char *variable : {"XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION",
                                     "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID",
                                     "XDG_MENU_PREFIX"})
            set(variable, {});
    }
    ~TestDesktop()
    {
        for (const auto &[variable, value] : saved_)
            value.isNull() ? qunsetenv(variable.c_str()) : qputenv(variable.c_str(), value);
    }

    QString root() const { return root_; }

    // Writes the desktop entry id (a "-" in it may stand for a subfolder:
    // file names the file below the applications folder) with this Exec line.
    void addEntry(const QString &file, const QString &exec)
    {
        const QString path = root_ + "/data/applications/" + file;
        QDir().mkpath(QFileInfo(path).path());
        write(path, "[Desktop Entry]\nType=Application\nName=Mail\nExec=" + exec.toUtf8() + "\n");
    }
    // Makes the entry id the handler of mailto links.
    void setMailHandler(const QString &id)
    {
        write(root_ + "/config/mimeapps.list",
              "[Default Applications]\nx-scheme-handler/mailto=" + id.toUtf8() + ";\n");
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

private:
    void set(const char *variable, const QByteArray &value)
    {
        if (!saved_.count(variable))
            saved_[variable] = qEnvironmentVariableIsSet(variable) ? qgetenv(variable) : QByteArray();
        value.isNull() ? qunsetenv(variable) : qputenv(variable, value);
    }

    QTemporaryDir dir_;
    QString root_;
    std::map<std::string, QByteArray> saved_;
};

} // namespace lunet::test
