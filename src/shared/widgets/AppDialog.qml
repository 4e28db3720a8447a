import QtQuick
import Tallyvane

// The two standard dialogs. Each call shows a fresh dialog; onClosed (optional) runs when it
// has closed, however it was closed.
Item {
    id: host
    property var lastDialog: null

    Component {
        id: alertComponent
        AppAlertDialog {
            property var whenClosed: null
            onClosed: {
                if (typeof whenClosed === "function")
                    whenClosed()
                destroy()
            }
        }
    }

    function show(properties, onClosed) {
        properties.whenClosed = onClosed === undefined ? null : onClosed
        const dialog = alertComponent.createObject(host, properties)
        lastDialog = dialog
        dialog.open()
        return dialog
    }

    // The notice that the sign-in has expired.
    function showInfo(onClosed) {
        return show({
            iconName: "info_outline",
            accent: Theme.status.info,
            title: "Session Expired",
            message: "Your session has expired. Please log in again.",
            actions: [{ text: "OK" }]
        }, onClosed)
    }

    function showError(message, onClosed) {
        return show({
            iconName: "error",
            accent: Theme.status.danger,
            title: "Could Not Complete",
            message: message,
            actions: [{ text: "Close" }]
        }, onClosed)
    }
}
