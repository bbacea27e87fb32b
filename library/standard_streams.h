#pragma once
// The three standard streams, made safe to have and to write to. A launcher
// or a service manager may start the game with one of them closed; the next
// descriptor opened (SDL's connection to the X server) would then take its
// number, and a message meant for standard error would be written into that
// connection. A stream may also be a full device, or a pipe whose reader has
// gone or never reads: a message must then be lost, never end or stall the
// game.

namespace qor {

// Opens "/dev/null" on each of descriptors 0, 1 and 2 that is closed (0 for
// reading, 1 and 2 for writing), and ignores SIGPIPE and SIGXFSZ, so that a
// write to a pipe nobody reads fails with EPIPE, and one past the file-size
// limit (ulimit -f) with EFBIG, instead of ending the program. Call first
// thing in main, before anything opens a descriptor.
void MakeStandardStreamsSafe();

// Writes one message, formatted as by printf and ending in "\n", to standard
// error without ever waiting: what the stream cannot take at once (a pipe
// that is full because nobody reads it, a socket whose buffer is full, a
// stopped terminal) is dropped, as is what fails (a full device, a pipe with
// no reader). A game in the background of a terminal that stops background
// writers ("stty tostop") writes the line instead of being stopped. A
// message longer than 4095 bytes is cut, still ending in "\n".
void SayLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace qor
