<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
<name/>
<message id="About Page/credits"><source/><translation>Made with Qt and Bullet Physics. Symbols from Bootstrap Icons; type set in Inter and Noto.</translation></message>
<message id="About Page/heading"><source/><translation>A table big enough for everyone</translation></message>
<message id="About Page/our_story"><source/><translation>Our story</translation></message>
<message id="About Page/story_pace"><source/><translation>There is nothing to win and no hurry. Leave whenever you like: the puzzle will be just as you left it, unless a friend has put in a few more pieces.</translation></message>
<message id="About Page/story_table"><source/><translation>A jigsaw left out on a table gathers people. Someone finds a corner, someone else takes on the sky, and before long everybody is talking.</translation></message>
<message id="About Page/story_together"><source/><translation>Piecemeal is that table for people who are not in the same room. Everyone sees the same pieces move at the same moment, and can chat or talk while they work.</translation></message>
<message id="Contact Page/artist"><source/><translation>Visit the artists</translation></message>
<message id="Contact Page/artist_text"><source/><translation>See where the pictures in the library come from.</translation></message>
<message id="Contact Page/developer"><source/><translation>Write to the developers</translation></message>
<message id="Contact Page/developer_text"><source/><translation>Report a problem or suggest something new.</translation></message>
<message id="Contact Page/heading"><source/><translation>We’d love to hear from you</translation></message>
<message id="Contact Page/text"><source/><translation>A question, an idea, or a piece that just won’t fit? Get in touch.</translation></message>
<message id="General/app_name"><source/><translation>Piecemeal</translation></message>
<message id="General/back"><source/><translation>Back</translation></message>
<message id="General/cancel"><source/><translation>Cancel</translation></message>
<message id="General/close"><source/><translation>Close</translation></message>
<message id="General/details"><source/><translation>Details</translation></message>
<message id="General/exit"><source/><translation>Exit</translation></message>
<message id="General/hide_password"><source/><translation>Hide password</translation></message>
<message id="General/no"><source/><translation>No</translation></message>
<message id="General/okay"><source/><translation>OK</translation></message>
<message id="General/please_wait"><source/><translation>Please wait</translation></message>
<message id="General/setting_the_table"><source/><translation>Setting the table…</translation></message>
<message id="General/show_password"><source/><translation>Show password</translation></message>
<message id="General/yes"><source/><translation>Yes</translation></message>
<message id="Help Page/account"><source/><translation>Keeping your puzzles</translation></message>
<message id="Help Page/account_text"><source/><translation>You play as a guest of this device until you add an e-mail address and a password in Settings. After that you can log in anywhere.</translation></message>
<message id="Help Page/pieces"><source/><translation>Moving pieces</translation></message>
<message id="Help Page/pieces_text"><source/><translation>Drag a piece and let go. Next to its neighbour it clicks into place, and from then on they move as one. On its spot on the board it settles for good.</translation></message>
<message id="Help Page/rotate"><source/><translation>Turning pieces</translation></message>
<message id="Help Page/rotate_text"><source/><translation>If the puzzle was started with turned pieces, tap a piece to give it a quarter turn, or twist it with two fingers.</translation></message>
<message id="Help Page/select"><source/><translation>Moving many at once</translation></message>
<message id="Help Page/select_text"><source/><translation>Switch on select mode, or hold Shift or Ctrl, then sweep over pieces or drag a box around them. Dragging one of them moves them all.</translation></message>
<message id="Help Page/sort"><source/><translation>Sorting</translation></message>
<message id="Help Page/sort_text"><source/><translation>Press and hold, or right-click, an empty spot to gather pieces there: the edges, one colour, or one part of the picture. The puzzle’s host decides whether sorting is allowed.</translation></message>
<message id="Help Page/start"><source/><translation>Starting a puzzle</translation></message>
<message id="Help Page/start_text"><source/><translation>Pick a picture in the library and choose how many pieces to cut it into. Your progress is saved as you play, and My puzzles takes you back to it.</translation></message>
<message id="Help Page/talk"><source/><translation>Chat and voice</translation></message>
<message id="Help Page/talk_text"><source/><translation>Write in the chat or just talk. Tap a player’s name to mute them for yourself, or your own to mute your microphone or raise your hand.</translation></message>
<message id="Help Page/together"><source/><translation>Playing together</translation></message>
<message id="Help Page/together_text"><source/><translation>Every puzzle has a join code of six characters. Friends type it on their home page and arrive at your table. You can also invite them by name or e-mail from the puzzle’s Friends page.</translation></message>
<message id="Help Page/view"><source/><translation>Looking around</translation></message>
<message id="Help Page/view_text"><source/><translation>Drag the bare table to slide the view. Pinch, or turn the mouse wheel, to zoom. Drag with the right mouse button to tilt the table.</translation></message>
<message id="Help Page/workshops"><source/><translation>Workshops</translation></message>
<message id="Help Page/workshops_text"><source/><translation>In a workshop a host shows pictures to the whole group and sends small teams off to puzzles of their own. Join one with the code that your host gives you.</translation></message>
<message id="Menu/about_us"><source/><translation>About</translation></message>
<message id="Menu/contact_us"><source/><translation>Contact</translation></message>
<message id="Menu/custom_puzzles"><source/><translation>Custom puzzles</translation></message>
<message id="Menu/help"><source/><translation>Help</translation></message>
<message id="Menu/home"><source/><translation>Home</translation></message>
<message id="Menu/join"><source/><translation>Join a puzzle</translation></message>
<message id="Menu/language"><source/><translation>Language</translation></message>
<message id="Menu/library"><source/><translation>Library</translation></message>
<message id="Menu/log_in"><source/><translation>Log in</translation></message>
<message id="Menu/menu"><source/><translation>Menu</translation></message>
<message id="Menu/my_puzzles"><source/><translation>My puzzles</translation></message>
<message id="Menu/open_puzzles"><source/><translation>Open puzzles</translation></message>
<message id="Menu/settings"><source/><translation>Settings</translation></message>
<message id="Menu/stats"><source/><translation>Stats</translation></message>
<message id="Menu/workshops"><source/><translation>Workshops</translation></message>
</context>
</TS>
