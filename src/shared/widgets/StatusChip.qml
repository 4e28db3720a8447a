import QtQuick
import Tallyvane

// A label in a status colour on a 15 % tint of it. variant: active, idle, onBreak, offline,
// success, warning or info.
Rectangle {
    id: chip
    property string label
    property string variant: "info"
    readonly property color tone: Theme.status[variant] !== undefined ? Theme.status[variant] : Theme.status.info

    implicitWidth: text.implicitWidth + 24
    implicitHeight: text.implicitHeight + 10
    radius: 20
    color: Theme.alpha(tone, 0.15)
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Text {
        id: text
        anchors.centerIn: parent
        text: chip.label
        font: Theme.text.labelLarge
        color: chip.tone
    }
}
