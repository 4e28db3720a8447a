import QtQuick
import QtQuick.Layouts
import Tallyvane

// One running clock: a tinted badge with the icon, the title and the time as HH:MM:SS.
AppCard {
    id: card
    property string title
    property string duration: "00:00:00"
    property string iconName: "schedule"
    // The palette entry for the title ("working time" → active, ...).
    property string tone: "info"
    readonly property color toneColor: Theme.status[tone] !== undefined ? Theme.status[tone] : Theme.status.info
    padding: 20

    ColumnLayout {
        width: card.width - 2 * card.padding
        spacing: 12
        Accessible.role: Accessible.StaticText
        Accessible.name: card.title + " " + card.duration

        Rectangle {
            width: 44
            height: 44
            radius: 22
            color: Theme.alpha(card.toneColor, 0.12)
            AppIcon {
                anchors.centerIn: parent
                name: card.iconName
                size: 24
                color: card.toneColor
            }
        }
        Text {
            text: card.title
            font: Theme.text.bodyMedium
            color: Theme.colors.onSurfaceVariant
        }
        Text {
            objectName: "timerValue"
            text: card.duration
            font: Theme.text.headlineSmall
            color: Theme.colors.onSurface
        }
    }
}
