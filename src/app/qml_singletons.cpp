/*
 * Publishes the graph's theme, routing, dialog and view-model objects to QML as singletons of
 * module Tallyvane 1.0. registerGraph must run before an engine loads QML importing that module,
 * since it records the graph in g_graph, which every factory reads. Each factory returns the
 * graph's existing object marked CppOwnership; DurationFormatter alone is created fresh by its
 * factory.
 */
#include "app/qml_singletons.h"

#include "app/app_router.h"
#include "app/dialog_presenter.h"
#include "app/object_graph.h"
#include "core/theme/theme_mode_controller.h"
#include "core/theme/theme_service.h"
#include "core/utils/duration_formatter.h"
#include "features/auth/login_viewmodel.h"
#include "features/dashboard/dashboard_viewmodel.h"
#include "features/office_activity/office_activity_viewmodel.h"
#include "features/splash/splash_viewmodel.h"

#include <QQmlEngine>

namespace {

// Set by registerGraph before the first registration; the factories read it only when an engine
// first resolves a singleton name.
ObjectGraph *g_graph = nullptr; // the graph outlives every engine that loads our QML

// The getter is a template argument, so each instantiation has its own capture-free lambda that
// calls that member on g_graph.
template<class T, T &(ObjectGraph::*Getter)()>
void registerEntry(const char *name)
{
    qmlRegisterSingletonType<T>("Tallyvane", 1, 0, name, [](QQmlEngine *, QJSEngine *) -> QObject * {
        QObject *object = &(g_graph->*Getter)();
        // Without CppOwnership the engine would take ownership of the returned singleton and could
        // delete an object that the graph still owns.
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        return object;
    });
}

} // namespace

void QmlSingletons::registerGraph(ObjectGraph &graph)
{
    g_graph = &graph;
    registerEntry<ThemeService, &ObjectGraph::themeService>("Theme");
    registerEntry<ThemeModeController, &ObjectGraph::themeModeController>("ThemeModeController");
    registerEntry<AppRouter, &ObjectGraph::appRouter>("AppRouter");
    registerEntry<DialogPresenter, &ObjectGraph::dialogPresenter>("DialogPresenter");
    registerEntry<SplashViewModel, &ObjectGraph::splashViewModel>("SplashViewModel");
    registerEntry<LoginViewModel, &ObjectGraph::loginViewModel>("LoginViewModel");
    registerEntry<DashboardViewModel, &ObjectGraph::dashboardViewModel>("DashboardViewModel");
    registerEntry<OfficeActivityViewModel, &ObjectGraph::officeActivityViewModel>("OfficeActivityViewModel");
    qmlRegisterSingletonType<DurationFormatter>("Tallyvane", 1, 0, "DurationFormatter",
                                                [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                    // No ownership is set here, so the engine owns this
                                                    // instance, and each engine that resolves the name
                                                    // gets its own.
                                                    return new DurationFormatter;
                                                });
}
