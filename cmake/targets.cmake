# Target helpers: every folder's sources are globbed, so adding a file needs no edit here.

# Layering: cmake/layers.txt names each library and the libraries it stands on. Includes are
# written from the repository root ("match_engine/x/Y.h"), but no target sees the root: each
# library's include folder is <build>/layers/<library>/, holding one link named after the library
# to its source folder, and a target sees another library's headers only by linking it (PUBLIC,
# so also what that library stands on). An include reaching past what a target links does not
# resolve.
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/layers.txt layer_lines REGEX "^[A-Za-z0-9_]+:")
set(CLIENT_ALL_LIBS)
foreach(line ${layer_lines})
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(REGEX MATCH "^([A-Za-z0-9_]+):(.*)$" _ "${line}")
  separate_arguments(deps UNIX_COMMAND "${CMAKE_MATCH_2}")
  set(CLIENT_LAYER_${CMAKE_MATCH_1} ${deps})
  list(APPEND CLIENT_ALL_LIBS ${CMAKE_MATCH_1})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/layers.txt)

# client_layer_folder(OUT DIR NAMES...): <build>/layers/DIR/ with a link NAME -> <source>/NAME for
# each name; its path in OUT.
function(client_layer_folder out dir)
  set(path ${CMAKE_BINARY_DIR}/layers/${dir})
  file(MAKE_DIRECTORY ${path})
  foreach(name ${ARGN})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${name} ${path}/${name} SYMBOLIC)
  endforeach()
  set(${out} ${path} PARENT_SCOPE)
endfunction()

