import QtQuick
import Tallyvane

// An indeterminate bar: a highlight 35 % of the width sweeps left to right every 1300 ms.
Item {
    id: bar
    property color accent: Theme.colors.primary
    property real phase: 0
    implicitHeight: 4
    implicitWidth: 200
    clip: true

    Rectangle {
        anchors.fill: parent
        radius: 3
        color: Theme.alpha(bar.accent, 0.12)
    }
    Rectangle {
        readonly property real alignment: bar.phase * 3.2 - 1.6
        width: bar.width * 0.35
        height: parent.height
        radius: 3
        // alignment -1..1 maps the highlight from the left edge to the right edge
        x: (bar.width - width) * (alignment + 1) / 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 0.5; color: bar.accent }
            GradientStop { position: 1.0; color: "transparent" }
        }
    }
    NumberAnimation on phase {
        from: 0
        to: 1
        duration: 1300
        loops: Animation.Infinite
        running: bar.visible
    }
}
