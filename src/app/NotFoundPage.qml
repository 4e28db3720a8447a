import QtQuick
import QtQuick.Controls
import Tallyvane

Page {
    property string location
    property string placeholderTitle
    background: Rectangle { color: Theme.colors.surface }

    Text {
        objectName: "notFoundText"
        anchors.centerIn: parent
        horizontalAlignment: Text.AlignHCenter
        text: "Page Not Found\n" + location
        font.pixelSize: 18
        font.weight: Font.DemiBold
        color: Theme.colors.onSurface
    }
}
