import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tallyvane

// The standard button: "filled", "outlined" or "text". Its accessible name is its label, and
// it answers the accessibility press action like a click.
Button {
    id: control
    property string variant: "filled"
    property color accent: Theme.colors.primary
    property string iconName: ""
    // Label and icon colour on a filled button.
    property color contentColor: Theme.colors.onPrimary

    readonly property bool filled: variant === "filled"
    readonly property bool outlined: variant === "outlined"

    implicitHeight: variant === "text" ? 40 : 48
    leftPadding: 20
    rightPadding: 20
    font: Theme.text.labelLarge
    flat: !filled
    Material.elevation: 0

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: if (enabled) clicked()

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            spacing: 8
            anchors.centerIn: parent
            AppIcon {
                visible: control.iconName !== ""
                name: control.iconName
                size: 18
                anchors.verticalCenter: parent.verticalCenter
                color: label.color
            }
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font: control.font
                color: !control.enabled ? Theme.alpha(Theme.colors.onSurface, 0.38)
                     : control.filled ? control.contentColor : control.accent
            }
        }
    }

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: control.implicitHeight
        radius: 10
        color: {
            if (control.filled)
                return control.enabled ? control.accent : Theme.alpha(Theme.colors.onSurface, 0.12)
            return "transparent"
        }
        border.width: control.outlined ? 1 : 0
        border.color: control.enabled ? Theme.colors.outline : Theme.alpha(Theme.colors.onSurface, 0.12)

        Rectangle { // press / hover / focus overlay
            anchors.fill: parent
            radius: parent.radius
            color: control.filled ? control.contentColor : control.accent
            opacity: control.pressed ? (control.filled ? 0.16 : 0.12)
                   : control.hovered ? (control.filled ? 0.10 : 0.08)
                   : control.visualFocus ? (control.filled ? 0.12 : 0.10) : 0
        }
    }
}
