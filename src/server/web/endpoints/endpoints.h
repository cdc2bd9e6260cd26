#pragma once

#include "server/web/call.h"

/// One function for each endpoint, named after it. Each returns the reply or throws a `Refusal`;
/// docs/protocol.md lists the fields, the keys and the codes.
namespace piecemeal::server {

// connect.cpp
Reply Connect(const Call& _call);
Reply GetFigures(const Call& _call);

// reports.cpp
Reply ClientLog(const Call& _call);
Reply PuzzleComplete(const Call& _call);
Reply Ranks(const Call& _call);

// passwords.cpp
Reply LogIn(const Call& _call);
Reply LogOut(const Call& _call);
Reply CreatePassword(const Call& _call);
Reply ChangePassword(const Call& _call);

// profile.cpp
Reply ChangeUsername(const Call& _call);
Reply TermsAccepted(const Call& _call);
Reply TutorialCompleted(const Call& _call);
Reply SetShowStats(const Call& _call);
Reply AddFriend(const Call& _call);
Reply RemoveFriend(const Call& _call);

// email_address.cpp
Reply ChangeEmail(const Call& _call);
Reply ResetPassword(const Call& _call);
// The pages that the links in its mails lead to.
WebResponse ConfirmEmail(const Call& _call);
WebResponse KeepEmail(const Call& _call);

// joining.cpp
Reply StartPuzzle(const Call& _call);
Reply LookupCode(const Call& _call);
Reply JoinByCode(const Call& _call);
Reply JoinByInvitation(const Call& _call);
Reply JoinOpenPuzzle(const Call& _call);
Reply JoinByWorkshop(const Call& _call);
Reply GetOpenPuzzles(const Call& _call);
Reply GetPuzzleInstance(const Call& _call);

// saving.cpp
Reply LoadState(const Call& _call);
Reply SaveState(const Call& _call);

// inviting.cpp
Reply InviteByUsername(const Call& _call);
Reply InviteByID(const Call& _call);
Reply InviteByEmail(const Call& _call);
Reply CancelInvitation(const Call& _call);
Reply RemovePlayer(const Call& _call);

// uploads.cpp
Reply UploadCustomPuzzle(const Call& _call);
Reply DeleteCustomPuzzle(const Call& _call);
Reply UploadWorkshopImage(const Call& _call);
/// After a picture's address has left a workshop's list: deletes the picture, if it was uploaded
/// for that workshop and is not in the list again.
void DeleteRemovedPicture(const Call& _call, int _workshopID, std::string_view _url);

// workshops.cpp
Reply StartWorkshop(const Call& _call);
Reply EnterWorkshop(const Call& _call);
Reply JoinWorkshopByCode(const Call& _call);
Reply ResetWorkshop(const Call& _call);
Reply ModifyWorkshop(const Call& _call);

}  // namespace piecemeal::server
