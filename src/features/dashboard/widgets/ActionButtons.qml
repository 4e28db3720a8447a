import QtQuick
import QtQuick.Layouts
import Tallyvane

// The two controls that drive the session, and a strip that says where the work clock stands.
AppCard {
    id: card
    property bool isSessionActive: false
    property bool isOnBreak: false
    property string stateText
    signal checkIn()
    signal checkOut()
    signal takeBreak()
    signal resumeWork()
    padding: 20

    readonly property color firstColor: isSessionActive ? Theme.status.danger : Theme.status.active
    readonly property color secondColor: isOnBreak ? Theme.status.onBreak : Theme.status.warning
    readonly property color stripColor: isSessionActive ? Theme.status.active : Theme.colors.onSurfaceVariant

    ColumnLayout {
        width: card.width - 2 * card.padding
        spacing: 16

        AppSectionTitle { text: "Working Controls" }

        Flow {
            Layout.fillWidth: true
            spacing: 16
            AppButton {
                objectName: "primaryControl"
                width: 220
                height: 48
                text: card.isSessionActive ? "Check Out" : "Check In"
                iconName: card.isSessionActive ? "stop" : "play_arrow"
                accent: card.firstColor
                contentColor: Theme.contentOn(card.firstColor)
                onClicked: card.isSessionActive ? card.checkOut() : card.checkIn()
            }
            AppButton {
                objectName: "breakControl"
                width: 220
                height: 48
                text: card.isOnBreak ? "Resume Work" : "Take Break"
                iconName: card.isOnBreak ? "play_arrow" : "free_breakfast"
                enabled: card.isSessionActive
                accent: card.secondColor
                contentColor: Theme.contentOn(card.secondColor)
                onClicked: card.isOnBreak ? card.resumeWork() : card.takeBreak()
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 44
            radius: 10
            color: Theme.alpha(card.stripColor, 0.12)
            Accessible.role: Accessible.StaticText
            Accessible.name: card.stateText
            Row {
                anchors.verticalCenter: parent.verticalCenter
                x: 14
                spacing: 10
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: card.isSessionActive ? "check_circle" : "pause_circle"
                    size: 20
                    color: card.stripColor
                }
                Text {
                    objectName: "workingStateText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.stateText
                    font: Theme.text.labelLarge
                    color: card.stripColor
                }
            }
        }
    }
}
