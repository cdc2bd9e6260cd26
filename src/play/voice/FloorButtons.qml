import QtQuick
import Piecemeal.Play
import Piecemeal.Shell

// The user's own microphone and hand, for the Puzzle page and the workshop lobby.
Row {
    id: buttons

    required property FloorControl floor
    // Somebody else is there to hear.
    required property bool company
    property int kind: Button.Glass

    visible: company || floor.handButtonShown
    spacing: Theme.small

    TableButton {
        // Without a microphone there is nothing to mute, and the button says why.
        readonly property bool missing: buttons.floor.microphoneMissing

        visible: buttons.company
        kind: buttons.kind
        checked: buttons.floor.voiceMuted && !missing
        opacity: missing ? 0.6 : 1
        iconName: missing ? "mic-mute" : checked ? "mic-mute-fill" : "mic-fill"
        text: Terms.get(missing ? "Voice/no_microphone" : checked ? "Voice/unmute" : "Voice/mute")
        onClicked: if (!missing) buttons.floor.OnClick_Mute(true)
    }
    TableButton {
        visible: buttons.floor.handButtonShown
        kind: buttons.kind
        checked: buttons.floor.handRaised
        iconName: checked ? "hand-index-thumb-fill" : "hand-index-thumb"
        text: Terms.get(checked ? "Voice/lower_hand" : "Voice/raise_hand")
        onClicked: buttons.floor.OnClick_RaiseHand(true)
    }
}
