import QtQuick
import Tallyvane

Text {
    font: Theme.text.titleMedium
    color: Theme.colors.onSurface
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
