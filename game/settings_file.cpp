#include "game/settings_file.h"

#include <fcntl.h>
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

std::optional<std::string> ReplaceFile(const std::string& path, std::string_view contents,
                                       void (*before_rename)()) {
  // A hidden name beside the file, so the rename stays within one file
  // system; mkstemp makes it new (O_EXCL) and readable by its owner alone.
  const std::filesystem::path target(path);
  std::string temporary =
      (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return Failure("cannot make a new file beside it");
  std::optional<std::string> failure;
  if (!WriteAll(fd, contents)) {
    failure = Failure("cannot write the new file");
  } else if (fsync(fd) != 0) {
    // Flushed before the rename: after a crash the name then holds the old
    // contents or the new ones, never an empty file.
    failure = Failure("cannot flush the new file");
  }
  if (close(fd) != 0 && !failure) failure = Failure("cannot close the new file");
  if (!failure && before_rename != nullptr) before_rename();
  if (!failure && std::rename(temporary.c_str(), path.c_str()) != 0) {
    failure = Failure("cannot rename the new file over it");
  }
  if (failure) unlink(temporary.c_str());
  return failure;
}

}  // namespace tarn
