#pragma once

#include <QString>

// Per-user folders of the application. On Linux XDG_DATA_HOME and XDG_CONFIG_HOME are
// honoured (through QStandardPaths); on Windows they are %APPDATA% and %LOCALAPPDATA%.
class AppPaths
{
public:
    // Folder holding the database and the log; created on demand.
    [[nodiscard]] static QString dataDir();
    // Folder holding the configuration file and the preferences.
    [[nodiscard]] static QString configDir();
    [[nodiscard]] static QString databasePath();
    [[nodiscard]] static QString logFilePath();
    [[nodiscard]] static QString configFilePath();
    [[nodiscard]] static QString preferencesFilePath();
};
