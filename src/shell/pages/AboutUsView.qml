import QtQuick
import QtQuick.Layouts
import Piecemeal.Shell

PageFrame {
    id: view

    required property AboutUsPage page

    title: Terms.get("Menu/about_us")
    maximumWidth: Theme.dp(1000)
    onBack: page.OnClick_Back()

    actions: Tabs {
        Layout.fillWidth: Theme.narrow
        model: [Terms.get("About Page/our_story"), Terms.get("Menu/contact_us")]
        selected: view.page.storyShown ? 0 : 1
        onActivated: index => index === 0 ? view.page.OnClick_OurStoryNav() : view.page.OnClick_ContactUsNav()
    }

    GridLayout {
        visible: view.page.storyShown
        columns: Theme.narrow ? 1 : 2
        columnSpacing: Theme.huge
        rowSpacing: Theme.medium

        Illustration {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: view.columnWidth * (Theme.narrow ? 0.8 : 0.42)
            implicitHeight: implicitWidth * 0.81
            name: "landscape"
        }
        ColumnLayout {
            spacing: Theme.medium

            Heading {
                Layout.fillWidth: true
                text: Terms.get("About Page/heading")
                color: Theme.accent
                wrapMode: Text.Wrap
            }
            Paragraph {
                text: Terms.get("About Page/story_table")
            }
            Paragraph {
                text: Terms.get("About Page/story_together")
            }
            Paragraph {
                text: Terms.get("About Page/story_pace")
            }
            Divider {}
            Paragraph {
                text: Terms.get("About Page/credits")
                color: Theme.muted
                font.pixelSize: Theme.captionSize
            }
        }
    }
    ColumnLayout {
        visible: !view.page.storyShown
        spacing: view.spacing

        EmptyState {
            iconName: "chat-heart"
            title: Terms.get("Contact Page/heading")
            text: Terms.get("Contact Page/text")
        }
        ContactCards {
            page: view.page
        }
    }
}
