// Where a save's name really leads. A save replaces the file behind every symbolic link in
// its name, so each link on the way is judged as the kernel judges it when
// fs.protected_symlinks is on: a link in a sticky folder that everyone may write to (/tmp) is
// followed only when it belongs to this user or to the folder's owner. Otherwise anyone who
// may write there could plant a link, as the last part of the name or as a folder in it, that
// makes the save replace or create a file of their choosing.
#pragma once

#include <string>

namespace links {

// The path that target names as the kernel resolves it: every symbolic link followed, and
// every "." and ".." taken where it stands, so that ".." behind a link leaves the folder the
// link led to. No part of the result is a link, "." or ".." (but the leading ".." of a
// relative path that climbs out of the current folder), except a link of the kernel's own in
// /proc that names a pipe or socket by no path, which is kept for the kernel to follow. The
// walk stops at the first part that does
// not exist or is no folder where one is needed; the rest is kept as given, for the calls that use
// it to report. A loop of links gives target itself. Throws EInOutError (access denied) for a link
// that the rule above does not follow.
std::string FollowedPath(const std::string& target);

}  // namespace links
