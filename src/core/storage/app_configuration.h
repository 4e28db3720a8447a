#pragma once

#include <QString>
#include <QUrl>

// Installation settings, kept apart from the user's preferences so that clearing preferences
// never loses them. Each setting comes from its environment variable when set, else from the
// configuration file, else from the compiled default.
class AppConfiguration
{
public:
    static constexpr auto DefaultBaseUrl = "https://127.0.0.1:8443/api";

    // Reads the environment and the given configuration file (INI format).
    explicit AppConfiguration(const QString &configFilePath);

    // Server base URL, without a trailing slash.
    [[nodiscard]] QUrl baseUrl() const { return m_baseUrl; }
    // Extra trusted CA certificate file (PEM); empty when none. Certificates are always
    // verified: this only adds a trust anchor.
    [[nodiscard]] QString caFile() const { return m_caFile; }
    [[nodiscard]] QString configFilePath() const { return m_configFilePath; }

private:
    QString m_configFilePath;
    QUrl m_baseUrl;
    QString m_caFile;
};
