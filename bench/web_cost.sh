#!/usr/bin/env bash
# Serves the web build's folder and the clear-only page on 127.0.0.1 and
# prints the page's figures (bench/web_cost.mjs).
# Usage: bench/web_cost.sh [WEB_BUILD_DIR] [ROUNDS]
set -euo pipefail
site=$(realpath "${1:-build-web}/site")
rounds=${2:-5}
cd "$(dirname "$0")/.."
[[ -f "$site/tarn.js" ]] || { echo "no web build in $site (make web builds it)" >&2; exit 1; }
(cd tests/web && npm ci --no-audit --no-fund --silent >/dev/null)
served=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$served"' EXIT
ln -s "$site" "$served/game"
ln -s "$PWD/bench/web" "$served/floor"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$served" >/dev/null 2>&1 &
server=$!
for _ in $(seq 600); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done
node bench/web_cost.mjs "http://127.0.0.1:$port/game/" "http://127.0.0.1:$port/floor/clear.html" "$site" "$rounds"
