/*
 * Runs the QML test suite through Qt Quick Test. Once the application exists, Setup builds the
 * real object graph over files in a temporary folder and an in-memory credential store, loads
 * preferences and registers the graph for the QML singletons. When an engine is ready, Setup adds
 * the resource root as an import path.
 */
#include "app/object_graph.h"
#include "app/qml_singletons.h"
#include "../unit/memory_credential_store.h"

#include <QFontDatabase>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(TallyvanePlugin)

// Gives the QML tests the real object graph over throwaway folders.
class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        ObjectGraph::Options options;
        options.databasePath = m_dir.filePath(QStringLiteral("tallyvane.db"));
        options.configFilePath = m_dir.filePath(QStringLiteral("tallyvane.conf"));
        options.credentialStore = &m_credentials;
        options.preferencesStore = PreferenceService::fileStore(m_dir.filePath(QStringLiteral("preferences.conf")));
        m_graph = std::make_unique<ObjectGraph>(options);
        m_graph->preferenceService().init();
        QFontDatabase::addApplicationFont(QStringLiteral(":/Tallyvane/fonts/MaterialIcons-Regular.ttf"));
        QmlSingletons::registerGraph(*m_graph);
    }
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
    void cleanupTestCase() { }

private:
    QTemporaryDir m_dir;
    MemoryCredentialStore m_credentials;
    // Members are destroyed in reverse order, so the graph goes before the credential store it
    // points to and before the folder holding its files.
    std::unique_ptr<ObjectGraph> m_graph;
};

QUICK_TEST_MAIN_WITH_SETUP(tallyvane_qml, Setup)
#include "tst_qml.moc"