# client_library(NAME DEPS ...): NAME/ becomes one static library (an interface library while
# it has no sources yet) linking the libraries cmake/layers.txt gives it and DEPS (packages).
function(client_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  if(NOT name IN_LIST CLIENT_ALL_LIBS)
    message(FATAL_ERROR "client_library(${name}): ${name} is not in cmake/layers.txt")
  endif()
  client_layer_folder(include ${name} ${name})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${name}/*.cpp ${CMAKE_SOURCE_DIR}/${name}/*.c)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${include})
    target_link_libraries(${name} PUBLIC ${CLIENT_LAYER_${name}} ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${include})
    target_link_libraries(${name} INTERFACE ${CLIENT_LAYER_${name}} ${ARG_DEPS})
  endif()
endfunction()

# client_uses(PROGRAM LIBRARIES...): the libraries a program links (a library brings what it
# stands on). Every executable, test program, benchmark and fuzz target names its own; test_<lib>
# of a library defaults to that library.
function(client_uses program)
  set_property(GLOBAL PROPERTY CLIENT_USES_${program} ${ARGN})
endfunction()

function(client_link_uses target)
  get_property(uses GLOBAL PROPERTY CLIENT_USES_${target})
  if(NOT uses)
    message(FATAL_ERROR "${target}: name the libraries it links with client_uses(${target} ...) "
      "in CMakeLists.txt")
  endif()
  target_link_libraries(${target} PRIVATE ${uses})
endfunction()

# Every subfolder of apps/ or tools/ is one executable named after the folder; it includes its
# own headers as "<root>/<folder>/X.h".
function(client_executables root)
  client_layer_folder(include ${root} ${root})
  file(GLOB dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${root}/*)
  foreach(dir ${dirs})
    if(IS_DIRECTORY ${dir})
      get_filename_component(exe ${dir} NAME)
      file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
      if(srcs)
        add_executable(${exe} ${srcs})
        client_link_uses(${exe})
        target_include_directories(${exe} PRIVATE ${include})
        set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${root})
        set_property(GLOBAL APPEND PROPERTY CLIENT_EXECUTABLES_${root} ${exe})
      endif()
    endif()
  endforeach()
endfunction()

# tests/<library>/**.cpp becomes one GoogleTest program test_<library>; tests/common/ holds
# helpers shared by all of them. Tests include their helpers from the repository root, like the
# libraries' headers ("tests/common/TempDir.h"). Each test case is its own CTest entry.
function(client_tests)
  client_layer_folder(tests_include tests tests)
  file(GLOB_RECURSE common CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/common/*.cpp)
  foreach(lib ${CLIENT_ALL_LIBS} tools apps)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${lib}/*.cpp)
    get_property(uses GLOBAL PROPERTY CLIENT_USES_test_${lib})
    if(NOT uses AND lib IN_LIST CLIENT_ALL_LIBS)
      set(uses ${lib})
      client_uses(test_${lib} ${uses})
    endif()
    client_uses(test_${lib}_tsan ${uses})
    if(srcs)
      add_executable(test_${lib} ${srcs} ${common})
      client_link_uses(test_${lib})
      target_link_libraries(test_${lib} PRIVATE GTest::gmock GTest::gtest_main)
      target_include_directories(test_${lib} PRIVATE ${tests_include})
      target_compile_definitions(test_${lib} PRIVATE
        CLIENT_SOURCE_DIR="${CMAKE_SOURCE_DIR}" CLIENT_BINARY_DIR="${CMAKE_BINARY_DIR}")
      # test_apps / test_tools run the built executables: build those first.
      get_property(exes GLOBAL PROPERTY CLIENT_EXECUTABLES_${lib})
      if(exes)
        add_dependencies(test_${lib} ${exes})
      endif()
      gtest_discover_tests(test_${lib} DISCOVERY_TIMEOUT 120
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR} PROPERTIES TIMEOUT 600)
    endif()
    # Test files named *_tsan_test.cpp (tests of threaded code) also form test_<library>_tsan,
    # whose cases carry the label "tsan": `./test.sh --tsan` runs them built with ThreadSanitizer.
    file(GLOB_RECURSE tsan_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${lib}/*_tsan_test.cpp)
    if(tsan_srcs)
      add_executable(test_${lib}_tsan ${tsan_srcs} ${common})
      client_link_uses(test_${lib}_tsan)
      target_link_libraries(test_${lib}_tsan PRIVATE GTest::gmock GTest::gtest_main)
      target_include_directories(test_${lib}_tsan PRIVATE ${tests_include})
      target_compile_definitions(test_${lib}_tsan PRIVATE
        CLIENT_SOURCE_DIR="${CMAKE_SOURCE_DIR}" CLIENT_BINARY_DIR="${CMAKE_BINARY_DIR}")
      gtest_discover_tests(test_${lib}_tsan TEST_PREFIX "tsan." DISCOVERY_TIMEOUT 120
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR} PROPERTIES TIMEOUT 600 LABELS tsan)
    endif()
  endforeach()
endfunction()

# bench/*.cpp: one Google Benchmark program each (bench_<file>), built but not run by CTest. They
# include "bench/X.h" and the tests' helpers as "tests/...".
function(client_benchmarks)
  client_layer_folder(include bench bench tests)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  foreach(src ${srcs})
    get_filename_component(name ${src} NAME_WE)
    add_executable(bench_${name} ${src})
    client_link_uses(bench_${name})
    target_link_libraries(bench_${name} PRIVATE benchmark::benchmark_main)
    target_include_directories(bench_${name} PRIVATE ${include})
    target_compile_definitions(bench_${name} PRIVATE CLIENT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  endforeach()
endfunction()

# fuzz/<name>.cpp defines LLVMFuzzerTestOneInput. With g++ each is linked to a small driver that
# replays its seed corpus fuzz/corpus/<name>/ (a CTest entry), so the targets build and stay
# green in CI; fuzz/run.sh builds them with clang's libFuzzer for real fuzzing. The target
# fuzz_targets builds them all.
function(client_fuzz_targets)
  add_custom_target(fuzz_targets)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/replay_main\\.cpp$")
  foreach(src ${srcs})
    get_filename_component(name ${src} NAME_WE)
    if(CLIENT_LIBFUZZER)
      add_executable(fuzz_${name} ${src})
      target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    else()
      add_executable(fuzz_${name} ${src} ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
    endif()
    client_link_uses(fuzz_${name})
    add_dependencies(fuzz_targets fuzz_${name})
    set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
      add_test(NAME fuzz_replay_${name}
        COMMAND fuzz_${name} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
    endif()
  endforeach()
endfunction()

# client_content(): the bundled content's archives, packed from content/ by tools/pack into
# <build>/content (the folder the client reads them from as its packaged streaming folder). The
# folder is emptied first, so archives of removed content do not linger.
function(client_content)
  file(GLOB_RECURSE files LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
  set(out ${CMAKE_BINARY_DIR}/content)
  add_custom_command(OUTPUT ${out}/AssetManifest
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${out}
    COMMAND pack ${CMAKE_SOURCE_DIR}/content ${out}
    DEPENDS pack ${files}
    COMMENT "Packing the bundled content into ${out}"
    VERBATIM)
  add_custom_target(content_archives ALL DEPENDS ${out}/AssetManifest)
endfunction()
