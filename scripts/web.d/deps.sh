# Sourced by scripts/web after env.sh: the C and C++ libraries the page links, built for wasm from
# Debian's source packages (no emscripten port: those download at build time). Each is built with only
# what the app uses and installed into one prefix under the cache folder; a finished prefix is reused
# until this file changes. Sets web_prefix.
deps_key=$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-12)
web_prefix="$web_cache/deps-$deps_key"
web_deps_jobs=${CUBEHARBOR_WEB_JOBS:-$(nproc)}
[ "$web_deps_jobs" -le 6 ] || web_deps_jobs=6

deps_packages=(zlib libsdl2 freetype pugixml libdeflate libzip leveldb libjpeg-turbo)

# Debian's source packages, through a source list of our own: the system's apt configuration stays as it is.
fetch_sources() {
  local apt="$web_prefix.build/apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts" "$web_prefix.build/src"
  cat >"$apt/parts/bookworm-src.sources" <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  local options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/parts"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
  apt-get "${options[@]}" update >"$apt/update.log" 2>&1 || { cat "$apt/update.log"; return 1; }
  (cd "$web_prefix.build/src" && apt-get "${options[@]}" source --download-only "${deps_packages[@]}" \
    >"$apt/source.log" 2>&1) || { cat "$apt/source.log"; return 1; }
}

# Unpacks the upstream tarball of a source package into src/NAME and echoes that folder.
unpack() {
  local name=$1 tarball
  tarball=$(ls "$web_prefix.build/src/${name}_"*.orig.tar.* | grep -v -- '-ft2\|\.asc$' | head -1)
  rm -rf "$web_prefix.build/$name"
  mkdir -p "$web_prefix.build/$name"
  tar -xf "$tarball" -C "$web_prefix.build/$name" --strip-components=1
  echo "$web_prefix.build/$name"
}

emscripten_cmake() {
  local source=$1 build=$2
  shift 2
  emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$web_prefix" -DCMAKE_PREFIX_PATH="$web_prefix" \
    -DCMAKE_FIND_ROOT_PATH="$web_prefix" -DBUILD_SHARED_LIBS=OFF \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch" "$@" >"$build.log" 2>&1 ||
    { tail -30 "$build.log"; return 1; }
  cmake --build "$build" -j "$web_deps_jobs" >>"$build.log" 2>&1 || { tail -30 "$build.log"; return 1; }
  cmake --install "$build" >>"$build.log" 2>&1 || { tail -30 "$build.log"; return 1; }
}

# Compiles the listed C files of a library into lib/libNAME.a.
archive_c() {
  local name=$1 folder=$2
  shift 2
  local objects=()
  mkdir -p "$folder/.o"
  for file in "$@"; do
    objects+=("$folder/.o/$(basename "${file%.c}").o")
  done
  printf '%s\n' "$@" | xargs -P "$web_deps_jobs" -I{} sh -c \
    'emcc -O2 $3 -I"$1" -c "$1/$2" -o "$1/.o/$(basename "$2" .c).o"' _ "$folder" {} "${archive_flags:-}"
  emar rcs "$web_prefix/lib/lib$name.a" "${objects[@]}"
}

build_zlib() {
  # Debian's tarball drops a file zlib's CMake build wants; its fifteen C files compile on their own.
  local src
  src=$(unpack zlib)
  archive_flags="-DHAVE_UNISTD_H -DHAVE_STDARG_H" archive_c z "$src" adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c infback.c \
    inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c
  cp "$src/zlib.h" "$src/zconf.h" "$web_prefix/include/"
}

build_libdeflate() {
  local src
  src=$(unpack libdeflate)
  (cd "$src" && archive_c deflate "$src" lib/deflate_compress.c lib/deflate_decompress.c lib/utils.c \
    lib/zlib_compress.c lib/zlib_decompress.c lib/gzip_compress.c lib/gzip_decompress.c lib/adler32.c \
    lib/crc32.c)
  cp "$src/libdeflate.h" "$web_prefix/include/"
}

