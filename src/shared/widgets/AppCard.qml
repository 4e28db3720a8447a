import QtQuick
import QtQuick.Controls
import Tallyvane

// A card that rises while the pointer is over it (elevation + 4, 2 points up, 150 ms).
Item {
    id: card
    default property alias content: body.data
    property real padding: 16
    property real baseElevation: 2
    readonly property bool hovered: hover.hovered
    readonly property real elevation: hovered ? baseElevation + 4 : baseElevation

    implicitWidth: body.childrenRect.width + 2 * padding
    implicitHeight: body.childrenRect.height + 2 * padding

    Item {
        id: lift
        width: card.width
        height: card.height
        y: card.hovered ? -2 : 0
        Behavior on y { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }

        // A soft shadow that grows with the elevation.
        Rectangle {
            anchors.fill: face
            anchors.topMargin: card.elevation
            anchors.bottomMargin: -card.elevation
            radius: face.radius
            color: "black"
            opacity: Theme.dark ? 0.28 : 0.08
            Behavior on anchors.topMargin { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
        }
        Rectangle {
            id: face
            anchors.fill: parent
            radius: 16
            color: Theme.colors.surface
            border.width: 1
            border.color: Theme.alpha(Theme.colors.outlineVariant, 0.4)
            clip: true

            Rectangle { // ink that follows the corner radius
                anchors.fill: parent
                radius: parent.radius
                color: Theme.colors.onSurface
                opacity: tap.pressed ? 0.08 : 0
                Behavior on opacity { NumberAnimation { duration: 150 } }
            }
            Item {
                id: body
                anchors.fill: parent
                anchors.margins: card.padding
            }
        }
    }

    HoverHandler { id: hover; cursorShape: Qt.ArrowCursor }
    TapHandler { id: tap }
}
