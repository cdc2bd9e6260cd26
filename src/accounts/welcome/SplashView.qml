import QtQuick
import QtQuick.Layouts
import Piecemeal.Accounts
import Piecemeal.Shell

// The greeting stands in the middle, and moves aside (or up, in a narrow window) when there is a form to offer.
FocusTrap {
    id: view

    required property SplashScreen page
    readonly property bool wide: page.useWideLayout
    readonly property real formShare: page.formPanel.alpha

    content: [
        Rectangle {
            anchors.fill: parent

            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: Theme.page
                }
                GradientStop {
                    position: 1
                    color: Theme.accentSoft
                }
            }

            Blocker {}
        },
        ColumnLayout {
            id: greeting

            readonly property real centredY: (view.height - height) / 2

            x: (view.width - width - (view.wide ? (form.width + Theme.huge) * view.formShare : 0)) / 2
            y: view.wide ? centredY : centredY + view.page.slide * Math.min(0, form.restingY - Theme.large - height - centredY)
            width: Math.min(Theme.dp(440), view.wide ? view.width * 0.46 : view.width * 0.9)
            spacing: Theme.medium

            Illustration {
                Layout.fillWidth: true
                implicitHeight: Math.min(greeting.width * 0.8, view.height * (view.wide ? 0.56 : 0.3))
                name: "landscape"
            }
            Logo {
                Layout.alignment: Qt.AlignHCenter
                size: Math.min(Theme.dp(54), greeting.width / 6)
            }
            Paragraph {
                text: Terms.get("Splash/tagline")
                color: Theme.muted
                font.pixelSize: Theme.dp(15)
                horizontalAlignment: Text.AlignHCenter
            }
        },
        SplashForm {
            id: form

            readonly property real restingY: view.wide ? (view.height - height) / 2 : view.height - height - Math.max(Theme.pageMargin, (view.height - height - greeting.height) / 2 - Theme.large)

            x: view.wide ? greeting.x + greeting.width + Theme.huge : (view.width - width) / 2
            // In a narrow window it rises from below while the greeting makes room.
            y: view.wide ? restingY : restingY + (1 - view.page.slide) * Math.max(0, greeting.centredY + greeting.height + Theme.large - restingY)
            width: Math.min(Theme.dp(360), view.wide ? view.width * 0.44 : view.width - 2 * Theme.pageMargin)
            visible: view.page.formPanel.active
            opacity: view.formShare
            page: view.page
            onVisibleChanged: if (visible)
                firstField.forceActiveFocus()
        }
    ]
    // It lets go as it begins to close. Any later, and it would take the keyboard from the terms.
    holds: visible && page.open
    firstFocus: form.visible ? form.firstField : null
}
