import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyvane

// The duration choices as radio rows; "Custom" adds a minutes field. Reports minutes (0 for
// "none") on every change, and nothing until the user changes something.
ColumnLayout {
    id: selector
    property int selectedIndex: 0
    readonly property int customIndex: OfficeActivityViewModel.durationLabels.length - 1
    signal reported(int minutes)
    spacing: 0

    function report() {
        selector.reported(OfficeActivityViewModel.minutesFor(selectedIndex, customField.text))
    }

    Repeater {
        model: OfficeActivityViewModel.durationLabels
        RadioButton {
            required property string modelData
            required property int index
            Layout.fillWidth: true
            implicitHeight: 36
            padding: 2
            text: modelData
            checked: selector.selectedIndex === index
            Accessible.role: Accessible.RadioButton
            Accessible.name: modelData
            Accessible.onPressAction: toggled()
            onToggled: {
                selector.selectedIndex = index
                selector.report()
            }
        }
    }
    TextField {
        id: customField
        objectName: "customMinutesField"
        Layout.fillWidth: true
        Layout.topMargin: 4
        visible: selector.selectedIndex === selector.customIndex
        placeholderText: "Duration (in minutes)"
        inputMethodHints: Qt.ImhDigitsOnly
        Accessible.name: "Duration (in minutes)"
        onTextEdited: selector.report()
    }
}
