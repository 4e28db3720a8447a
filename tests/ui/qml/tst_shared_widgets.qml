import QtQuick
import QtQuick.Controls
import QtTest
import Tallyvane

Item {
    id: root
    width: 1100
    height: 730

    Component { id: button; AppButton { text: "Check In" } }
    Component { id: iconButton; AppIconButton { iconName: "person"; toolTipText: "Profile" } }
    Component { id: card; AppCard { Text { text: "inside" } } }
    Component { id: sectionTitle; AppSectionTitle { text: "Today" } }
    Component { id: chip; StatusChip { label: "Working"; variant: "active" } }
    Component { id: emptyState; EmptyStateView { message: "Nothing yet" } }
    Component { id: scaffold; AppScaffold { title: "Reports"; actions: [AppIconButton { iconName: "refresh"; toolTipText: "Refresh" }] } }
    Component { id: alertDialog; AppAlertDialog { title: "Title"; message: "Body"; actions: [{ text: "OK" }] } }
    Component { id: appDialog; AppDialog {} }
    Component { id: snackbar; AppSnackbar {} }
    Component { id: logo; Logo {} }
    Component { id: brandLoader; BrandLoader {} }
    Component { id: loaderCard; LoaderCard { title: "TallyVane"; message: "Synchronizing your workspace" } }
    Component { id: statusText; AnimatedStatusText { message: "Loading" } }
    Component { id: progressBar; BrandProgressBar { width: 200 } }
    Component { id: icon; AppIcon { name: "timer" } }

    TestCase {
        name: "SharedWidgets"
        when: windowShown

        function test_everyComponentLoads_data() {
            return [button, iconButton, card, sectionTitle, chip, emptyState, scaffold, alertDialog, appDialog,
                    snackbar, logo, brandLoader, loaderCard, statusText, progressBar, icon].map(
                        (c, i) => ({ tag: "component " + i, component: c }))
        }
        function test_everyComponentLoads(data) {
            const object = createTemporaryObject(data.component, root)
            verify(object !== null, "created")
        }

        function test_buttonAccessibility() {
            const b = createTemporaryObject(button, root)
            compare(b.Accessible.name, "Check In")
            const i = createTemporaryObject(iconButton, root)
            compare(i.Accessible.name, "Profile")
        }

        function test_emptyStateAction_data() {
            return [
                { tag: "label without action", label: "Retry", action: null, shown: false },
                { tag: "action without label", label: "", action: function() {}, shown: false },
                { tag: "label and action", label: "Retry", action: function() {}, shown: true }
            ]
        }
        function test_emptyStateAction(data) {
            const view = createTemporaryObject(emptyState, root, { actionLabel: data.label, action: data.action })
            compare(view.hasAction, data.shown)
            const actionButton = findChild(view, "emptyStateAction")
            compare(actionButton.visible, data.shown)
        }

        function test_escapeClosesTheAlertDialog() {
            const d = createTemporaryObject(alertDialog, root)
            d.open()
            tryCompare(d, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(d, "visible", false)
        }

        function test_showInfoAndShowError() {
            const host = createTemporaryObject(appDialog, root)
            let closed = 0
            const info = host.showInfo(function() { closed++ })
            tryCompare(info, "opened", true)
            compare(info.title, "Session Expired")
            compare(info.message, "Your session has expired. Please log in again.")
            compare(info.actions[0].text, "OK")
            info.close()
            tryVerify(function() { return closed === 1 }, 2000, "completes when closed")

            const error = host.showError("The server said no.")
            compare(error.title, "Could Not Complete")
            compare(error.message, "The server said no.")
            compare(error.actions[0].text, "Close")
            error.close()
        }

        function test_showSuccessTwiceShowsOnlyTheSecond() {
            const bar = createTemporaryObject(snackbar, root)
            bar.showSuccess("Saved")
            bar.showSuccess("Theme updated")
            tryCompare(bar, "opened", true)
            compare(bar.message, "Theme updated")
            compare(findChild(bar.contentItem, "snackbarText").text, "Theme updated")
        }

        function test_missingLogoShowsTheLetterSquare() {
            const good = createTemporaryObject(logo, root)
            tryCompare(good, "imageLoaded", true)
            compare(findChild(good, "logoFallback").visible, false)
            const missing = createTemporaryObject(logo, root, { source: "qrc:/Tallyvane/assets/icons/missing.png" })
            tryCompare(findChild(missing, "logoFallback"), "visible", true)
        }

        function test_durationFormatter() {
            compare(DurationFormatter.format(3725), "01:02:05")
        }
    }
}
