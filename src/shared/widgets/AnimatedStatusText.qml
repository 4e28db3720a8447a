import QtQuick
import Tallyvane

// The message followed by 0, 1, 2 or 3 dots in turn, on a 1200 ms cycle.
Text {
    id: status
    property string message
    property real phase: 0
    text: message + ".".repeat(Math.floor(phase * 4) % 4)
    font.pixelSize: 15 // 14.5 rounded: pixel sizes are whole
    lineHeight: 1.3
    horizontalAlignment: Text.AlignHCenter
    color: Theme.colors.onSurfaceVariant

    NumberAnimation on phase {
        from: 0
        to: 1
        duration: 1200
        loops: Animation.Infinite
        running: status.visible
    }
}
