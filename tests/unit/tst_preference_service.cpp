/*
 * Tests the preference service over an INI file in a temporary directory. It checks the defaults
 * of a fresh install and values kept across two instances sharing one file. It also checks how raw
 * stored text is clamped or parsed when read back, that clearing removes every key, and that every
 * call throws until init() has run.
 */
#include "core/storage/preference_service.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestPreferenceService : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path() const { return m_dir.filePath(QStringLiteral("preferences.conf")); }

private slots:
    // QtTest runs this init slot before every test function; it removes the file so no test sees
    // another test's values.
    void init() { QFile::remove(path()); }

    void freshInstallationDefaults()
    {
        PreferenceService prefs(PreferenceService::fileStore(path()));
        prefs.init();
        prefs.init(); // harmless
        QCOMPARE(prefs.getThemeMode(), QStringLiteral("system"));
        QCOMPARE(prefs.getLanguage(), QStringLiteral("en"));
        QVERIFY(prefs.getNotificationsEnabled());
        QVERIFY(prefs.getAutoStartTracking());
        QVERIFY(!prefs.getRememberMe());
        QCOMPARE(prefs.getLastSyncTime(), std::nullopt);
        QCOMPARE(prefs.getLastCleanupTime(), std::nullopt);
        QCOMPARE(prefs.getLastVacuumTime(), std::nullopt);
        QCOMPARE(prefs.getRowsDeletedSinceVacuum(), 0);
        QCOMPARE(prefs.getRetentionDays(), 90);
    }

    void valuesSurviveARestart()
    {
        const QDateTime when(QDate(2026, 12, 15), QTime(8, 5, 3, 250));
        {
            PreferenceService prefs(PreferenceService::fileStore(path()));
            prefs.init();
            prefs.setThemeMode(QStringLiteral("dark"));
            prefs.setNotificationsEnabled(false);
            prefs.setRememberMe(true);
            prefs.setLastCleanupTime(when);
            // A negative count reads back as 0 after the restart.
            prefs.setRowsDeletedSinceVacuum(-4);
        }
        PreferenceService prefs(PreferenceService::fileStore(path()));
        prefs.init();
        QCOMPARE(prefs.getThemeMode(), QStringLiteral("dark"));
        QVERIFY(!prefs.getNotificationsEnabled());
        QVERIFY(prefs.getRememberMe());
        QCOMPARE(prefs.getLastCleanupTime(), when);
        QCOMPARE(prefs.getRowsDeletedSinceVacuum(), 0);
        // Times are written to the file as ISO text with milliseconds.
        QCOMPARE(QSettings(path(), QSettings::IniFormat).value("last_cleanup_time").toString(),
                 QStringLiteral("2026-12-15T08:05:03.250"));
    }

    void storedTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        // Retention below the minimum reads as 14, and text that is not a number falls back to the
        // default 90.
        QTest::newRow("retention below minimum") << "data_retention_days" << "3" << "14";
        QTest::newRow("retention 30") << "data_retention_days" << "30" << "30";
        QTest::newRow("retention not a number") << "data_retention_days" << "soon" << "90";
        QTest::newRow("sync time not a date") << "last_sync_time" << "yesterday" << "none";
        // Fractions finer than milliseconds are cut to three digits, and a time without a fraction
        // gains .000.
        QTest::newRow("sync time with microseconds") << "last_sync_time" << "2026-12-15T08:05:03.250123"
                                                     << "2026-12-15T08:05:03.250";
        QTest::newRow("sync time without fraction") << "last_sync_time" << "2026-12-15T08:05:03"
                                                    << "2026-12-15T08:05:03.000";
    }
    void storedTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        // The raw text is written straight into the INI file, bypassing the service, before the
        // service is initialised.
        QSettings(path(), QSettings::IniFormat).setValue(key, stored);
        PreferenceService prefs(PreferenceService::fileStore(path()));
        prefs.init();
        if (key == QLatin1String("data_retention_days")) {
            QCOMPARE(QString::number(prefs.getRetentionDays()), expected);
        } else {
            const auto time = prefs.getLastSyncTime();
            QCOMPARE(time ? PreferenceService::formatDateTime(*time) : QStringLiteral("none"), expected);
        }
    }

    void clearRemovesEveryKeyIncludingOtherSubsystems()
    {
        PreferenceService prefs(PreferenceService::fileStore(path()));
        prefs.init();
        prefs.setThemeMode(QStringLiteral("light"));
        prefs.setValue(QStringLiteral("reminder_checkin_shown_date"), QStringLiteral("2026-12-15"));
        // clear() also drops keys written through the generic setValue, and afterwards the getters
        // return defaults without a new init().
        prefs.clear();
        QCOMPARE(prefs.getThemeMode(), QStringLiteral("system"));
        QVERIFY(!prefs.value(QStringLiteral("reminder_checkin_shown_date")).isValid());
    }

    void everyCallBeforeInitFails()
    {
        PreferenceService prefs(PreferenceService::fileStore(path()));
        const QString expected = QStringLiteral("PreferenceService is not initialized. Call init() first.");
        // Returns the message of whatever the call throws, or empty text when nothing is thrown,
        // which then fails the comparison.
        auto message = [](auto call) {
            try {
                call();
            } catch (const std::exception &e) {
                return QString::fromUtf8(e.what());
            }
            return QString();
        };
        QCOMPARE(message([&] { (void)prefs.getThemeMode(); }), expected);
        QCOMPARE(message([&] { prefs.setRowsDeletedSinceVacuum(3); }), expected);
        QCOMPARE(message([&] { prefs.clear(); }), expected);
        // None of the failed calls created the file.
        QVERIFY(!QFile::exists(path()));
    }
};

QTEST_GUILESS_MAIN(TestPreferenceService)
#include "tst_preference_service.moc"
