import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyvane

// A page with an app bar (title, actions, optionally centred title) above its body.
Page {
    id: scaffold
    property bool centerTitle: false
    // An image in place of the title text (the product logo).
    property url titleImage: ""
    // A pushed screen offers the way back to the one under it.
    readonly property bool canGoBack: StackView.index > 0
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
            AppIconButton {
                objectName: "backButton"
                visible: scaffold.canGoBack
                iconName: "arrow_back"
                toolTipText: "Back"
                onClicked: AppRouter.pop()
            }
            Image {
                visible: scaffold.titleImage.toString() !== ""
                source: scaffold.titleImage
                Layout.preferredHeight: 36
                Layout.preferredWidth: 36 * (implicitHeight > 0 ? implicitWidth / implicitHeight : 1)
                fillMode: Image.PreserveAspectFit
                smooth: true
                mipmap: true
                Accessible.role: Accessible.Graphic
                Accessible.name: "Tallyvane"
            }
            Text {
                Layout.fillWidth: true // also pushes the actions to the end when the title is an image
                text: scaffold.title
                font: Theme.text.titleMedium
                color: Theme.colors.onSurface
                horizontalAlignment: scaffold.centerTitle ? Text.AlignHCenter : Text.AlignLeft
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.ignored: text === ""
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
