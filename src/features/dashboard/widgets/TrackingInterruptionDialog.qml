import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyvane

// Asks what to do with a session that was not tracked for a while. It closes only when the
// chosen action has completed; a failure keeps it open and shows the error on top.
AppAlertDialog {
    id: dialog
    objectName: "trackingInterruptionDialog"
    // A TrackingInterruptionDialogViewModel.
    property var model
    iconName: "warning"
    accent: Theme.status.warning
    title: "Tracking Interrupted"
    keepOpen: true
    closePolicy: Popup.NoAutoClose
    actions: [
        { text: "End Session", variant: "text", enabled: !model.busy },
        { text: "Resume Work", enabled: !model.busy }
    ]
    onActionTriggered: function(index) {
        if (index === 0)
            model.endSession()
        else
            model.resume()
    }
    onClosed: {
        model.dialogClosed()
        destroy()
    }

    Connections {
        target: dialog.model
        function onCloseRequested() { dialog.close() }
        function onFailed(message) {
            const window = ApplicationWindow.window
            if (window && window.appDialog)
                window.appDialog.showError(message)
        }
    }

    Text {
        Layout.fillWidth: true
        text: "Tracking was interrupted — the app closed, crashed, or your computer went to sleep while your session was running."
        font: Theme.text.bodyMedium
        color: Theme.colors.onSurfaceVariant
        wrapMode: Text.WordWrap
    }
    Row {
        Layout.topMargin: 8
        Accessible.role: Accessible.StaticText
        Accessible.name: "Interruption so far: " + dialog.model.gapText
        Text {
            text: "Interruption so far: "
            font: Theme.text.bodyMedium
            color: Theme.colors.onSurface
        }
        Text {
            objectName: "interruptionGap"
            text: dialog.model.gapText
            font.family: Theme.text.bodyMedium.family
            font.pixelSize: Theme.text.bodyMedium.pixelSize
            font.weight: Font.DemiBold
            color: Theme.colors.onSurface
        }
    }
    Text {
        Layout.fillWidth: true
        Layout.topMargin: 8
        text: "This time will not be counted as working time. What would you like to do?"
        font: Theme.text.bodyMedium
        color: Theme.colors.onSurfaceVariant
        wrapMode: Text.WordWrap
    }
}
