/*
 * Starts the QML interface for an ObjectGraph: it loads the icon font, registers the graph's
 * singletons, loads Main.qml from resources and prepares the resulting window.
 */
#include "app/tallyvane_app.h"

#include "app/object_graph.h"
#include "app/qml_singletons.h"
#include "core/platform/window_manager.h"
#include "core/utils/log_categories.h"

#include <QFontDatabase>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

TallyvaneApp::TallyvaneApp(ObjectGraph &graph, QObject *parent)
    : QObject(parent)
    , m_graph(graph)
    , m_engine(std::make_unique<QQmlApplicationEngine>())
{
}

TallyvaneApp::~TallyvaneApp() = default;

bool TallyvaneApp::start()
{
    // A negative id means the font was not added; startup continues without it.
    if (QFontDatabase::addApplicationFont(QStringLiteral(":/Tallyvane/fonts/MaterialIcons-Regular.ttf")) < 0) {
        qCWarning(lcUi).noquote() << "TallyvaneApp: icon font not available; icons show as text.";
    }
    // Registration comes before load so that Main.qml's imports can resolve the Tallyvane
    // singletons.
    QmlSingletons::registerGraph(m_graph);
    // The module's QML files live under qrc:/Tallyvane; Qt 6.4 does not search qrc:/ by default.
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    m_engine->load(QUrl(QStringLiteral("qrc:/Tallyvane/Main.qml")));
    // load returns nothing, so the engine's root objects are the only sign that Main.qml loaded.
    QQuickWindow *root = window();
    if (!root) {
        qCCritical(lcUi).noquote() << "TallyvaneApp: the main window could not be loaded.";
        return false;
    }
    WindowManager::prepare(*root, QStringLiteral("Tallyvane"));
    return true;
}

QQuickWindow *TallyvaneApp::window() const
{
    const auto roots = m_engine->rootObjects();
    // Null both when nothing loaded and when the first root object is not a QQuickWindow.
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
}
