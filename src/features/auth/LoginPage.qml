import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tallyvane

Page {
    id: page
    objectName: "loginPage"
    property string location
    property string placeholderTitle
    property bool passwordHidden: true
    background: Rectangle { color: Theme.colors.surface }

    Connections {
        target: LoginViewModel
        function onChanged() {
            if (LoginViewModel.loginSucceeded) {
                LoginViewModel.acknowledgeLoginSuccess()
                LoginViewModel.startSignedInServices()
                AppRouter.go("/dashboard")
            }
        }
    }

    AppCard {
        anchors.centerIn: parent
        width: 400
        padding: 28

        ColumnLayout {
            width: parent.width
            spacing: 14

            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "schedule"
                size: 70
                color: Theme.colors.primary
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "Tallyvane"
                font: Theme.text.titleLarge
                color: Theme.colors.onSurface
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "Sign in with your employee account"
                font: Theme.text.bodyMedium
                color: Theme.colors.onSurfaceVariant
            }
            TextField {
                id: emailField
                objectName: "emailField"
                Layout.fillWidth: true
                placeholderText: "Email"
                text: LoginViewModel.email
                enabled: !LoginViewModel.loading
                leftPadding: 40
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                Accessible.name: "Email"
                onTextEdited: LoginViewModel.email = text
                onAccepted: LoginViewModel.submit()
                AppIcon { name: "mail"; size: 20; x: 12; anchors.verticalCenter: parent.verticalCenter }
            }
            TextField {
                id: passwordField
                objectName: "passwordField"
                Layout.fillWidth: true
                placeholderText: "Password"
                text: LoginViewModel.password
                echoMode: page.passwordHidden ? TextInput.Password : TextInput.Normal
                passwordCharacter: "•"
                enabled: !LoginViewModel.loading
                leftPadding: 40
                rightPadding: 44
                Accessible.name: "Password"
                onTextEdited: LoginViewModel.password = text
                onAccepted: LoginViewModel.submit()
                AppIcon { name: "lock"; size: 20; x: 12; anchors.verticalCenter: parent.verticalCenter }
                AppIconButton {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: page.passwordHidden ? "visibility" : "visibility_off"
                    toolTipText: page.passwordHidden ? "Show password" : "Hide password"
                    onClicked: page.passwordHidden = !page.passwordHidden
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 22
                BusyIndicator {
                    anchors.centerIn: parent
                    width: 18
                    height: 18
                    visible: LoginViewModel.loading
                    running: visible
                }
                Text {
                    objectName: "loginError"
                    anchors.fill: parent
                    visible: !LoginViewModel.loading && LoginViewModel.errorText !== ""
                    text: LoginViewModel.errorText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: Theme.colors.error
                    font: Theme.text.bodySmall
                    elide: Text.ElideRight
                }
            }
            AppButton {
                objectName: "loginButton"
                Layout.fillWidth: true
                text: "Login"
                enabled: !LoginViewModel.loading
                onClicked: LoginViewModel.submit()
            }
        }
    }
}
