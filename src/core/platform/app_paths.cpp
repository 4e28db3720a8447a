/*
 * Builds per-user file paths from QStandardPaths locations. Each folder getter calls mkpath on its
 * folder first, so callers need not create it.
 */
#include "core/platform/app_paths.h"

#include <QDir>
#include <QStandardPaths>

QString AppPaths::dataDir()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(dir);
    return dir;
}

QString AppPaths::configDir()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(dir);
    return dir;
}

QString AppPaths::databasePath()
{
    // Only the database path is converted to native separators, for example backslashes on
    // Windows; the other paths keep forward slashes.
    return QDir::toNativeSeparators(dataDir() + QStringLiteral("/tallyvane.db"));
}

QString AppPaths::logFilePath()
{
    return dataDir() + QStringLiteral("/tallyvane.log");
}

QString AppPaths::configFilePath()
{
    return configDir() + QStringLiteral("/tallyvane.conf");
}

QString AppPaths::preferencesFilePath()
{
    return configDir() + QStringLiteral("/preferences.conf");
}
