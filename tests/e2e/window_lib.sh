# Helpers for the end-to-end tests that look at the game's window under a
# window manager: its place and size, and where the picture lies in it.
# Source it after xvfb_lib.sh; the screen's size is in SW and SH.

# Reads the game window's client area into CX CY CW CH (screen pixels) and
# its frame extents into FL FR FT FB.
read_window() {
  local info
  info=$(xwininfo -id "$TARN_WINDOW")
  CX=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
  CY=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
  CW=$(awk '/^ *Width:/ { print $NF }' <<<"$info")
  CH=$(awk '/^ *Height:/ { print $NF }' <<<"$info")
  read -r FL FR FT FB < <(xprop -id "$TARN_WINDOW" _NET_FRAME_EXTENTS |
    sed -n 's/.*= *//p' | tr -d ',' ; echo 0 0 0 0)
}

# wait_window_size CONDITION: waits until the client's size makes the awk
# CONDITION (of w, h and the frame's top extent t) true and the window has
# settled: two readings a quarter of a second apart agree, place and frame
# included (the game fits its window to its frame once the window manager
# has framed it). Leaves the last reading in CX CY CW CH and FL FR FT FB.
wait_window_size() {
  local tries=0 previous="" current
  while :; do
    read_window
    current="$CX $CY $CW $CH $FL $FR $FT $FB"
    if awk -v w="$CW" -v h="$CH" -v t="$FT" "BEGIN { exit !($1) }" &&
       [[ $current == "$previous" ]]; then
      break
    fi
    previous=$current
    tries=$((tries + 1))
    [[ $tries -lt 40 ]] || fail "window stays ${CW}x${CH} (frame top $FT), wanted $1"
    sleep 0.25
  done
  sleep 1  # frames drawn at the new size
}

# Where the picture lies in the client area: the largest whole factor at
# least 1280 x 720, else scaled down to fit; centred. Sets S (the scale), PW
# PH (its size) and PX PY (its corner on the screen).
picture_place() {
  read -r S PW PH PX PY < <(awk -v w="$CW" -v h="$CH" -v x="$CX" -v y="$CY" 'BEGIN {
    if (w >= 1280 && h >= 720) { s = int(w / 1280); if (int(h / 720) < s) s = int(h / 720) }
    else { s = w / 1280; if (h / 720 < s) s = h / 720 }
    pw = int(1280 * s); ph = int(720 * s)
    printf "%s %d %d %d %d\n", s, pw, ph, x + int((w - pw) / 2), y + int((h - ph) / 2) }')
}

# to_screen LX LY: a point of the 1280 x 720 picture on the screen.
to_screen() { awk -v lx="$1" -v ly="$2" -v s="$S" -v px="$PX" -v py="$PY" \
  'BEGIN { printf "%d %d\n", px + lx * s, py + ly * s }'; }
