#include "app/object_graph.h"
#include "app/tallyvane_app.h"
#include "core/platform/app_paths.h"
#include "core/storage/preference_service.h"
#include "core/utils/log_categories.h"
#include "core/utils/logging.h"

#include <QApplication>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(TallyvanePlugin)

int main(int argc, char *argv[])
{
    // 1. UI runtime (QApplication: the charts need widgets underneath).
    QApplication::setApplicationName(QStringLiteral("tallyvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tallyvane"));
    QApplication::setOrganizationName(QString());
    QApplication::setDesktopFileName(QStringLiteral("tallyvane"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QApplication app(argc, argv);
    Logging::install(AppPaths::logFilePath());

    ObjectGraph graph(ObjectGraph::platformOptions());

    // 4. Preferences first: nothing may read one before this, and a failure ends start-up.
    try {
        graph.preferenceService().init();
    } catch (const std::exception &error) {
        qCCritical(lcApp).noquote() << "main: the preferences store could not be opened:" << error.what();
        std::fprintf(stderr, "Tallyvane cannot start: %s\n", error.what());
        return 1;
    }

    // 5-6. The root application, inside the object graph, in its fixed-size window.
    auto root = std::make_unique<TallyvaneApp>(graph);
    if (!root->start()) {
        return 1;
    }
    const int code = QApplication::exec();
    root.reset(); // the QML engine goes before the entries its screens point at
    graph.tearDown();
    return code;
}
