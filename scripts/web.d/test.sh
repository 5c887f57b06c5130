# Run by `scripts/web test` after `scripts/web`: the browser build's tests, with node's test runner.
#   tests/web/cli-bytes.test.mjs  the command line under node writes every export like the native build
#   tests/web/*.test.mjs          the page in headless Chromium (puppeteer-core, in tests/web/)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
native=${CUBEHARBOR_NATIVE_BUILD:-$root/build}
[ -f build-web/site/index.html ] || { echo "scripts/web test: build the site first (bash scripts/web)" >&2; exit 1; }
npm ci --prefix tests/web --no-audit --no-fund >/dev/null
export CUBEHARBOR_NATIVE_CLI="$native/bin/cubeharbor" CUBEHARBOR_WEB_CLI="$root/build-web/bin/cubeharbor.js"
export CUBEHARBOR_FIXTURES="$native/bin/assets/FeaturedModels"
node --test --test-concurrency=1 tests/web/*.test.mjs
