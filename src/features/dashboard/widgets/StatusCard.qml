import QtQuick
import QtQuick.Layouts
import Tallyvane

// Who is signed in, the session's status and the facts of the machine it runs on.
AppCard {
    id: card
    property string name
    property string employeeCode
    property string avatarUrl
    property string statusText
    property string statusVariant: "info"
    property string ipAddress
    property string deviceName
    property string operatingSystem
    property bool online: true
    padding: 20

    ColumnLayout {
        width: card.width - 2 * card.padding
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            Rectangle {
                width: 56
                height: 56
                radius: 28
                color: Theme.alpha(Theme.colors.primary, 0.12)
                clip: true
                Image {
                    id: avatar
                    anchors.fill: parent
                    visible: card.avatarUrl !== "" && status === Image.Ready
                    source: card.avatarUrl
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                }
                AppIcon {
                    anchors.centerIn: parent
                    visible: !avatar.visible
                    name: "person"
                    size: 32
                    color: Theme.colors.primary
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    objectName: "employeeName"
                    Layout.fillWidth: true
                    text: card.name
                    font: Theme.text.titleLarge
                    color: Theme.colors.onSurface
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    Layout.fillWidth: true
                    visible: card.employeeCode !== ""
                    text: "Employee Code : " + card.employeeCode
                    font: Theme.text.bodyMedium
                    color: Theme.colors.onSurfaceVariant
                    elide: Text.ElideRight
                }
            }
            StatusChip {
                objectName: "statusChip"
                label: card.statusText
                variant: card.statusVariant
            }
        }
        Rectangle {
            Layout.fillWidth: true
            height: 1
            color: Theme.colors.outlineVariant
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            InfoTile {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                iconName: "lan"
                label: "IP Address"
                value: card.ipAddress
            }
            InfoTile {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                iconName: "computer"
                label: "Device"
                value: card.deviceName
            }
            InfoTile {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                iconName: "settings_applications"
                label: "Operating System"
                value: card.operatingSystem
            }
            InfoTile {
                objectName: "networkTile"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                iconName: card.online ? "wifi" : "wifi_off"
                label: "Network"
                value: card.online ? "Online" : "Offline"
                valueColor: card.online ? Theme.status.active : Theme.status.offline
            }
        }
    }
}
