import QtQuick
import QtQuick.Controls
import Tallyvane

// Stands in for a screen that is still to come.
AppScaffold {
    property string location
    property string placeholderTitle
    title: placeholderTitle

    EmptyStateView {
        anchors.centerIn: parent
        icon: "construction"
        message: placeholderTitle + " is coming soon."
    }
}
