/*
 * Wraps a QSettings store that the factory opens in init(). Every accessor goes through store(),
 * which throws PreferencesNotInitialized until init() has succeeded. Writes go through put(),
 * which syncs to storage at once. Typed getters apply their own defaults and accept either text or
 * typed values. Timestamps are stored as local ISO-8601 text and read back through the lenient
 * parseDateTime.
 */
#include "core/storage/preference_service.h"

#include "core/platform/app_paths.h"
#include "core/utils/log_categories.h"

#include <QSettings>
#include <QRegularExpression>

namespace {
const QString kThemeMode = QStringLiteral("theme_mode");
const QString kLanguage = QStringLiteral("language");
const QString kNotifications = QStringLiteral("notifications_enabled");
const QString kAutoStart = QStringLiteral("auto_start_tracking");
const QString kRememberMe = QStringLiteral("remember_me");
const QString kRowsDeleted = QStringLiteral("rows_deleted_since_vacuum");
const QString kRetentionDays = QStringLiteral("data_retention_days");

// Accepts only true, false, 1 or 0, in any case and with surrounding spaces; anything else (for
// example "yes") gives the fallback, as does a missing key.
bool toBool(const QVariant &value, bool fallback)
{
    if (!value.isValid()) {
        return fallback;
    }
    // INI files give text back; the registry gives typed values.
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1")) {
        return true;
    }
    if (text == QLatin1String("false") || text == QLatin1String("0")) {
        return false;
    }
    return fallback;
}
} // namespace

PreferenceService::StoreFactory PreferenceService::platformStore()
{
#ifdef _WIN32
    // On Windows a user-scope native store is used, that is the registry, under fixed organisation
    // and application names.
    return []() {
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                           QStringLiteral("Tallyvane"), QStringLiteral("Preferences"));
    };
#else
    return fileStore(AppPaths::preferencesFilePath());
#endif
}

PreferenceService::StoreFactory PreferenceService::fileStore(const QString &path)
{
    // The path is captured by value so the factory can outlive the caller's string.
    return [path]() { return std::make_unique<QSettings>(path, QSettings::IniFormat); };
}

PreferenceService::PreferenceService(StoreFactory factory)
    : m_factory(std::move(factory))
{
}

PreferenceService::~PreferenceService() = default;

void PreferenceService::init()
{
    // Repeat calls keep the open store and never call the factory again.
    if (m_store) {
        return;
    }
    auto store = m_factory();
    // An unusable store throws and m_store stays empty, so init() can be called again.
    if (store->status() != QSettings::NoError) {
        throw std::runtime_error("PreferenceService: the preferences store could not be opened.");
    }
    m_store = std::move(store);
}

void PreferenceService::put(const QString &key, const QVariant &value)
{
    QSettings &settings = store();
    settings.setValue(key, value);
    settings.sync(); // durable before the caller goes on: bookkeeping must survive a crash
}

QSettings &PreferenceService::store() const
{
    if (!m_store) {
        throw PreferencesNotInitialized();
    }
    return *m_store;
}

QString PreferenceService::getThemeMode() const
{
    return store().value(kThemeMode, QStringLiteral("system")).toString();
}
void PreferenceService::setThemeMode(const QString &mode)
{
    put(kThemeMode, mode);
}
QString PreferenceService::getLanguage() const
{
    return store().value(kLanguage, QStringLiteral("en")).toString();
}
void PreferenceService::setLanguage(const QString &language)
{
    put(kLanguage, language);
}
bool PreferenceService::getNotificationsEnabled() const
{
    // When the key is missing or unreadable, notifications and auto-start default to on and
    // remember-me defaults to off.
    return toBool(store().value(kNotifications), true);
}
void PreferenceService::setNotificationsEnabled(bool enabled)
{
    put(kNotifications, enabled);
}
bool PreferenceService::getAutoStartTracking() const
{
    return toBool(store().value(kAutoStart), true);
}
void PreferenceService::setAutoStartTracking(bool enabled)
{
    put(kAutoStart, enabled);
}
bool PreferenceService::getRememberMe() const
{
    return toBool(store().value(kRememberMe), false);
}
void PreferenceService::setRememberMe(bool enabled)
{
    put(kRememberMe, enabled);
}

