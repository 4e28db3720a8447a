#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QSettings;

// The user's settings and the maintenance bookkeeping, in the platform's per-user key-value
// store. Every call before init() fails with the not-initialised error.
class PreferenceService
{
public:
    using StoreFactory = std::function<std::unique_ptr<QSettings>()>;

    static constexpr auto NotInitializedMessage = "PreferenceService is not initialized. Call init() first.";
    static constexpr int DefaultRetentionDays = 90;
    static constexpr int MinimumRetentionDays = 14;

    // The platform's native store: the registry on Windows, an INI file in the per-user config
    // folder elsewhere.
    static StoreFactory platformStore();
    static StoreFactory fileStore(const QString &path);

    explicit PreferenceService(StoreFactory factory);
    ~PreferenceService();

    // Opens the store the first time; later calls do nothing.
    void init();
    [[nodiscard]] bool isInitialized() const { return m_store != nullptr; }

    [[nodiscard]] QString getThemeMode() const;
    void setThemeMode(const QString &mode);
    [[nodiscard]] QString getLanguage() const;
    void setLanguage(const QString &language);
    [[nodiscard]] bool getNotificationsEnabled() const;
    void setNotificationsEnabled(bool enabled);
    [[nodiscard]] bool getAutoStartTracking() const;
    void setAutoStartTracking(bool enabled);
    [[nodiscard]] bool getRememberMe() const;
    void setRememberMe(bool enabled);
    [[nodiscard]] std::optional<QDateTime> getLastSyncTime() const;
    void setLastSyncTime(const QDateTime &time);
    [[nodiscard]] std::optional<QDateTime> getLastCleanupTime() const;
    void setLastCleanupTime(const QDateTime &time);
    [[nodiscard]] std::optional<QDateTime> getLastVacuumTime() const;
    void setLastVacuumTime(const QDateTime &time);
    [[nodiscard]] qint64 getRowsDeletedSinceVacuum() const;
    void setRowsDeletedSinceVacuum(qint64 rows);
    [[nodiscard]] int getRetentionDays() const;

    // Generic access for the keys other subsystems keep in the same store (reminder markers,
    // update settings).
    [[nodiscard]] QVariant value(const QString &key, const QVariant &fallback = {}) const;
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);

    // Removes every entry of the store, including other subsystems' keys.
    void clear();

    // ISO-8601 local time without a zone, milliseconds always present.
    [[nodiscard]] static QString formatDateTime(const QDateTime &time);
    // Lenient ISO-8601 read; none for text that is not a date-time.
    [[nodiscard]] static std::optional<QDateTime> parseDateTime(const QString &text);

private:
    QSettings &store() const;
    void put(const QString &key, const QVariant &value);
    std::optional<QDateTime> dateTime(const char *key) const;
    void setDateTime(const char *key, const QDateTime &time);

    StoreFactory m_factory;
    std::unique_ptr<QSettings> m_store;
};

class PreferencesNotInitialized : public std::logic_error
{
public:
    PreferencesNotInitialized()
        : std::logic_error(PreferenceService::NotInitializedMessage)
    {
    }
};
