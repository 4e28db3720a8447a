#include "app/object_graph.h"
#include "app/tallyvane_app.h"
#include "core/platform/window_manager.h"
#include "../unit/memory_credential_store.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(TallyvanePlugin)

// Runs on a real X server (Xvfb): the window manager's size limits only mean something there.
class TestWindow : public QObject
{
    Q_OBJECT
private slots:
    void windowIsFixedAt1100By730()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            QSKIP("needs an X server");
        }
        QTemporaryDir dir;
        ObjectGraph::Options options;
        options.databasePath = dir.filePath(QStringLiteral("tallyvane.db"));
        options.configFilePath = dir.filePath(QStringLiteral("tallyvane.conf"));
        options.preferencesStore = PreferenceService::fileStore(dir.filePath(QStringLiteral("preferences.conf")));
        MemoryCredentialStore credentials;
        options.credentialStore = &credentials;
        ObjectGraph graph(options);
        graph.preferenceService().init();
        {
            TallyvaneApp app(graph);
            QVERIFY(app.start());
            QQuickWindow *window = app.window();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QCOMPARE(window->title(), QStringLiteral("Tallyvane"));
            QCOMPARE(window->size(), QSize(1100, 730));
            QCOMPARE(window->minimumSize(), QSize(1100, 730));
            QCOMPARE(window->maximumSize(), QSize(1100, 730));

            // What stops a user from resizing is what the window tells the window manager:
            // equal minimum and maximum sizes in its WM_NORMAL_HINTS.
            QProcess xprop;
            xprop.start(QStringLiteral("xprop"),
                        {QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("WM_NORMAL_HINTS")});
            QVERIFY(xprop.waitForFinished(10000));
            const QString hints = QString::fromLocal8Bit(xprop.readAllStandardOutput());
            QVERIFY2(hints.contains(QStringLiteral("minimum size: 1100 by 730")), qPrintable(hints));
            QVERIFY2(hints.contains(QStringLiteral("maximum size: 1100 by 730")), qPrintable(hints));

            // Leave a picture of the first screen for people reviewing the build.
            QTest::qWait(400);
            const QString shot = qEnvironmentVariable("TALLYVANE_SCREENSHOT_DIR");
            if (!shot.isEmpty()) {
                window->grabWindow().save(shot + QStringLiteral("/window.png"));
            }
        }
        graph.tearDown();
    }
};

int main(int argc, char *argv[])
{
    // Without an X server the test skips instead of failing to start.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    TestWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_window.moc"
