# Sourced by every script: strict mode, the folders, and how a step is announced.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"

# What is slow to make and does not depend on the checkout lives outside it.
export WAYPOST_CACHE=${WAYPOST_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/waypost}
export CCACHE_DIR=${CCACHE_DIR:-$WAYPOST_CACHE/ccache}
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
export LC_ALL=C.UTF-8

# Debian 12's Node is too old for the tests, so the one that runs them is among the npm packages.
npm_programs=$root/node_modules/.bin
export PATH=$npm_programs:$PATH

step() { printf '\n== %s\n' "$*" >&2; }

die() {
  printf 'error: %s\n' "$*" >&2
  exit 1
}

# Runs a command, and shows what it printed only when it fails.
quietly() {
  local log status=0
  log=$(mktemp)
  "$@" >"$log" 2>&1 || status=$?
  ((status == 0)) || tail -n 200 "$log" >&2
  rm -f "$log"
  return "$status"
}

# The files of the work tree that match the patterns, committed or not, without the ignored ones.
source_files() {
  git ls-files --cached --others --exclude-standard -- "$@" | while read -r file; do
    [[ ! -e $file ]] || echo "$file"
  done
}
