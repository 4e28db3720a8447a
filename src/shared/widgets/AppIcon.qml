import QtQuick
import Tallyvane

// A Material icon by name, drawn from the bundled icon font.
Text {
    property string name
    property real size: 24
    text: name
    font.family: "Material Icons"
    font.pixelSize: size
    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    color: Theme.colors.onSurfaceVariant
    Accessible.ignored: true
}
