/*
 * Maps route strings to QML page URLs and keeps a stack of locations that the root StackView
 * mirrors. A fixed table gives each known location either a real page or a placeholder title;
 * unknown locations resolve to the not-found page. go, push, replace and pop first change m_stack,
 * then emit navigationRequested with the page for the new top, then locationChanged. So QML
 * reading location or depth on the second signal sees the updated stack.
 */
#include "app/app_router.h"

#include <QHash>

namespace {

struct Route
{
    // In every table entry exactly one of page and placeholder is non-null.
    const char *page;        // QML file of the screen, inside the module
    const char *placeholder; // title while the screen is still to come, else nullptr
};

const QHash<QString, Route> &routeTable()
{
    // Built once on first use and shared by pageFor and placeholderTitle.
    static const QHash<QString, Route> table{
        {QStringLiteral("/"), {"features/splash/SplashPage.qml", nullptr}},
        {QStringLiteral("/login"), {"features/auth/LoginPage.qml", nullptr}},
        {QStringLiteral("/dashboard"), {"features/dashboard/DashboardPage.qml", nullptr}},
        {QStringLiteral("/reports"), {nullptr, "Reports"}},
        {QStringLiteral("/session-reports"), {nullptr, "Session Report"}},
        {QStringLiteral("/session-timeline"), {nullptr, "Session Timeline"}},
        {QStringLiteral("/profile"), {nullptr, "Profile"}},
        {QStringLiteral("/settings"), {nullptr, "Settings"}},
    };
    return table;
}

// Page paths are appended to this prefix, e.g. "/login" becomes kModuleRoot +
// "features/auth/LoginPage.qml".
const QString kModuleRoot = QStringLiteral("qrc:/Tallyvane/");

} // namespace

AppRouter::AppRouter(QObject *parent)
    : QObject(parent)
    , m_stack{QStringLiteral("/")}
{
}

QStringList AppRouter::routes()
{
    // The same eight keys as routeTable, in a fixed order that a QHash cannot give; the two lists
    // are kept in step by hand.
    return {QStringLiteral("/"),         QStringLiteral("/login"),           QStringLiteral("/dashboard"),
            QStringLiteral("/reports"),  QStringLiteral("/session-reports"), QStringLiteral("/session-timeline"),
            QStringLiteral("/profile"),  QStringLiteral("/settings")};
}

QUrl AppRouter::pageFor(const QString &location) const
{
    // For example, "/reports" gives PlaceholderPage.qml and an unlisted "/nope" gives
    // NotFoundPage.qml.
    const auto it = routeTable().find(location);
    if (it == routeTable().end()) {
        return QUrl(kModuleRoot + QStringLiteral("app/NotFoundPage.qml"));
    }
    if (it->page) {
        return QUrl(kModuleRoot + QString::fromLatin1(it->page));
    }
    return QUrl(kModuleRoot + QStringLiteral("app/PlaceholderPage.qml"));
}

QString AppRouter::placeholderTitle(const QString &location) const
{
    const auto it = routeTable().find(location);
    // Empty both for unknown locations and for routes with a real page.
    return it != routeTable().end() && it->placeholder ? QString::fromLatin1(it->placeholder) : QString();
}

void AppRouter::go(const QString &location)
{
    m_stack = {location};
    emit navigationRequested(Operation::Reset, pageFor(location), location);
    emit locationChanged();
}

void AppRouter::push(const QString &location)
{
    m_stack.append(location);
    emit navigationRequested(Operation::Push, pageFor(location), location);
    emit locationChanged();
}

void AppRouter::replace(const QString &location)
{
    if (m_stack.isEmpty()) {
        m_stack.append(location);
    } else {
        m_stack.last() = location;
    }
    emit navigationRequested(Operation::Replace, pageFor(location), location);
    emit locationChanged();
}

void AppRouter::pop()
{
    // Never removes the last entry: at depth 1 nothing changes and no signal is emitted.
    if (m_stack.size() <= 1) {
        return;
    }
    m_stack.removeLast();
    // Once the top is removed, location() is the entry being returned to, and its page is resolved
    // again.
    emit navigationRequested(Operation::Pop, pageFor(location()), location());
    emit locationChanged();
}
