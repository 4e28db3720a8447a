import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyvane

// The signed-in home: the session's status, its three clocks and the working controls. It
// opens the interruption and office-activity-expired dialogs on its own.
AppScaffold {
    id: page
    objectName: "dashboardPage"
    property string location
    property string placeholderTitle
    readonly property var vm: DashboardViewModel

    titleImage: ThemeModeController.mode === ThemeModeController.Dark
                ? "qrc:/Tallyvane/assets/images/img-white.png" : "qrc:/Tallyvane/assets/images/img.png"
    actions: [
        AppIconButton { iconName: "assessment"; toolTipText: "Reports"; onClicked: AppRouter.push("/reports") },
        AppIconButton { iconName: "view_list"; toolTipText: "Session Wise Report"; onClicked: AppRouter.push("/session-reports") },
        AppIconButton { iconName: "timeline"; toolTipText: "Session Timeline"; onClicked: AppRouter.push("/session-timeline") },
        AppIconButton { iconName: "work"; toolTipText: "Office Activity"; onClicked: page.openOfficeActivity() },
        AppIconButton { iconName: "account_circle"; toolTipText: "Profile"; onClicked: AppRouter.push("/profile") },
        AppIconButton { iconName: "settings"; toolTipText: "Settings"; onClicked: AppRouter.push("/settings") }
    ]

    // After the first frame, as every new dashboard screen does.
    Component.onCompleted: Qt.callLater(function() {
        DashboardViewModel.initialize()
        page.showPendingInterruption()
        page.showExpiredActivity()
    })

    function showError(message) {
        const window = ApplicationWindow.window
        if (window && window.appDialog)
            window.appDialog.showError(message)
    }

    function showPendingInterruption() {
        if (!DashboardViewModel.hasPendingInterruption)
            return
        const model = DashboardViewModel.takePendingInterruption()
        if (model)
            interruptionDialog.createObject(page, { model: model }).open()
    }

    function showExpiredActivity() {
        if (!OfficeActivityViewModel.expired)
            return
        const model = OfficeActivityViewModel.takeExpired()
        if (model)
            expiredDialog.createObject(page, { model: model }).open()
    }

    function openOfficeActivity() {
        startDialog.createObject(page).open()
    }

    Connections {
        target: DashboardViewModel
        function onChanged() { page.showPendingInterruption() }
        function onShiftNotStarted() { shiftDialog.createObject(page).open() }
        function onActionFailed(message) { page.showError(message) }
    }
    Connections {
        target: OfficeActivityViewModel
        function onChanged() { page.showExpiredActivity() }
    }

    Component { id: interruptionDialog; TrackingInterruptionDialog {} }
    Component { id: expiredDialog; OfficeActivityExpiredDialog {} }
    Component {
        id: startDialog
        OfficeActivityStartDialog { onClosed: destroy() }
    }
    Component {
        id: shiftDialog
        ShiftNotStartedDialog { onClosed: destroy() }
    }

    BrandLoader {
        anchors.fill: parent
        visible: page.vm.loading
    }

    EmptyStateView {
        objectName: "dashboardEmptyState"
        anchors.centerIn: parent
        visible: !page.vm.loading && !page.vm.hasData
        icon: page.vm.errorText !== "" ? "error_outline" : "inbox"
        message: page.vm.errorText !== "" ? page.vm.errorText : "No active session found."
        actionLabel: page.vm.errorText !== "" ? "Retry" : ""
        action: function() { DashboardViewModel.initialize() }
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        visible: !page.vm.loading && page.vm.hasData
        contentWidth: availableWidth

        ColumnLayout {
            width: scroller.availableWidth
            spacing: 20

            Item { Layout.preferredHeight: 4 }
            StatusCard {
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                name: page.vm.displayName
                employeeCode: page.vm.employeeCode
                avatarUrl: page.vm.avatarUrl
                statusText: page.vm.statusText
                statusVariant: page.vm.statusVariant
                ipAddress: page.vm.ipAddress
                deviceName: page.vm.deviceName
                operatingSystem: page.vm.operatingSystem
                online: page.vm.online
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                spacing: 20
                TimerCard {
                    objectName: "workingTimeCard"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    title: "Working Time"
                    tone: DashboardViewModel.timerTone(title)
                    iconName: "work_history"
                    duration: page.vm.workTime
                }
                TimerCard {
                    objectName: "breakTimeCard"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    title: "Break Time"
                    tone: DashboardViewModel.timerTone(title)
                    iconName: "free_breakfast"
                    duration: page.vm.breakTime
                }
                TimerCard {
                    objectName: "idleTimeCard"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    title: "Idle Time"
                    tone: DashboardViewModel.timerTone(title)
                    iconName: "hourglass_empty"
                    duration: page.vm.idleTime
                }
            }
            ActionButtons {
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                isSessionActive: page.vm.isSessionActive
                isOnBreak: page.vm.isOnBreak
                stateText: page.vm.workingStateText
                onCheckIn: DashboardViewModel.checkIn()
                onCheckOut: DashboardViewModel.checkOut()
                onTakeBreak: DashboardViewModel.takeBreak()
                onResumeWork: DashboardViewModel.resumeWork()
            }
            Item { Layout.preferredHeight: 8 }
        }
    }
}
