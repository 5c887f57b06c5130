# Sourced by scripts/web: puts the static site together from the page's files (src/main/web/site/), the
# wasm build and the native build's packaged assets.

# The characters the fonts keep: every character of the string table and the scene files, and what a
# name typed on a phone's keyboard takes in the languages we speak (Latin-1 and Latin Extended-A), with
# the common punctuation. The font the app draws with is 4.4 MB whole; this is a few hundred kB.
font_unicodes="U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122"

subset_fonts() {
  local assets=$1 texts
  texts=$(mktemp)
  cat "$assets/lang.xml" "$assets"/Scenes/*.xml "$assets"/Scenes/Templates/*.xml >"$texts"
  for font in "$assets"/Fonts/*.ttf; do
    pyftsubset "$font" --unicodes="$font_unicodes" --text-file="$texts" --layout-features='*' \
      --output-file="$font.subset" 2>/dev/null
    mv "$font.subset" "$font"
  done
  rm -f "$texts"
}

# assemble_site NATIVE_BIN WEB_BIN SITE
assemble_site() {
  local native_bin=$1 web_bin=$2 site=$3 page="$root/src/main/web/site"
  local staging="$site.assets"
  rm -rf "$site" "$staging"
  mkdir -p "$site/icons"
  cp "$page/index.html" "$page/page.js" "$page/manifest.webmanifest" "$site/"
  cp "$web_bin/app.js" "$web_bin/app.wasm" "$site/"
  cp "$native_bin/web-icons/icon-192.png" "$native_bin/web-icons/icon-512.png" "$site/icons/"
  cp -r "$native_bin/assets" "$staging"
  subset_fonts "$staging"
  # One package of every asset, fetched with progress before the app starts (emscripten's packager).
  python3 /usr/share/emscripten/tools/file_packager.py "$site/assets.data" --preload "$staging@/assets" \
    --js-output="$site/assets.js" >/dev/null 2>&1
  rm -rf "$staging"
  # The service worker keeps exactly these files, under a name that changes with their contents.
  local files version
  files=$(cd "$site" && find . -type f ! -name sw.js | sed 's|^\./||' | sort)
  version=$(cd "$site" && echo "$files" | xargs sha256sum | sha256sum | cut -c1-16)
  VERSION="cubeharbor-$version" FILES="$files" node -e '
    const fs = require("fs");
    const files = ["./", ...process.env.FILES.split("\n")];
    const text = fs.readFileSync(process.argv[1], "utf8")
        .replace("@VERSION@", process.env.VERSION).replace("@FILES@", JSON.stringify(files));
    fs.writeFileSync(process.argv[2], text);' "$page/sw.js" "$site/sw.js"
}
