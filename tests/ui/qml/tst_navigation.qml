import QtQuick
import QtQuick.Controls
import QtTest
import Tallyvane

Item {
    id: root

    TestCase {
        name: "Navigation"
        when: windowShown
        property var window: null

        function initTestCase() {
            const component = Qt.createComponent("qrc:/Tallyvane/Main.qml")
            compare(component.status, Component.Ready, component.errorString())
            window = component.createObject(null)
            verify(window !== null)
        }
        function cleanupTestCase() {
            window.destroy()
        }

        function stack() { return findChild(window.contentItem, "routerStack") }

        function test_1_splashRoutesToLogin() {
            compare(window.width, 1100)
            compare(window.height, 730)
            tryCompare(AppRouter, "location", "/login")
            tryVerify(function() { return stack().currentItem && stack().currentItem.objectName === "loginPage" })
        }

        function test_2_everyRouteHasAPage_data() {
            return ["/dashboard", "/reports", "/session-reports", "/session-timeline", "/profile", "/settings"]
                .map(path => ({ tag: path, path: path }))
        }
        function test_2_everyRouteHasAPage(data) {
            AppRouter.go(data.path)
            tryVerify(function() { return stack().currentItem && stack().currentItem.location === data.path })
            if (data.path === "/dashboard")
                compare(stack().currentItem.objectName, "dashboardPage")
            else
                verify(stack().currentItem.placeholderTitle !== "")
        }

        function test_3_unknownLocationShowsPageNotFound() {
            AppRouter.push("/no-such-screen")
            tryVerify(function() { return stack().currentItem && stack().currentItem.location === "/no-such-screen" })
            compare(findChild(stack().currentItem, "notFoundText").text, "Page Not Found\n/no-such-screen")
            AppRouter.pop()
            tryVerify(function() { return stack().currentItem.location !== "/no-such-screen" })
        }

        function test_3b_sessionExpiredDialogOnTheRootWindow() {
            verify(DialogPresenter.mounted)
            DialogPresenter.sessionExpiredRequested(41)
            const dialog = window.appDialog.lastDialog
            verify(dialog !== null, "the root window shows the dialog")
            compare(dialog.title, "Session Expired")
            compare(dialog.message, "Your session has expired. Please log in again.")
            dialog.close()
        }

        function test_4_themeSwitchReachesOpenScreens() {
            ThemeModeController.setThemeMode("dark")
            verify(Theme.dark)
            ThemeModeController.setThemeMode("light")
            verify(!Theme.dark)
        }
    }
}
