import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyvane

// The standard dialog frame: an icon in a tinted circle, a title, scrollable content and the
// actions at the end. actions: [{ text, variant, accent, enabled }]; a click emits actionTriggered and
// closes the dialog unless keepOpen is set. Escape closes it when it can be closed.
Popup {
    id: dialog
    property string iconName: "info"
    property color accent: Theme.status.info
    property string title
    property string message
    property var actions: []
    property bool keepOpen: false
    default property alias content: contentColumn.data

    signal actionTriggered(int index, string text)

    parent: Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: parent
    width: parent ? (parent.width >= 480 ? Math.min(440, parent.width - 48) : parent.width * 0.92) : 440
    padding: 0

    background: Rectangle {
        color: Theme.colors.surface
        radius: 20
        Rectangle { // elevation 12
            z: -1
            anchors.fill: parent
            anchors.topMargin: 6
            anchors.bottomMargin: -6
            radius: parent.radius
            color: "black"
            opacity: Theme.dark ? 0.4 : 0.14
        }
    }

    contentItem: ColumnLayout {
        spacing: 0
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 24
            Layout.bottomMargin: 0
            spacing: 12
            Rectangle {
                width: 40
                height: 40
                radius: 20
                color: Theme.alpha(dialog.accent, 0.12)
                AppIcon {
                    anchors.centerIn: parent
                    name: dialog.iconName
                    size: 22
                    color: dialog.accent
                }
            }
            Text {
                Layout.fillWidth: true
                text: dialog.title
                font: Theme.text.titleMedium
                color: Theme.colors.onSurface
                wrapMode: Text.WordWrap
            }
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 16
            Layout.maximumHeight: 420
            implicitHeight: contentColumn.implicitHeight
            contentWidth: availableWidth
            ColumnLayout {
                id: contentColumn
                width: parent.width
                Text {
                    objectName: "dialogMessage"
                    Layout.fillWidth: true
                    visible: dialog.message !== ""
                    text: dialog.message
                    font: Theme.text.bodyMedium
                    lineHeight: 1.4
                    color: Theme.colors.onSurfaceVariant
                    wrapMode: Text.WordWrap
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            Layout.bottomMargin: 16
            spacing: 8
            Item { Layout.fillWidth: true }
            // Keyed by position, so that a change of an action's label or state updates its
            // button in place instead of rebuilding the row (a rebuild under a running click
            // handler would pull the handler's context away).
            Repeater {
                model: dialog.actions.length
                AppButton {
                    required property int index
                    readonly property var entry: dialog.actions[index] !== undefined ? dialog.actions[index] : ({})
                    text: entry.text !== undefined ? entry.text : ""
                    variant: entry.variant !== undefined ? entry.variant : "filled"
                    accent: entry.accent !== undefined ? entry.accent : Theme.colors.primary
                    enabled: entry.enabled !== undefined ? entry.enabled : true
                    onClicked: {
                        const host = dialog
                        const keep = host.keepOpen
                        host.actionTriggered(index, text)
                        if (!keep)
                            host.close()
                    }
                }
            }
        }
    }
}
