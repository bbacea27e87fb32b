#!/usr/bin/env bash
# Lintian, Debian's package checker, finds no error and no warning in the
# package. Its informational and pedantic notes are printed, not failed on.
# Usage: lintian.sh PACKAGE.deb
set -euo pipefail
lintian --fail-on error,warning --display-info --pedantic "$1"
echo "lintian: no errors, no warnings"
