import QtQuick
import Tallyvane

// The product logo; when the image cannot be loaded, a gradient square with the initial.
Item {
    id: logo
    property color accent: Theme.colors.primary
    property url source: "qrc:/Tallyvane/assets/icons/app_icon1.png"
    readonly property bool imageLoaded: image.status === Image.Ready
    width: 72
    height: 72

    Image {
        id: image
        anchors.fill: parent
        source: logo.source
        sourceSize: Qt.size(144, 144)
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
    Canvas {
        id: fallback
        objectName: "logoFallback"
        anchors.fill: parent
        visible: !logo.imageLoaded
        onVisibleChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const r = 18
            const gradient = ctx.createLinearGradient(0, 0, width, height)
            gradient.addColorStop(0, logo.accent)
            gradient.addColorStop(1, Theme.alpha(logo.accent, 0.75))
            ctx.fillStyle = gradient
            ctx.beginPath()
            ctx.roundedRect(0, 0, width, height, r, r)
            ctx.fill()
        }
        Text {
            anchors.centerIn: parent
            text: "T"
            color: "white"
            font.pixelSize: 30
            font.bold: true
        }
    }
}
