# The browser build (emscripten): the libraries that scripts/web built for wasm into
# CUBEHARBOR_WEB_PREFIX, under the target names the native build gets from pkg-config and CMake, so the
# library list in the top-level CMakeLists.txt is the same for both. The desktop's GL loader (EGL) and
# HTTP client (libcurl) have no place in a page: the page's GL is WebGL 2 and its HTTP the fetch API.
if(NOT CUBEHARBOR_WEB_PREFIX)
  message(FATAL_ERROR "The browser build needs -DCUBEHARBOR_WEB_PREFIX=<wasm dependencies>; scripts/web sets it")
endif()
set(web_prefix ${CUBEHARBOR_WEB_PREFIX})

function(web_dependency target)
  cmake_parse_arguments(ARG "" "" "INCLUDE;LIBS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${web_prefix}/include ${ARG_INCLUDE})
  list(TRANSFORM ARG_LIBS PREPEND ${web_prefix}/lib/lib)
  list(TRANSFORM ARG_LIBS APPEND .a)
  target_link_libraries(${target} INTERFACE ${ARG_LIBS})
endfunction()

web_dependency(Threads::Threads)
web_dependency(glm::glm)
web_dependency(nlohmann_json::nlohmann_json)
web_dependency(ZLIB::ZLIB LIBS z)
web_dependency(PkgConfig::LIBDEFLATE LIBS deflate)
web_dependency(PkgConfig::LIBZIP LIBS zip z)
web_dependency(leveldb::leveldb LIBS leveldb)
web_dependency(PkgConfig::PUGIXML LIBS pugixml)
web_dependency(PkgConfig::FREETYPE INCLUDE ${web_prefix}/include/freetype2 LIBS freetype)
web_dependency(PkgConfig::LIBJPEG LIBS jpeg)
web_dependency(PkgConfig::SDL2 INCLUDE ${web_prefix}/include/SDL2 LIBS SDL2)

# Our errors are C++ exceptions, caught through emscripten's JavaScript support. WebAssembly's own
# exception handling is smaller, but its catch-all and cleanup code also catches the JavaScript "unwind"
# that the page's frame loop leaves its caller's stack with, and so would tear the running app down.
set(CUBEHARBOR_WEB_EXCEPTIONS -fexceptions CACHE STRING "How the browser build handles C++ exceptions")

# The C++20 pieces libc++ 13 lacks, ahead of every source (src/platform/web/cxx20/).
set(web_compat ${PROJECT_SOURCE_DIR}/src/platform/web/cxx20)
add_compile_options(${CUBEHARBOR_WEB_EXCEPTIONS} -include ${web_compat}/Cxx20Compat.h -Wno-deprecated-experimental-coroutine)
include_directories(BEFORE SYSTEM ${web_compat})
add_link_options(${CUBEHARBOR_WEB_EXCEPTIONS})
option(CUBEHARBOR_WEB_DEBUG "Browser build with emscripten's run-time checks and function names" OFF)
if(CUBEHARBOR_WEB_DEBUG)
  add_link_options(-sASSERTIONS=2 -sSTACK_OVERFLOW_CHECK=2 --profiling-funcs)
endif()
