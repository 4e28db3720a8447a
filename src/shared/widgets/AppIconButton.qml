import QtQuick
import QtQuick.Controls
import Tallyvane

// An icon-only button (app-bar actions); its accessible name is its tooltip text.
ToolButton {
    id: control
    property string iconName
    property string toolTipText

    implicitWidth: 40
    implicitHeight: 40
    Accessible.role: Accessible.Button
    Accessible.name: toolTipText
    Accessible.onPressAction: if (enabled) clicked()
    ToolTip.visible: hovered && toolTipText !== ""
    ToolTip.text: toolTipText
    ToolTip.delay: 500

    contentItem: AppIcon {
        name: control.iconName
        size: 22
        color: control.enabled ? Theme.colors.onSurfaceVariant : Theme.alpha(Theme.colors.onSurface, 0.38)
    }
    background: Rectangle {
        radius: width / 2
        color: Theme.colors.primary
        opacity: control.pressed ? 0.12 : control.hovered ? 0.08 : control.visualFocus ? 0.10 : 0
    }
}
