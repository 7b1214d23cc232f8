/*
 * Works out the settings folder from environment variables on each call, falling back to the home
 * folder, and returns a cleaned absolute path.
 */
#include "platform/Folders.h"

#include <QDir>
#include <QFileInfo>

namespace lunet {

QString windowsFolder()
{
    const QString own = qEnvironmentVariable("LUNET_WINDIR");
    if (!own.isEmpty())
        return QDir::cleanPath(QFileInfo(own).absoluteFilePath());
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + "/.config";
    return QDir::cleanPath(config + "/lunet");
}

} // namespace lunet
