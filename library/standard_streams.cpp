#include "library/standard_streams.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstddef>
#include <cstdio>

namespace qor {
namespace {

// One message at most: PIPE_BUF bytes, which a pipe takes whole or not at
// all, so two programs writing to one pipe never mix their lines.
constexpr std::size_t kLongestMessage = 4096;

// Writes what `fd` takes at once of `bytes` and drops the rest.
void WriteWithoutWaiting(int fd, const char* bytes, std::size_t size) {
  // A socket (a service manager's journal) is told not to wait by a flag of
  // this one call, which leaves the socket as it is for every other user.
  const ssize_t sent = send(fd, bytes, size, MSG_DONTWAIT | MSG_NOSIGNAL);
  if (sent >= 0 || errno != ENOTSOCK) return;
  // Anything else would be made non-blocking only through a flag it shares
  // with the program that opened it (a shell's terminal), so it is asked
  // first whether it can take more. A pipe that says so has room for a
  // message of kLongestMessage bytes; a regular file and a device always do.
  // A terminal whose "tostop" is set would stop a game running in the
  // background at its write; with SIGTTOU blocked the line is written.
  sigset_t ttou{};
  sigset_t before{};
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  pthread_sigmask(SIG_BLOCK, &ttou, &before);
  while (size > 0) {
    pollfd ready{.fd = fd, .events = POLLOUT, .revents = 0};
    if (poll(&ready, 1, 0) != 1 || (ready.revents & POLLOUT) == 0 ||
        (ready.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
      break;
    }
    const ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

void MakeStandardStreamsSafe() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is taken, which is this one: the lower ones are
    // open by now.
    int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    // Without /dev/null (a bare container) the number is still taken, by the
    // root folder, through which nothing can be read or written.
    if (opened < 0) opened = open("/", O_RDONLY | O_DIRECTORY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
  std::signal(SIGPIPE, SIG_IGN);
  // Standard error may be a file, and the settings file is one: a write the
  // size limit refuses is a failure the writer reports, not an end.
  std::signal(SIGXFSZ, SIG_IGN);
}

void SayLine(const char* format, ...) {
  char message[kLongestMessage];
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  if (length <= 0) return;
  std::size_t size = static_cast<std::size_t>(length);
  if (size >= sizeof message) {
    size = sizeof message - 1;
    message[size - 1] = '\n';
  }
  WriteWithoutWaiting(STDERR_FILENO, message, size);
}

}  // namespace qor
