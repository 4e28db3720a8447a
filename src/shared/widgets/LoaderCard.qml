import QtQuick
import Tallyvane

Rectangle {
    id: card
    property string title
    property string message
    property color accent: Theme.colors.primary
    property real pulseScale: 1.0

    readonly property real shadowOpacity: Theme.dark ? 0.32 : 0.10
    implicitWidth: Math.min(400, column.implicitWidth + 64)
    implicitHeight: column.implicitHeight + 64
    radius: 16
    color: Theme.colors.surface
    border.width: 1
    border.color: Theme.alpha(Theme.colors.outlineVariant, 0.4)

    Rectangle { // the wide, soft shadow (0, 18) / 40
        z: -2
        anchors.fill: parent
        anchors.topMargin: 18
        anchors.bottomMargin: -18
        anchors.leftMargin: -8
        anchors.rightMargin: -8
        radius: 24
        color: "black"
        opacity: card.shadowOpacity * 0.5
    }
    Rectangle { // the close shadow (0, 4) / 10
        z: -1
        anchors.fill: parent
        anchors.topMargin: 4
        anchors.bottomMargin: -4
        radius: 18
        color: "black"
        opacity: card.shadowOpacity * 0.6
    }

    Column {
        id: column
        anchors.centerIn: parent
        spacing: 0
        Logo {
            anchors.horizontalCenter: parent.horizontalCenter
            accent: card.accent
            scale: card.pulseScale
        }
        Item { width: 1; height: 22 }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: card.title
            font.pixelSize: Theme.text.titleLarge.pixelSize
            font.weight: Theme.text.titleLarge.weight
            font.letterSpacing: 0.2
            color: Theme.colors.onSurface
        }
        Item { width: 1; height: 8 }
        AnimatedStatusText {
            anchors.horizontalCenter: parent.horizontalCenter
            message: card.message
        }
        Item { width: 1; height: 26 }
        BrandProgressBar {
            width: 240
            accent: card.accent
        }
    }
}
