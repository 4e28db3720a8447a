import QtQuick
import QtQuick.Controls
import Tallyvane

// A floating message bar. showSuccess dismisses the bar currently shown before showing the new one.
Popup {
    id: bar
    property string message
    property int timeoutMs: 4000

    parent: Overlay.overlay
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - 24 : 0
    width: Math.min(560, row.implicitWidth + 32)
    padding: 14
    closePolicy: Popup.NoAutoClose

    function showSuccess(text) {
        close()
        message = text
        open()
        timer.restart()
    }

    background: Rectangle {
        radius: 12
        color: Theme.colors.inverseSurface
    }
    contentItem: Row {
        id: row
        spacing: 12
        Accessible.role: Accessible.AlertMessage
        Accessible.name: bar.message
        AppIcon {
            name: "check_circle"
            size: 20
            color: Theme.status.success
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "snackbarText"
            anchors.verticalCenter: parent.verticalCenter
            text: bar.message
            font: Theme.text.bodyMedium
            color: Theme.colors.onInverseSurface
        }
    }
    Timer {
        id: timer
        interval: bar.timeoutMs
        onTriggered: bar.close()
    }
}
