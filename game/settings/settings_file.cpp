#include "game/settings/settings_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace tarn {
namespace {

// The failed step and the system's reason, taken from errno.
std::string Failure(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadSmallRegularFile(const std::string& path, std::size_t largest) {
  // O_NOFOLLOW: a link is refused, not followed. O_NONBLOCK: opening a FIFO
  // returns at once instead of waiting for a writer; it is then refused as
  // not regular.
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> contents;
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<std::uintmax_t>(info.st_size) <= largest) {
    // One byte more than allowed is asked for: a file that grew since the
    // look at its size is ignored whole, never cut.
    std::string bytes(largest + 1, '\0');
    std::size_t read_so_far = 0;
    bool failed = false;
    while (read_so_far < bytes.size()) {
      const ssize_t got = read(fd, bytes.data() + read_so_far, bytes.size() - read_so_far);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) failed = true;
      if (got <= 0) break;
      read_so_far += static_cast<std::size_t>(got);
    }
    if (!failed && read_so_far <= largest) {
      bytes.resize(read_so_far);
      contents = std::move(bytes);
    }
  }
  close(fd);
  return contents;
}

namespace {

// The name a save gives its new file beside `target`, with mkstemp's six
// placeholder characters still to be filled in.
std::string TemporaryPattern(const std::filesystem::path& target) {
  return (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
}

// Whether `name` is one that mkstemp can make of the pattern for the file
// named `file`: a dot, that name, a dot and six letters or digits.
bool IsTemporaryName(std::string_view name, std::string_view file) {
  const std::string prefix = "." + std::string(file) + ".";
  if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) return false;
  for (const char c : name.substr(prefix.size())) {
    const bool letter_or_digit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letter_or_digit) return false;
  }
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the entry `name` of the open folder `folder` if it is a leftover:
// a regular file of this user whose save is over. A save holds an exclusive
// lock on its new file from just after making it until after the rename, and
// the system drops the lock when the saving process ends, so a file that can
// be locked here is one whose save died. It is removed while the lock is
// held, and only if the name still leads to the file that was locked.
void RemoveIfLeftover(int folder, const char* name) {
  struct stat seen {};
  if (fstatat(folder, name, &seen, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (!S_ISREG(seen.st_mode) || seen.st_uid != geteuid()) return;
  const int fd = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {};
  if (fstat(fd, &opened) == 0 && SameFile(opened, seen) && flock(fd, LOCK_EX | LOCK_NB) == 0) {
    struct stat now {};
    if (fstatat(folder, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(now, opened)) {
      unlinkat(folder, name, 0);
    }
  }
  close(fd);
}

}  // namespace

void RemoveLeftoverTemporaries(const std::string& path) {
  const std::filesystem::path target(path);
  const std::string file = target.filename().string();
  const std::string folder_path = target.has_parent_path() ? target.parent_path().string() : ".";
  DIR* folder = opendir(folder_path.c_str());
  if (folder == nullptr) return;
  // Reading a name costs next to nothing; looking at a file (its owner, its
  // lock) costs a few system calls, which for a folder crowded with
  // leftover-named files of another user came to seconds. So only so many
  // are looked at: the rest wait for later starts.
  std::size_t looked_at = 0;
  while (const dirent* entry = readdir(folder)) {
    if (!IsTemporaryName(entry->d_name, file)) continue;
    RemoveIfLeftover(dirfd(folder), entry->d_name);
    if (++looked_at == kLeftoversLookedAt) break;
  }
  closedir(folder);
}

std::optional<std::string> ReplaceFile(const std::string& path, std::string_view contents,
                                       void (*before_rename)()) {
  // A hidden name beside the file, so the rename stays within one file
  // system; mkstemp makes it new (O_EXCL) and readable by its owner alone.
  // It is locked at once, to tell it from a dead save's leftover (see
  // RemoveIfLeftover); another game may have removed it in the moment
  // before the lock, or hold the lock to remove it (and be stopped there, so
  // the lock is never waited for), and then a new one is made.
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
    temporary = TemporaryPattern(std::filesystem::path(path));
    fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return Failure("cannot make a new file beside it");
    struct stat info {};
    // A file system without locks leaves the file unlocked, and then no
    // other game can lock it to remove it either.
    int locked = -1;
    while ((locked = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if ((locked != 0 && errno == EWOULDBLOCK) || (fstat(fd, &info) == 0 && info.st_nlink == 0)) {
      close(fd);
      fd = -1;
    }
  }
  if (fd < 0) return "cannot make a new file beside it: another program removes it";
  std::optional<std::string> failure;
  // mkstemp makes the file readable by its owner alone; a file the player
  // opened to others (0664, say) keeps its permissions. A link or anything
  // else that is not a regular file lends nothing.
  struct stat old_file {};
  const bool keeps_mode = lstat(path.c_str(), &old_file) == 0 && S_ISREG(old_file.st_mode);
  if (keeps_mode && fchmod(fd, old_file.st_mode & 07777) != 0) {
    failure = Failure("cannot give the new file the old one's permissions");
  } else if (!WriteAll(fd, contents)) {
    failure = Failure("cannot write the new file");
  } else if (fsync(fd) != 0) {
    // Flushed before the rename: after a crash the name then holds the old
    // contents or the new ones, never an empty file.
    failure = Failure("cannot flush the new file");
  }
  if (!failure && before_rename != nullptr) before_rename();
  if (!failure && std::rename(temporary.c_str(), path.c_str()) != 0) {
    failure = Failure("cannot rename the new file over it");
  }
  if (failure) unlink(temporary.c_str());
  // Closed, and so unlocked, only now: until the rename the file is a save
  // in progress. What was written is already flushed, so the close can lose
  // nothing.
  close(fd);
  return failure;
}

}  // namespace tarn
