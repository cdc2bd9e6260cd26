import QtQuick
import Piecemeal.Shell

PageFrame {
    id: view

    required property ContactUsPage page

    title: Terms.get("Menu/contact_us")
    maximumWidth: Theme.readingWidth
    onBack: page.OnClick_Back()

    EmptyState {
        iconName: "chat-heart"
        title: Terms.get("Contact Page/heading")
        text: Terms.get("Contact Page/text")
    }
    ContactCards {
        page: view.page
    }
}