std::optional<QDateTime> PreferenceService::getLastSyncTime() const
{
    return dateTime("last_sync_time");
}
void PreferenceService::setLastSyncTime(const QDateTime &time)
{
    setDateTime("last_sync_time", time);
}
std::optional<QDateTime> PreferenceService::getLastCleanupTime() const
{
    return dateTime("last_cleanup_time");
}
void PreferenceService::setLastCleanupTime(const QDateTime &time)
{
    setDateTime("last_cleanup_time", time);
}
std::optional<QDateTime> PreferenceService::getLastVacuumTime() const
{
    return dateTime("last_vacuum_time");
}
void PreferenceService::setLastVacuumTime(const QDateTime &time)
{
    setDateTime("last_vacuum_time", time);
}

qint64 PreferenceService::getRowsDeletedSinceVacuum() const
{
    bool ok = false;
    const qint64 rows = store().value(kRowsDeleted, 0).toLongLong(&ok);
    // Unparseable or negative counts read as 0; for example, "-5" and "abc" both give 0.
    return ok && rows > 0 ? rows : 0;
}
void PreferenceService::setRowsDeletedSinceVacuum(qint64 rows)
{
    // A negative count is stored as 0.
    put(kRowsDeleted, std::max<qint64>(rows, 0));
}

int PreferenceService::getRetentionDays() const
{
    const QVariant stored = store().value(kRetentionDays);
    bool ok = false;
    const int days = stored.toInt(&ok);
    // A missing or non-numeric value gives 90; a number is raised to at least 14, so 7 reads as 14
    // and 30 stays 30.
    if (!stored.isValid() || !ok) {
        return DefaultRetentionDays;
    }
    return std::max(days, MinimumRetentionDays);
}

QVariant PreferenceService::value(const QString &key, const QVariant &fallback) const
{
    return store().value(key, fallback);
}
void PreferenceService::setValue(const QString &key, const QVariant &value)
{
    put(key, value);
}
void PreferenceService::remove(const QString &key)
{
    // Unlike put(), this does not call sync(); the removal reaches storage whenever QSettings next
    // syncs.
    store().remove(key);
}

void PreferenceService::clear()
{
    store().clear();
    // Synced at once so the cleared state reaches storage before returning.
    store().sync();
}

QString PreferenceService::formatDateTime(const QDateTime &time)
{
    // Converted to local time first because the format has no zone; for example, a time is written
    // as T14:05:09.007, always with three millisecond digits.
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

std::optional<QDateTime> PreferenceService::parseDateTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    // Tries ISO with milliseconds first, then plain ISO, so text with or without a fraction
    // parses.
    QDateTime parsed = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        parsed = QDateTime::fromString(trimmed, Qt::ISODate);
    }
    if (!parsed.isValid()) {
        // Six fractional digits (microseconds): keep the milliseconds.
        static const QRegularExpression micros(QStringLiteral(R"(^(.*\.\d{3})\d+(.*)$)"));
        // Keeps the first three fraction digits and any suffix; for example, .123456Z becomes
        // .123Z and is parsed again.
        const auto match = micros.match(trimmed);
        if (match.hasMatch()) {
            parsed = QDateTime::fromString(match.captured(1) + match.captured(2), Qt::ISODateWithMs);
        }
    }
    if (!parsed.isValid()) {
        return std::nullopt;
    }
    // The result is in local time whatever zone the text named.
    return parsed.toLocalTime();
}

std::optional<QDateTime> PreferenceService::dateTime(const char *key) const
{
    // A missing key reads as empty text and therefore as none.
    return parseDateTime(store().value(QLatin1String(key)).toString());
}

void PreferenceService::setDateTime(const char *key, const QDateTime &time)
{
    put(QString::fromLatin1(key), formatDateTime(time));
}