build_pugixml() {
  local src
  src=$(unpack pugixml)
  em++ -O2 -c "$src/src/pugixml.cpp" -o "$src/pugixml.o"
  emar rcs "$web_prefix/lib/libpugixml.a" "$src/pugixml.o"
  cp "$src/src/pugixml.hpp" "$src/src/pugiconfig.hpp" "$web_prefix/include/"
}

build_freetype() {
  local src
  src=$(unpack freetype)
  # No PNG glyphs, bzip2 or brotli fonts, no shaping library; its gzip reader takes our zlib (its own
  # copy would clash with it at link time).
  emscripten_cmake "$src" "$src/build" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DZLIB_INCLUDE_DIR="$web_prefix/include" -DZLIB_LIBRARY="$web_prefix/lib/libz.a"
}

build_libzip() {
  local src
  src=$(unpack libzip)
  # Deflate through zlib and nothing else: no encryption, bzip2, xz or zstd; no tools, tests or docs.
  emscripten_cmake "$src" "$src/build" -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF \
    -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
    -DZLIB_INCLUDE_DIR="$web_prefix/include" -DZLIB_LIBRARY="$web_prefix/lib/libz.a"
}

build_leveldb() {
  local src
  src=$(unpack leveldb)
  # The world store derives its logger and environment from LevelDB's classes: keep RTTI as in our code.
  sed -i 's/-fno-rtti//' "$src/CMakeLists.txt"
  emscripten_cmake "$src" "$src/build" -DLEVELDB_BUILD_TESTS=OFF -DLEVELDB_BUILD_BENCHMARKS=OFF \
    -DLEVELDB_INSTALL=ON -DHAVE_SNAPPY=OFF -DHAVE_CRC32C=OFF -DHAVE_TCMALLOC=OFF
}

build_libjpeg() {
  local src
  src=$(unpack libjpeg-turbo)
  # The picture import's JPEG decoder: the libjpeg 6.2 interface only, in plain C (no SIMD for wasm), without
  # the TurboJPEG interface.
  # Its install folders are cache paths, which CMake would take relative to the folder it runs in: whole.
  emscripten_cmake "$src" "$src/build" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF -DCMAKE_INSTALL_LIBDIR="$web_prefix/lib" -DCMAKE_INSTALL_INCLUDEDIR="$web_prefix/include"
}

build_sdl2() {
  local src
  src=$(unpack libsdl2)
  # The page uses SDL for its canvas (video with a WebGL 2 context), touch, mouse and keyboard events,
  # and Web Audio output; SDL_LoadWAV and its audio converter read the interface sounds.
  emscripten_cmake "$src" "$src/build" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
    -DSDL_RENDER=OFF -DSDL_FILESYSTEM=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_LOADSO=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_ATOMIC=ON -DSDL_CPUINFO=OFF -DSDL_DISKAUDIO=OFF \
    -DSDL_DUMMYAUDIO=ON -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF -DSDL2_DISABLE_SDL2MAIN=ON
}

# Header-only libraries are the same for every target: Debian's headers, linked into the prefix.
link_headers() {
  ln -sfn /usr/include/glm "$web_prefix/include/glm"
  ln -sfn /usr/include/nlohmann "$web_prefix/include/nlohmann"
  ln -sfn /usr/include/stb "$web_prefix/include/stb"
}

build_dependencies() {
  if [ -f "$web_prefix/done" ]; then
    echo "wasm dependencies: $web_prefix (built before)"
    return 0
  fi
  local started=$SECONDS
  rm -rf "$web_prefix" "$web_prefix.build"
  mkdir -p "$web_prefix/include" "$web_prefix/lib"
  fetch_sources
  link_headers
  for dependency in zlib libdeflate pugixml freetype libzip leveldb libjpeg sdl2; do
    echo "wasm dependencies: $dependency"
    "build_$dependency"
  done
  rm -rf "$web_prefix.build"
  touch "$web_prefix/done"
  echo "wasm dependencies: built into $web_prefix in $((SECONDS - started)) s"
}
