import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyvane

// A page with an app bar (title, actions, optionally centred title) above its body.
Page {
    id: scaffold
    property bool centerTitle: false
    property list<Item> actions
    default property alias body: bodyItem.data

    background: Rectangle { color: Theme.colors.surface }

    header: Rectangle {
        implicitHeight: 64
        color: Theme.colors.surface
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 8
            spacing: 8
            Text {
                Layout.fillWidth: true
                text: scaffold.title
                font: Theme.text.titleMedium
                color: Theme.colors.onSurface
                horizontalAlignment: scaffold.centerTitle ? Text.AlignHCenter : Text.AlignLeft
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Row {
                id: actionRow
                spacing: 4
                children: scaffold.actions
            }
        }
    }

    Item {
        id: bodyItem
        anchors.fill: parent
    }
}
