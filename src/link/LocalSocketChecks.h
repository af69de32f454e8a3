#pragma once
// Whom the router socket may be trusted with: what sits at a socket path, and who is at the
// other end of a connected socket. The radio's replies and the commands to it pass through
// that socket, and its path is in a folder every local user may write to.

#include <QString>

#include <optional>

#include <sys/types.h>

namespace qb {

enum class SocketPathState {
    Missing,   // nothing at the path
    NotOwn,    // something that is not a socket of this user: a file, a symbolic link, another
               // user's socket; never connected to, never removed
    Answering, // a socket of this user on which a server listens
    Refusing,  // a socket of this user on which nobody listens: left behind by a program gone
    Unusable,  // a socket of this user that could not be tried (no access, path too long)
};

// The path itself (a symbolic link is not followed) is a socket owned by this user.
bool isOwnSocketFile(const QString &path);
// Nothing at all is at the path, not even a dangling symbolic link.
bool nothingAt(const QString &path);

// Looks at the path and, when it holds a socket of this user, tries to connect to it once
// without waiting; the trial connection is closed at once.
SocketPathState socketPathState(const QString &path);

// The user id of the process at the other end of a connected local socket (its credentials
// when it connected or listened); nothing when fd is not such a socket.
std::optional<uid_t> peerUserId(qintptr fd);

// The other end of the connected local socket fd runs as user uid.
bool peerIsUser(qintptr fd, uid_t uid);
// ... as this program's user.
bool peerIsThisUser(qintptr fd);

} // namespace qb
