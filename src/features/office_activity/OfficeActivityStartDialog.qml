import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyvane

// Chooses an activity type and a duration, then starts the office activity.
AppAlertDialog {
    id: dialog
    objectName: "officeActivityStartDialog"
    property string selectedType: ""
    property int selectedMinutes: 10
    // The selection as drawn: a type that left the list gives way to the first one.
    readonly property string shownType: OfficeActivityViewModel.activityTypes.length >= 0
                                        ? OfficeActivityViewModel.effectiveType(selectedType) : ""
    iconName: "work"
    accent: Theme.colors.primary
    title: "Start Office Activity"
    keepOpen: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    actions: [
        { text: "Cancel", variant: "text" },
        { text: "Start Activity", enabled: shownType !== "" && selectedMinutes > 0 }
    ]
    onOpened: OfficeActivityViewModel.startDialogOpened()
    onActionTriggered: function(index) {
        if (index === 1)
            OfficeActivityViewModel.startActivity(selectedMinutes, shownType)
        close()
    }

    RowLayout {
        spacing: 8
        Text {
            text: "Activity Type"
            font.family: Theme.text.bodyMedium.family
            font.pixelSize: Theme.text.bodyMedium.pixelSize
            font.weight: Font.DemiBold
            color: Theme.colors.onSurface
        }
        BusyIndicator {
            implicitWidth: 18
            implicitHeight: 18
            padding: 0
            visible: OfficeActivityViewModel.typesLoading
            running: visible
        }
    }
    ComboBox {
        objectName: "activityTypeBox"
        Layout.fillWidth: true
        model: OfficeActivityViewModel.activityTypes
        currentIndex: OfficeActivityViewModel.activityTypes.indexOf(dialog.shownType)
        Accessible.name: "Activity Type"
        onActivated: function(index) { dialog.selectedType = OfficeActivityViewModel.activityTypes[index] }
    }
    Text {
        Layout.fillWidth: true
        visible: OfficeActivityViewModel.typesError !== ""
        text: "Couldn't refresh activity types — showing the default list."
        font: Theme.text.bodySmall
        color: Theme.colors.error
        wrapMode: Text.WordWrap
    }
    Text {
        Layout.topMargin: 8
        text: "Duration"
        font.family: Theme.text.bodyMedium.family
        font.pixelSize: Theme.text.bodyMedium.pixelSize
        font.weight: Font.DemiBold
        color: Theme.colors.onSurface
    }
    OfficeActivityDurationSelector {
        objectName: "durationSelector"
        Layout.fillWidth: true
        onReported: function(minutes) { dialog.selectedMinutes = minutes }
    }
}
