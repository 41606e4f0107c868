# Target helpers: every folder's sources are globbed, so adding a file needs no edit here.

# client_library(NAME DEPS ...): NAME/ becomes one static library (an interface library while
# it has no sources yet). Includes are written from the repository root: "match_engine/x/Y.h".
function(client_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${name}/*.cpp ${CMAKE_SOURCE_DIR}/${name}/*.c)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

set(CLIENT_ALL_LIBS ui match_view network app platform_api match_engine)

# Every subfolder of apps/ or tools/ is one executable named after the folder; its CMake
# dependencies are all libraries (the linker drops what it does not use).
function(client_executables root)
  file(GLOB dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${root}/*)
  foreach(dir ${dirs})
    if(IS_DIRECTORY ${dir})
      get_filename_component(exe ${dir} NAME)
      file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
      if(srcs)
        add_executable(${exe} ${srcs})
        target_link_libraries(${exe} PRIVATE ${CLIENT_ALL_LIBS})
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
  file(GLOB_RECURSE common CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/common/*.cpp)
  foreach(lib match_engine platform_api app match_view network ui tools apps)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${lib}/*.cpp)
    if(srcs)
      add_executable(test_${lib} ${srcs} ${common})
      target_link_libraries(test_${lib} PRIVATE ${CLIENT_ALL_LIBS} GTest::gmock GTest::gtest_main)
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
      target_link_libraries(test_${lib}_tsan PRIVATE ${CLIENT_ALL_LIBS} GTest::gmock GTest::gtest_main)
      target_compile_definitions(test_${lib}_tsan PRIVATE
        CLIENT_SOURCE_DIR="${CMAKE_SOURCE_DIR}" CLIENT_BINARY_DIR="${CMAKE_BINARY_DIR}")
      gtest_discover_tests(test_${lib}_tsan TEST_PREFIX "tsan." DISCOVERY_TIMEOUT 120
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR} PROPERTIES TIMEOUT 600 LABELS tsan)
    endif()
  endforeach()
endfunction()

# bench/*.cpp: one Google Benchmark program each (bench_<file>), built but not run by CTest.
function(client_benchmarks)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  foreach(src ${srcs})
    get_filename_component(name ${src} NAME_WE)
    add_executable(bench_${name} ${src})
    target_link_libraries(bench_${name} PRIVATE ${CLIENT_ALL_LIBS} benchmark::benchmark_main)
    target_compile_definitions(bench_${name} PRIVATE CLIENT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  endforeach()
endfunction()

# fuzz/<name>.cpp defines LLVMFuzzerTestOneInput. With g++ each is linked to a small driver that
# replays its seed corpus fuzz/corpus/<name>/ (a CTest entry), so the targets build and stay
# green in CI; fuzz/run.sh builds them with clang's libFuzzer for real fuzzing.
function(client_fuzz_targets)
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
    target_link_libraries(fuzz_${name} PRIVATE ${CLIENT_ALL_LIBS})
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
