# A platform's own files: a file under a web/ folder builds only into the page, where it takes the place
# of the file of the same name beside that folder (web/Share.cpp for Share.cpp); the desktop build leaves
# web/ folders out.
function(cubeharbor_platform_sources list)
  set(kept)
  foreach(file ${${list}})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${file})
    get_filename_component(folder ${file} DIRECTORY)
    get_filename_component(name ${file} NAME)
    if(rel MATCHES "(^|/)web/")
      if(EMSCRIPTEN)
        list(APPEND kept ${file})
      endif()
    elseif(NOT EMSCRIPTEN OR NOT EXISTS ${folder}/web/${name})
      list(APPEND kept ${file})
    endif()
  endforeach()
  set(${list} ${kept} PARENT_SCOPE)
endfunction()

# One static library per src/ folder. Sources are globbed so that adding a file to a folder needs no
# build change; a folder's dependencies are declared once, here in the top-level list.
function(cubeharbor_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp ${PROJECT_SOURCE_DIR}/src/${name}/*.c)
  cubeharbor_platform_sources(sources)
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    # A folder with headers only (or not written yet) still gives its dependants the include path.
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} ${scope} ${ARG_DEPS})
  target_compile_definitions(${name} ${scope} CUBEHARBOR_VERSION="${PROJECT_VERSION}"
                             CUBEHARBOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

# One GoogleTest executable per tests/ folder, named test_<folder>.
function(cubeharbor_test_folder folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${folder} ${sources})
  target_include_directories(test_${folder} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(test_${folder} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(test_${folder} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "CUBEHARBOR_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
                                  ${CUBEHARBOR_TEST_PROPERTIES})
endfunction()

# One libFuzzer target per fuzz/<name>.cpp, named fuzz_<name>.
function(cubeharbor_fuzz name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(fuzz_${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
endfunction()
