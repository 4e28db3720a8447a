#include "core/storage/app_configuration.h"
#include "core/utils/duration_formatter.h"
#include "core/utils/log_file_sink.h"
#include "core/utils/log_redactor.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestUtils : public QObject
{
    Q_OBJECT
private slots:
    void hhmmss_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("negative") << qint64(-5) << "00:00:00";
        QTest::newRow("zero") << qint64(0) << "00:00:00";
        QTest::newRow("1 h 2 min 5 s") << qint64(3725) << "01:02:05";
        QTest::newRow("a day and more") << qint64(90061) << "25:01:01";
        QTest::newRow("100 h") << qint64(360000) << "100:00:00";
    }
    void hhmmss()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(DurationFormatter::hhmmss(seconds), text);
    }

    void redaction_data()
    {
        const QString token = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiI0MiJ9.c2lnbmF0dXJl");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("secret");
        QTest::newRow("authorization header") << "Authorization: Bearer " + token << token;
        QTest::newRow("bare bearer") << "sending Bearer abc.def-ghi" << "abc.def-ghi";
        QTest::newRow("json password") << "{\"email\":\"a@b.c\",\"password\":\"hunter2\"}" << "hunter2";
        QTest::newRow("json token") << "{\"access_token\": \"tok\\\"en42\"}" << "en42";
        QTest::newRow("form field") << "email=a%40b.c&password=hunter2" << "hunter2";
        QTest::newRow("url user info") << "https://user:pa55@host/api" << "pa55";
        QTest::newRow("jwt anywhere") << "got " + token + " back" << token;
    }
    void redaction()
    {
        QFETCH(QString, input);
        QFETCH(QString, secret);
        const QString out = LogRedactor::redact(input);
        QVERIFY2(!out.contains(secret), qPrintable(out));
        QVERIFY(out.contains(QLatin1String(LogRedactor::Mask)));
    }

    void redactsUrlsAndHeaders()
    {
        QCOMPARE(LogRedactor::redactUrl(QUrl("https://u:p@host/api/x?page=2&token=abc")),
                 QStringLiteral("https://host/api/x?page=2&token=[redacted]"));
        QCOMPARE(LogRedactor::redactHeader("Authorization", "Bearer abc"), QStringLiteral("Authorization: [redacted]"));
        QCOMPARE(LogRedactor::redactHeader("Content-Type", "application/json"),
                 QStringLiteral("Content-Type: application/json"));
        QCOMPARE(LogRedactor::redact(QStringLiteral("SyncManager: synced 3 row(s)")),
                 QStringLiteral("SyncManager: synced 3 row(s)"));
    }

    void logFileRotatesAtItsCap()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tallyvane.log"));
        LogFileSink sink(path, 1000, 2);
        const QString line(99, QLatin1Char('x')); // 100 bytes with the newline
        for (int i = 0; i < 35; ++i) {
            sink.write(line);
        }
        QVERIFY(QFileInfo(path).size() <= 1000);
        QVERIFY(QFile::exists(path + ".1"));
        QVERIFY(QFile::exists(path + ".2"));
        QVERIFY(!QFile::exists(path + ".3"));
    }

    void configurationPrecedence_data()
    {
        QTest::addColumn<QString>("env");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected");
        QTest::newRow("default") << "" << "" << "https://127.0.0.1:8443/api";
        QTest::newRow("file") << "" << "https://tracking.example.org/api/" << "https://tracking.example.org/api";
        QTest::newRow("environment wins") << "https://10.1.1.1:9000/api" << "https://tracking.example.org/api"
                                          << "https://10.1.1.1:9000/api";
        QTest::newRow("invalid falls back") << "not a url" << "" << "https://127.0.0.1:8443/api";
    }
    void configurationPrecedence()
    {
        QFETCH(QString, env);
        QFETCH(QString, file);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tallyvane.conf"));
        if (!file.isEmpty()) {
            QSettings settings(path, QSettings::IniFormat);
            settings.setValue(QStringLiteral("server/base_url"), file);
            settings.setValue(QStringLiteral("server/ca_file"), QStringLiteral("/etc/tallyvane/ca.pem"));
        }
        if (env.isEmpty()) {
            qunsetenv("TALLYVANE_API_BASE_URL");
        } else {
            qputenv("TALLYVANE_API_BASE_URL", env.toUtf8());
        }
        const AppConfiguration config(path);
        QCOMPARE(config.baseUrl().toString(), expected);
        QCOMPARE(config.caFile(), file.isEmpty() ? QString() : QStringLiteral("/etc/tallyvane/ca.pem"));
        qunsetenv("TALLYVANE_API_BASE_URL");
    }
};

QTEST_GUILESS_MAIN(TestUtils)
#include "tst_utils.moc"
