import QtQuick
import QtQuick.Controls
import Tallyvane

// Icon, message and, only when both a label and an action are given, a button that runs it.
Column {
    id: view
    property string message
    property string icon: "inbox"
    property string actionLabel: ""
    property var action: null
    readonly property bool hasAction: actionLabel !== "" && typeof action === "function"

    spacing: 0
    AppIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        name: view.icon
        size: 48
    }
    Item { width: 1; height: 16 }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        horizontalAlignment: Text.AlignHCenter
        text: view.message
        font: Theme.text.bodyMedium
        color: Theme.colors.onSurfaceVariant
    }
    Item { width: 1; height: view.hasAction ? 20 : 0 }
    AppButton {
        objectName: "emptyStateAction"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: view.hasAction
        variant: "outlined"
        text: view.actionLabel
        onClicked: view.action()
    }
}
