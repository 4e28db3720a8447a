import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tallyvane

ApplicationWindow {
    id: window
    title: "Tallyvane"
    width: 1100
    height: 730
    minimumWidth: 1100
    maximumWidth: 1100
    minimumHeight: 730
    maximumHeight: 730
    visible: false // shown by the window manager once sized

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.colors.primary
    Material.accent: Theme.colors.primary
    Material.background: Theme.colors.surface
    Material.foreground: Theme.colors.onSurface
    color: Theme.colors.surface
    font.pixelSize: 14

    // Other screens and services show the standard dialogs and messages through these.
    property alias appDialog: appDialog
    property alias snackbar: snackbar

    StackView {
        id: stack
        objectName: "routerStack"
        anchors.fill: parent
        Component.onCompleted: push(AppRouter.pageFor(AppRouter.location), pageProperties(AppRouter.location),
                                    StackView.Immediate)

        function pageProperties(location) {
            return { "location": location, "placeholderTitle": AppRouter.placeholderTitle(location) }
        }
    }

    Connections {
        target: AppRouter
        function onNavigationRequested(operation, page, location) {
            const props = stack.pageProperties(location)
            switch (operation) {
            case AppRouter.Push:
                stack.push(page, props)
                break
            case AppRouter.Replace:
                stack.replace(stack.currentItem, page, props)
                break
            case AppRouter.Reset:
                stack.clear()
                stack.push(page, props, StackView.Immediate)
                break
            case AppRouter.Pop:
                stack.pop()
                break
            }
        }
    }

    AppDialog { id: appDialog }

    // Services show their dialogs here, on the root window.
    Connections {
        target: DialogPresenter
        function onSessionExpiredRequested(id) {
            appDialog.showInfo(function() { DialogPresenter.dialogClosed(id) })
        }
    }
    Component.onCompleted: DialogPresenter.mounted = true
    Component.onDestruction: DialogPresenter.mounted = false
    AppSnackbar { id: snackbar }
}
