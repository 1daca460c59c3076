#!/usr/bin/env bash
# Builds the browser version and plays it in headless Chromium (tests/web/browser_test.mjs),
# after reporting what a player downloads. Screenshots go to build-web/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/../.."
started=$SECONDS
page=$(scripts/web.sh --build-only | tail -1)
echo "Browser build ready after $((SECONDS - started)) s"

cache=${VM_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vorla-mokel-web}
node_dir=$cache/node
puppeteer=24.43.1  # works with the machine's node 20 and drives the installed Chromium
if [ "$(node -p "try { require('$node_dir/node_modules/puppeteer-core/package.json').version } catch { '' }")" != "$puppeteer" ]; then
  mkdir -p "$node_dir"
  # puppeteer-core never downloads a browser; it drives Debian's chromium.
  npm install --no-audit --no-fund --loglevel=error --prefix "$node_dir" "puppeteer-core@$puppeteer"
fi

echo "What a player downloads (bytes: as built, and as sent brotli-compressed):"
total=0
total_br=0
for f in "$page"/index.html "$page"/vorla_mokel.*.{js,wasm,data}; do
  [ -f "$f" ] || continue
  raw=$(stat -c %s "$f")
  br=$raw
  [ -f "$f.br" ] && br=$(stat -c %s "$f.br")
  total=$((total + raw))
  total_br=$((total_br + br))
  printf '  %-36s %10d %10d\n' "$(basename "$f")" "$raw" "$br"
done
printf '  %-36s %10d %10d\n' total "$total" "$total_br"

node tests/web/browser_test.mjs "$page" "$(dirname "$page")/screenshots"
