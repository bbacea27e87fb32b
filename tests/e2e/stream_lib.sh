# Standard error that cannot take what a program writes: closed, the full
# device, a pipe whose reader has gone, or a full pipe that nobody reads.
# Source this file; the names below are the cases.
BROKEN_STREAMS=(closed full_device reader_gone never_read)

# open_broken_stream NAME: opens the stream NAME in this shell and sets
# BROKEN_FD to the descriptor to hand a program as its standard error (empty
# for "closed"), and BROKEN_READER to the reading end this shell keeps, never
# reading it, until close_broken_stream (empty unless "never_read").
open_broken_stream() {
  local fifo
  BROKEN_FD="" BROKEN_READER=""
  case $1 in
    closed) ;;
    full_device) exec {BROKEN_FD}>/dev/full ;;
    reader_gone | never_read)
      # Opened for reading and writing, a FIFO opens at once; then its
      # writing end. The reading end is filled by a writer of its own, which
      # stops when the pipe is full, and kept, or closed.
      fifo=$(mktemp -u)
      mkfifo "$fifo"
      exec {BROKEN_READER}<>"$fifo" {BROKEN_FD}>"$fifo"
      if [[ $1 == never_read ]]; then
        dd if=/dev/zero of="$fifo" bs=1M count=1 oflag=nonblock status=none 2>/dev/null || true
      else
        exec {BROKEN_READER}>&-
        BROKEN_READER=""
      fi
      rm -f "$fifo" ;;
  esac
}

# with_broken_stderr COMMAND...: runs COMMAND in place of this (sub)shell
# with the stream last opened as its standard error, and no other
# descriptor of it.
with_broken_stderr() {
  if [[ -z $BROKEN_FD ]]; then exec "$@" 2>&-; fi
  if [[ -n $BROKEN_READER ]]; then exec {BROKEN_READER}>&-; fi
  exec "$@" 2>&"$BROKEN_FD" {BROKEN_FD}>&-
}

# close_broken_stream: closes what open_broken_stream kept in this shell.
close_broken_stream() {
  if [[ -n $BROKEN_FD ]]; then exec {BROKEN_FD}>&-; fi
  if [[ -n $BROKEN_READER ]]; then exec {BROKEN_READER}>&-; fi
  BROKEN_FD="" BROKEN_READER=""
}
