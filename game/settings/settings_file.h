#pragma once
// Reading and replacing one small file with care, for the GUI's settings: a
// read that cannot block, follow a link or take in a huge file, and a write
// that never leaves a half-written file and never writes through a link.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarn {

// The contents of `path` when it is a regular file (not a link, a FIFO, a
// device or a folder) of at most `largest` bytes; nothing otherwise.
std::optional<std::string> ReadSmallRegularFile(const std::string& path, std::size_t largest);

// Replaces `path` with a file holding `contents`: written to a new file in
// the same folder, flushed to disk, then renamed over `path`, so that the old
// file stays whole until the new one is complete. Whatever `path` is (a file,
// a link, a FIFO) is replaced, never opened or followed. Returns why it
// failed, having removed the new file, or nothing when it succeeded. The new
// file gets the permissions of the regular file it replaces (0600 when there
// is none), so the replacement changes the contents alone; a hard link to the
// old file keeps the old contents. It looks at no other entry of the folder,
// so its cost does not grow with what the folder holds.
// `before_rename`, when given, runs between the flush and the rename: a test
// stops the save there.
std::optional<std::string> ReplaceFile(const std::string& path, std::string_view contents,
                                       void (*before_rename)() = nullptr);

// The most leftover-named entries RemoveLeftoverTemporaries looks at in one
// call: a folder crowded with such names costs no more than this many.
inline constexpr std::size_t kLeftoversLookedAt = 256;

// Leftover new files of saves that died before their rename (ReplaceFile's
// hidden ".NAME.XXXXXX" beside `path`) are removed: regular files of this
// user, named exactly so, that no running save holds. Links, folders, other
// users' files and other names are left alone. Only the first
// kLeftoversLookedAt entries of that name shape, in the folder's own order,
// are looked at: those removed make room for others at the next call, but
// a folder crowded with such names that are not leftovers (another user's)
// may hide one behind them for good, which costs a small file, never a
// pause of the game.
void RemoveLeftoverTemporaries(const std::string& path);

}  // namespace tarn
