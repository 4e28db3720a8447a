import QtQuick
import QtQuick.Controls
import QtTest
import Tallyvane

Item {
    id: root
    width: 1100
    height: 730

    // Stands in for a TrackingInterruptionDialogViewModel.
    component InterruptionModel: QtObject {
        property string gapText: "2m 5s"
        property bool busy: false
        property int resumes: 0
        property int ends: 0
        property bool closedByDialog: false
        signal closeRequested()
        signal failed(string message)
        function resume() { if (!busy) { busy = true; resumes++ } }
        function endSession() { if (!busy) { busy = true; ends++ } }
        function dialogClosed() { closedByDialog = true }
    }
    // Stands in for an OfficeActivityExpiredDialogViewModel.
    component ExpiredModel: QtObject {
        property int secondsLeft: 10
        property bool extendMode: false
        property int extendMinutes: 10
        property int ended: 0
        property int extended: 0
        signal closeRequested()
        function endNow() { ended++; closeRequested() }
        function chooseExtend() { extendMode = true }
        function confirmExtend() { if (extendMinutes > 0) { extended++; closeRequested() } }
        function dialogClosed() {}
    }

    Component { id: interruptionModel; InterruptionModel {} }
    Component { id: expiredModel; ExpiredModel {} }
    Component { id: interruptionDialog; TrackingInterruptionDialog {} }
    Component { id: expiredDialog; OfficeActivityExpiredDialog {} }
    Component { id: shiftDialog; ShiftNotStartedDialog {} }
    Component { id: startDialog; OfficeActivityStartDialog {} }

    TestCase {
        name: "DashboardDialogs"
        when: windowShown

        function buttons(item, out) {
            if (!item)
                return out
            if (item.Accessible && item.Accessible.role === Accessible.Button && item.visible)
                out.push(item)
            for (let i = 0; i < item.children.length; ++i)
                buttons(item.children[i], out)
            return out
        }
        function button(dialog, text) {
            const found = buttons(dialog.contentItem, []).filter(b => b.text === text)
            verify(found.length === 1, "one button \"" + text + "\"")
            return found[0]
        }
        function texts(item, out) {
            if (!item)
                return out
            if (item.text !== undefined && item.visible && typeof item.text === "string")
                out.push(item.text)
            for (let i = 0; i < item.children.length; ++i)
                texts(item.children[i], out)
            return out
        }

        function test_shiftNotStarted() {
            const dialog = createTemporaryObject(shiftDialog, root)
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Shift Not Started")
            compare(dialog.message, "You cannot start your shift at this time.\n\nPlease start your shift between 09:30 AM and 08:00 PM, according to the work schedule assigned to you by HR.")
            mouseClick(button(dialog, "OK"))
            tryCompare(dialog, "visible", false)
        }

        function test_interruptionDialogRunsOneChoiceAndClosesOnlyWhenDone() {
            const model = createTemporaryObject(interruptionModel, root)
            const dialog = interruptionDialog.createObject(root, { model: model })
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Tracking Interrupted")
            compare(findChild(dialog.contentItem, "interruptionGap").text, "2m 5s")
            verify(texts(dialog.contentItem, []).indexOf("Interruption so far: ") >= 0)
            model.gapText = "2m 6s"
            compare(findChild(dialog.contentItem, "interruptionGap").text, "2m 6s")

            // Escape does not close it.
            keyClick(Qt.Key_Escape)
            verify(dialog.visible)

            mouseClick(button(dialog, "Resume Work"))
            compare(model.resumes, 1)
            verify(dialog.visible, "stays open while the action runs")
            tryCompare(button(dialog, "Resume Work"), "enabled", false)
            compare(button(dialog, "End Session").enabled, false)

            model.closeRequested()
            tryCompare(model, "closedByDialog", true)
        }

        function test_expiredDialogCountdownThenExtend() {
            const model = createTemporaryObject(expiredModel, root)
            const dialog = expiredDialog.createObject(root, { model: model })
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Office Activity")
            const countdown = findChild(dialog.contentItem, "countdownText")
            compare(countdown.text, "Automatically ending in 10 seconds.")
            model.secondsLeft = 7
            compare(countdown.text, "Automatically ending in 7 seconds.")

            mouseClick(button(dialog, "Extend"))
            compare(dialog.title, "Extend Office Activity")
            keyClick(Qt.Key_Escape)
            verify(dialog.visible)
            model.extendMinutes = 0
            tryCompare(button(dialog, "Extend"), "enabled", false)
            model.extendMinutes = 20
            tryCompare(button(dialog, "Extend"), "enabled", true)
            mouseClick(button(dialog, "Extend"))
            compare(model.extended, 1)
            tryVerify(function() { return dialog.visible !== true }, 1000, "closed (and destroyed)")
        }

        function test_startDialogDefaultsToTenMinutesOfTheFirstType() {
            const dialog = createTemporaryObject(startDialog, root)
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Start Office Activity")
            tryCompare(OfficeActivityViewModel, "typesLoading", false)
            compare(dialog.shownType, OfficeActivityViewModel.activityTypes[0])
            compare(dialog.selectedMinutes, 10)
            mouseClick(button(dialog, "Start Activity"))
            tryCompare(dialog, "visible", false)
            verify(OfficeActivityViewModel.isRunning)
            compare(OfficeActivityViewModel.activityType, OfficeActivityViewModel.activityTypes[0])
            OfficeActivityViewModel.endActivity()
        }

        function test_customDurationNeedsAWholeNumber() {
            const dialog = createTemporaryObject(startDialog, root)
            dialog.open()
            tryCompare(dialog, "opened", true)
            const selector = findChild(dialog.contentItem, "durationSelector")
            let customRow = null
            for (let i = 0; i < selector.children.length; ++i)
                if (selector.children[i].text === "Custom")
                    customRow = selector.children[i]
            verify(customRow !== null)
            mouseClick(customRow)
            const field = findChild(dialog.contentItem, "customMinutesField")
            tryCompare(field, "visible", true)
            compare(dialog.selectedMinutes, 0)
            compare(button(dialog, "Start Activity").enabled, false)
            mouseClick(field)
            keyClick(Qt.Key_A)
            compare(button(dialog, "Start Activity").enabled, false)
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_4)
            keyClick(Qt.Key_5)
            compare(dialog.selectedMinutes, 45)
            compare(button(dialog, "Start Activity").enabled, true)
            mouseClick(button(dialog, "Cancel"))
            tryCompare(dialog, "visible", false)
            verify(!OfficeActivityViewModel.isRunning)
        }
    }
}
