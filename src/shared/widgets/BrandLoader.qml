import QtQuick
import Tallyvane

// The full loading state of a screen: an entrance (450 ms) and a pulsing logo.
Item {
    id: loader
    property string title: "TallyVane"
    property string message: "Synchronizing your workspace"
    property color accent: "#E53935"
    Accessible.role: Accessible.ProgressBar
    Accessible.name: message

    LoaderCard {
        id: card
        anchors.centerIn: parent
        title: loader.title
        message: loader.message
        accent: loader.accent
        opacity: 0
        scale: 0.94

        SequentialAnimation on pulseScale {
            loops: Animation.Infinite
            running: loader.visible
            NumberAnimation { from: 0.97; to: 1.03; duration: 1400; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 1.03; to: 0.97; duration: 1400; easing.type: Easing.InOutQuad }
        }
        ParallelAnimation {
            running: true
            NumberAnimation { target: card; property: "opacity"; from: 0; to: 1; duration: 450; easing.type: Easing.OutQuad }
            NumberAnimation { target: card; property: "scale"; from: 0.94; to: 1.0; duration: 450; easing.type: Easing.OutCubic }
        }
    }
}
