import QtQuick
import QtQuick.Layouts
import Tallyvane

// One fact of the session: an icon, a small label and a one-line value.
RowLayout {
    id: tile
    property string iconName
    property string label
    property string value
    property color valueColor: Theme.colors.onSurface
    spacing: 10
    Accessible.role: Accessible.StaticText
    Accessible.name: label + ": " + value

    AppIcon {
        name: tile.iconName
        size: 20
        color: Theme.colors.onSurfaceVariant
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Text {
            Layout.fillWidth: true
            text: tile.label
            font: Theme.text.labelSmall
            color: Theme.colors.onSurfaceVariant
            elide: Text.ElideRight
        }
        Text {
            objectName: "infoTileValue"
            Layout.fillWidth: true
            text: tile.value
            font: Theme.text.bodyMedium
            color: tile.valueColor
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
