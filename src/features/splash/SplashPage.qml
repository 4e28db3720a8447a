import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tallyvane

Page {
    id: page
    objectName: "splashPage"
    property string location
    property string placeholderTitle
    background: Rectangle { color: Theme.colors.primary }

    Column {
        anchors.centerIn: parent
        spacing: 0

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "timer"
            size: 90
            color: Theme.colors.onPrimary
        }
        Item { width: 1; height: 24 }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Tallyvane"
            font: Theme.text.headlineSmall
            color: Theme.colors.onPrimary
        }
        Item { width: 1; height: 8 }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Employee Productivity Tracker"
            font.pixelSize: 16
            color: Theme.alpha(Theme.colors.onPrimary, 0.8)
        }
        Item { width: 1; height: 40 }
        BusyIndicator {
            objectName: "splashProgress"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: SplashViewModel.isLoading
            running: visible
            Material.accent: Theme.colors.onPrimary
        }
    }

    Connections {
        target: SplashViewModel
        function onRouteDecided(route) {
            // Only while the splash screen is still the current screen.
            if (page.StackView.status === StackView.Active)
                AppRouter.replace(route)
        }
    }

    // Run the decision once the screen's own set-up has finished.
    Component.onCompleted: Qt.callLater(function() { SplashViewModel.start() })
}
