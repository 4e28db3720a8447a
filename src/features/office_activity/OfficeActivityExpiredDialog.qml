import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyvane

// The activity's time is up: it ends after a 10-second countdown unless extended.
AppAlertDialog {
    id: dialog
    objectName: "officeActivityExpiredDialog"
    // An OfficeActivityExpiredDialogViewModel.
    property var model
    readonly property bool extendMode: model.extendMode
    iconName: extendMode ? "work" : "timer"
    accent: Theme.status.warning
    title: extendMode ? "Extend Office Activity" : "Office Activity"
    keepOpen: true
    closePolicy: Popup.NoAutoClose
    actions: extendMode ? [{ text: "Extend", accent: Theme.status.warning, enabled: model.extendMinutes > 0 }]
                        : [{ text: "End Activity", variant: "text", accent: Theme.status.warning },
                           { text: "Extend", accent: Theme.status.warning }]
    onActionTriggered: function(index, text) {
        if (extendMode)
            model.confirmExtend()
        else if (index === 0)
            model.endNow()
        else
            model.chooseExtend()
    }
    onClosed: {
        model.dialogClosed()
        destroy()
    }

    Connections {
        target: dialog.model
        function onCloseRequested() { dialog.close() }
    }

    Text {
        Layout.fillWidth: true
        visible: !dialog.extendMode
        text: "Your Office Activity duration has ended."
        font: Theme.text.bodyMedium
        color: Theme.colors.onSurface
        wrapMode: Text.WordWrap
    }
    Text {
        Layout.fillWidth: true
        visible: !dialog.extendMode
        text: "Would you like to continue this activity?"
        font: Theme.text.bodyMedium
        color: Theme.colors.onSurfaceVariant
        wrapMode: Text.WordWrap
    }
    Text {
        objectName: "countdownText"
        Layout.fillWidth: true
        Layout.topMargin: 8
        visible: !dialog.extendMode
        text: "Automatically ending in " + dialog.model.secondsLeft + " seconds."
        font: Theme.text.bodyMedium
        color: Theme.status.warning
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        visible: dialog.extendMode
        text: "Duration"
        font.family: Theme.text.bodyMedium.family
        font.pixelSize: Theme.text.bodyMedium.pixelSize
        font.weight: Font.DemiBold
        color: Theme.colors.onSurface
    }
    OfficeActivityDurationSelector {
        Layout.fillWidth: true
        visible: dialog.extendMode
        onReported: function(minutes) { dialog.model.extendMinutes = minutes }
    }
}
