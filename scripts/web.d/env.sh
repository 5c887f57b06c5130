# Sourced by scripts/web: the emscripten toolchain of Debian's package, made to work offline and under
# node 20, and the cache folder that holds the wasm builds of the dependencies.
web_cache=${CUBEHARBOR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/cubeharbor-web}
mkdir -p "$web_cache"
# The package's own cache is read-only and frozen; emscripten builds its system libraries into a copy.
export EM_CACHE="$web_cache/emscripten-cache"
if [ ! -f "$EM_CACHE/sysroot_install.stamp" ]; then
  rm -rf "$EM_CACHE.part"
  cp -a /usr/share/emscripten/cache "$EM_CACHE.part"
  mv "$EM_CACHE.part" "$EM_CACHE"
fi
export EM_FROZEN_CACHE=
# emscripten's tools need node-acorn, which Debian keeps where this node does not look.
export NODE_PATH=/usr/share/nodejs
# Output of emscripten 3.1.6 under node 20 reads its files through fs, not fetch().
web_node=(node --no-experimental-fetch)
