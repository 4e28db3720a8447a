import QtQuick
import QtQuick.Controls
import Tallyvane

// Check-in refused outside the working hours.
AppAlertDialog {
    objectName: "shiftNotStartedDialog"
    iconName: "schedule"
    accent: Theme.status.danger
    title: "Shift Not Started"
    message: "You cannot start your shift at this time.\n\nPlease start your shift between 09:30 AM and 08:00 PM, according to the work schedule assigned to you by HR."
    actions: [{ text: "OK" }]
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
}
