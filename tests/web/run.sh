#!/usr/bin/env bash
# Serves the web build's folder on 127.0.0.1 and plays it in headless
# chromium (page_test.mjs), against the desktop's pictures of the same seeds
# drawn by the desktop build's tarn_first_frame.
# Usage: tests/web/run.sh SITE_FOLDER FIRST_FRAME_TOOL
set -euo pipefail
usage="usage: run.sh SITE_FOLDER FIRST_FRAME_TOOL"
site=$(realpath "${1:?$usage}")
tool=$(realpath "${2:?$usage}")
here=$(cd "$(dirname "$0")" && pwd)
[[ -f "$site/tarn.js" ]] || { echo "no web build in $site (make web builds it)" >&2; exit 1; }
[[ -x "$tool" ]] || { echo "no tarn_first_frame at $tool (make test-web builds it)" >&2; exit 1; }
command -v npm >/dev/null || { echo "the page's test needs Node.js with npm" >&2; exit 1; }
(cd "$here" && npm ci --no-audit --no-fund --silent >/dev/null)

# A port the system gives, so that two runs never meet.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 600); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done
node "$here/page_test.mjs" "http://127.0.0.1:$port/" "$tool"
