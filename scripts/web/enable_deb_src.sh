#!/usr/bin/env bash
# Lets apt fetch Debian source packages: writes a deb-src entry for every deb entry the machine
# already has, so the source comes from the same archive as the binaries and no address is kept
# in the repository. Does nothing when the machine already has deb-src entries.
set -euo pipefail
lists=/etc/apt/sources.list.d
out=$lists/vorla-mokel-deb-src.sources
shopt -s nullglob

if [ -e "$out" ]; then exit 0; fi
if grep -qs '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list $lists/*.list ||
   grep -qs '^Types:.*deb-src' $lists/*.sources; then
  exit 0
fi

derived=$(
  # One-line style: "deb [options] URI suite components" becomes the same line with deb-src.
  for f in /etc/apt/sources.list $lists/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$f"
  done
  # deb822 style: each stanza whose Types has deb is copied with Types: deb-src.
  for f in $lists/*.sources; do
    awk '
      function flush() {
        if (n && hasdeb && enabled) { print "Types: deb-src"; for (i = 1; i <= n; i++) print lines[i]; print "" }
        n = 0; hasdeb = 0; enabled = 1
      }
      BEGIN { n = 0; hasdeb = 0; enabled = 1 }
      /^[[:space:]]*$/ { flush(); next }
      /^#/ { next }
      /^Types:/ { for (i = 2; i <= NF; i++) if ($i == "deb") hasdeb = 1; next }
      /^Enabled:[[:space:]]*[Nn]o/ { enabled = 0 }
      { lines[++n] = $0 }
      END { flush() }
    ' "$f"
  done
)
if [ -z "$derived" ]; then
  echo "No deb entries found in the apt sources to derive deb-src entries from." >&2
  exit 1
fi
# One-line entries cannot go in a .sources file; they get a .list file of their own.
oneline=$(printf '%s\n' "$derived" | grep '^deb-src ' || true)
stanzas=$(printf '%s\n' "$derived" | grep -v '^deb-src ' || true)
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
if [ -n "$oneline" ]; then printf '%s\n' "$oneline" | $sudo_cmd tee "${out%.sources}.list" >/dev/null; fi
if [ -n "${stanzas//[[:space:]]/}" ]; then printf '%s\n' "$stanzas" | $sudo_cmd tee "$out" >/dev/null; fi
echo "Enabled Debian source packages (${out%.sources}.*), from the machine's own apt sources."
$sudo_cmd apt-get -o DPkg::Lock::Timeout=900 update
