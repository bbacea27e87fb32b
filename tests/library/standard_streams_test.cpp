#include "library/standard_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Runs `body` in a child process, which ends with the status `body` returns;
// a child still running after a minute (something waited for ever) is ended
// by its alarm. Returns the child's wait status.
int InChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    alarm(60);
    std::_Exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

bool IsDevNull(int fd, int access) {
  struct stat opened {};
  struct stat null {};
  return fstat(fd, &opened) == 0 && stat("/dev/null", &null) == 0 &&
         opened.st_rdev == null.st_rdev && S_ISCHR(opened.st_mode) &&
         (fcntl(fd, F_GETFL) & O_ACCMODE) == access;
}

// Each row closes some of the three standard streams before the call: each
// closed one is then /dev/null, open the right way, the next descriptor
// opened is past them, and a broken pipe no longer ends the program.
TEST(StandardStreams, ClosedOnesAreOpenedOnDevNull) {
  const std::vector<std::vector<int>> rows = {{}, {0}, {1}, {2}, {0, 2}, {1, 2}, {0, 1, 2}};
  for (const std::vector<int>& closed : rows) {
    SCOPED_TRACE(::testing::PrintToString(closed));
    const int status = InChild([&closed] {
      struct stat before[3]{};
      for (int fd = 0; fd <= 2; ++fd) fstat(fd, &before[fd]);
      for (const int fd : closed) close(fd);
      qor::MakeStandardStreamsSafe();
      for (int fd = 0; fd <= 2; ++fd) {
        bool was_closed = false;
        for (const int c : closed) was_closed = was_closed || c == fd;
        struct stat now {};
        if (fstat(fd, &now) != 0) return 10 + fd;
        if (was_closed && !IsDevNull(fd, fd == 0 ? O_RDONLY : O_WRONLY)) return 20 + fd;
        // An open one is left as it was.
        if (!was_closed && now.st_ino != before[fd].st_ino) return 30 + fd;
      }
      const int next = open("/dev/null", O_RDONLY);
      if (next < 3) return 40;
      struct sigaction action {};
      sigaction(SIGPIPE, nullptr, &action);
      return action.sa_handler == SIG_IGN ? 0 : 50;
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
  }
}

// Standard error as something that cannot take a line: each time the line
// is dropped and the program goes on, without waiting. A stream that can
// take it gets the whole line.
TEST(StandardStreams, SayLineNeverEndsOrStallsTheProgram) {
  struct Row {
    const char* what;
    // Puts something on descriptor 2 and returns the descriptor to read
    // what arrived from, or -1 for none.
    std::function<int()> make;
    std::string arrives;
  };
  const auto fill = [](int fd) {
    const int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    const std::string block(4096, 'x');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    char byte = 'x';
    while (write(fd, &byte, 1) > 0) {
    }
    fcntl(fd, F_SETFL, flags);
  };
  const Row rows[] = {
      {"a pipe with room",
       [] {
         int ends[2];
         if (pipe(ends) != 0) return -2;
         dup2(ends[1], 2);
         return ends[0];
       },
       "tarn: a line of 17\n"},
      {"the full device",
       [] {
         const int full = open("/dev/full", O_WRONLY);
         if (full < 0) return -2;
         dup2(full, 2);
         return -1;
       },
       ""},
      {"a pipe whose reader has gone",
       [] {
         int ends[2];
         if (pipe(ends) != 0) return -2;
         close(ends[0]);
         dup2(ends[1], 2);
         return -1;
       },
       ""},
      {"a full pipe whose reader never reads",
       [fill] {
         int ends[2];
         if (pipe(ends) != 0) return -2;
         fill(ends[1]);
         dup2(ends[1], 2);
         return -1;
       },
       ""},
      {"a terminal that stops writers in the background",
       [] {
         // A session of its own on a new terminal with "tostop" set, and the
         // writer in a process group of its own: in the background. The
         // session's leader waits and fails if the writer was stopped.
         const int master = posix_openpt(O_RDWR | O_NOCTTY);
         if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || setsid() < 0) return -2;
         const int terminal = open(ptsname(master), O_RDWR);  // becomes the session's terminal
         termios modes{};
         if (terminal < 0 || tcgetattr(terminal, &modes) != 0) return -2;
         modes.c_lflag |= TOSTOP;
         modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
         if (tcsetattr(terminal, TCSANOW, &modes) != 0) return -2;
         dup2(terminal, 2);
         const pid_t writer = fork();
         if (writer != 0) {
           int status = 0;
           waitpid(writer, &status, WUNTRACED);
           if (WIFSTOPPED(status)) {
             kill(writer, SIGKILL);
             std::_Exit(4);
           }
           std::_Exit(WIFEXITED(status) ? WEXITSTATUS(status) : 5);
         }
         setpgid(0, 0);
         return master;
       },
       "tarn: a line of 17\n"},
      {"a full socket whose peer never reads",
       [fill] {
         int ends[2];
         if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return -2;
         fill(ends[1]);
         dup2(ends[1], 2);
         return -1;
       },
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const int status = InChild([&row] {
      qor::MakeStandardStreamsSafe();
      const int source = row.make();
      if (source == -2) return 2;
      qor::SayLine("tarn: a line of %d\n", 17);
      if (source < 0) return 0;
      close(2);
      std::string arrived(100, '\0');
      const ssize_t got = read(source, arrived.data(), arrived.size());
      arrived.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
      return arrived == row.arrives ? 0 : 3;
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                : "exit status " + std::to_string(WEXITSTATUS(status)));
  }
}

// A message longer than the longest is cut to one line of 4095 bytes, so
// that a pipe takes it whole.
TEST(StandardStreams, ALongMessageIsCutToOneLine) {
  const int status = InChild([] {
    int ends[2];
    if (pipe(ends) != 0) return 2;
    dup2(ends[1], 2);
    qor::SayLine("Unable to load %s: %s\n", std::string(10'000, 'n').c_str(), "reason");
    close(2);
    close(ends[1]);
    std::string arrived(20'000, '\0');
    std::size_t total = 0;
    while (const ssize_t got = read(ends[0], arrived.data() + total, arrived.size() - total)) {
      if (got < 0) return 3;
      total += static_cast<std::size_t>(got);
    }
    arrived.resize(total);
    const std::string expected = "Unable to load " + std::string(4095 - 16, 'n') + "\n";
    return arrived == expected ? 0 : 4;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
