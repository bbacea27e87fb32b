#!/usr/bin/env bash
# The installed metadata passes the tools that read it: desktop-file-validate
# on the desktop entry, appstreamcli on the AppStream metainfo, and man with
# groff's warnings on the man page; every icon size is installed.
# Usage: metadata.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
cmake --install "$build" --prefix "$prefix" >/dev/null

entry=$prefix/share/applications/tarn.desktop
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[[ -z $report ]] || fail "desktop-file-validate: $report"
# The entry runs the launcher, which chooses the working folder itself.
grep -qx "Exec=$prefix/bin/tarn" "$entry" || fail "Exec= is not the installed launcher: $(grep Exec= "$entry")"
! grep -q '^Path=' "$entry" || fail "the desktop entry still sets Path="

# The id "tarn" is not a reverse domain name: the project has no domain of its
# own to build one from, so that one finding is reported as information.
metainfo=$prefix/share/metainfo/tarn.metainfo.xml
appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info "$metainfo" ||
  fail "appstreamcli found problems in $metainfo"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[[ -f $prefix/share/applications/$launchable ]] || fail "the metainfo launches '$launchable', which is not installed"

page=$prefix/share/man/man6/tarn.6.gz
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "man page warnings: $warnings"

for size in 16 22 24 32 48 64 128 256; do
  [[ -f $prefix/share/icons/hicolor/${size}x${size}/apps/tarn.png ]] || fail "no ${size}x${size} icon"
done
echo "desktop entry, metainfo and man page are clean; icons in every size"
