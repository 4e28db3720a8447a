/*
 * Reads the server base URL and the extra CA file once, at construction. Each value comes from its
 * environment variable when that is non-empty after trimming, else from the INI file's server
 * section. The URL is validated, replaced by the default when unusable, and stripped of trailing
 * slashes.
 */
#include "core/storage/app_configuration.h"

#include "core/utils/log_categories.h"

#include <QSettings>

namespace {

// A whitespace-only environment value counts as unset and falls through to the file.
QString setting(const char *envName, const QSettings &file, const QString &key)
{
    const QString env = qEnvironmentVariable(envName).trimmed();
    if (!env.isEmpty()) {
        return env;
    }
    return file.value(key).toString().trimmed();
}

} // namespace

AppConfiguration::AppConfiguration(const QString &configFilePath)
    : m_configFilePath(configFilePath)
{
    const QSettings file(configFilePath, QSettings::IniFormat);

    QString base = setting("TALLYVANE_API_BASE_URL", file, QStringLiteral("server/base_url"));
    QUrl url(base, QUrl::StrictMode);
    // The URL must parse strictly and have both a scheme and a host; otherwise the compiled
    // default is used, with a warning only when a value was configured.
    if (base.isEmpty() || !url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
        if (!base.isEmpty()) {
            qCWarning(lcApp).noquote() << "AppConfiguration: ignoring invalid server base URL; using the default.";
        }
        url = QUrl(QString::fromLatin1(DefaultBaseUrl));
    }
    // Strips every trailing slash; for example, a path /api// becomes /api.
    while (url.path().endsWith(QLatin1Char('/'))) {
        url.setPath(url.path().chopped(1));
    }
    m_baseUrl = url;
    m_caFile = setting("TALLYVANE_CA_FILE", file, QStringLiteral("server/ca_file"));
}
