# Shared target helpers: one library per folder, its tests beside it as *_test.cpp,
# built into one GoogleTest program registered with ctest.

set(RUGBY_ASSET_DIR "${CMAKE_SOURCE_DIR}/assets")

function(rugby_apply_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # A unity build includes each source into a batch file, so GCC takes the sources for headers
  # and warns of their own unnamed-namespace types held in coroutine frames; and, inlining across
  # a batch, GCC 12 reports members of std::optional and std::variant as maybe uninitialised
  # where they are not (-Wuninitialized still reports the reads it can prove).
  if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage -Wno-maybe-uninitialized)
  endif()
  # At -O3, GCC 12 inlines deep enough into std::string and the tasks' own operator new to report
  # overlapping copies of 2^63 bytes and a delete that does not match its new, neither possible;
  # the sanitizer build keeps these warnings and checks the same code at run time.
  if(RUGBY_OPTIMISED_O3)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overread -Wno-mismatched-new-delete)
  endif()
  if(RUGBY_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(RUGBY_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# rugby_library(<name> [DEPS <targets>...] [TEST_DEPS <targets>...] [TEST_SHARDS <n>])
# Builds every *.cpp of the calling folder except *_test.cpp into library <name>,
# and every *_test.cpp into the test program <name>_tests. With TEST_SHARDS a program of long
# tests (whole matches) is n ctest entries <name>.0 ... that run at once, each a share of its
# tests (GoogleTest's own sharding).
function(rugby_library name)
  cmake_parse_arguments(ARG "" "TEST_SHARDS" "DEPS;TEST_DEPS" ${ARGN})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  list(JOIN ARG_DEPS " " deps)
  list(JOIN ARG_TEST_DEPS " " testDeps)
  set_property(GLOBAL APPEND_STRING PROPERTY RUGBY_LIBRARY_GRAPH "${name}|${folder}|${deps}|${testDeps}\n")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(tests)
    list(REMOVE_ITEM sources ${tests})
  endif()
  if(sources)
    # The sanitizer build links its libraries as shared objects: the sanitizers' data in every
    # object made each of thirty programs that held every library 600 MB or more (16 GB in all).
    if(RUGBY_SANITIZE)
      add_library(${name} SHARED ${sources})
    else()
      add_library(${name} STATIC ${sources})
    endif()
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/..)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  if(sources)
    rugby_apply_options(${name})
  endif()
  if(tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
    rugby_apply_options(${name}_tests)
    target_compile_definitions(${name}_tests PRIVATE RUGBY_ASSET_DIR="${RUGBY_ASSET_DIR}")
    if(ARG_TEST_SHARDS)
      math(EXPR lastShard "${ARG_TEST_SHARDS} - 1")
      foreach(shard RANGE ${lastShard})
        add_test(NAME ${name}.${shard} COMMAND ${name}_tests WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
        # Long by definition: started before the short programs when ctest has no past times.
        set_tests_properties(${name}.${shard} PROPERTIES LABELS ${name} COST 50
          ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
      endforeach()
    else()
      add_test(NAME ${name} COMMAND ${name}_tests WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
  endif()
  if(RUGBY_FUZZ AND sources)
    rugby_fuzz_targets(${name})
  endif()
endfunction()

# With RUGBY_FUZZ: every fuzz/<Name>_fuzz.cpp of the calling folder becomes the libFuzzer
# target <build>/fuzz/<Name>_fuzz, linked with the folder's library; its seed corpus is
# fuzz/<Name>_corpus/. The target fuzz_targets builds them all.
function(rugby_fuzz_targets library)
  file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*_fuzz.cpp)
  if(NOT TARGET fuzz_targets)
    add_custom_target(fuzz_targets)
  endif()
  foreach(source IN LISTS fuzzers)
    get_filename_component(target ${source} NAME_WE)
    add_executable(${target} ${source})
    target_link_libraries(${target} PRIVATE ${library})
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    add_dependencies(fuzz_targets ${target})
  endforeach()
endfunction()

# rugby_executable(<name> SOURCES <files>... DEPS <targets>...)
function(rugby_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  rugby_apply_options(${name})
endfunction()

# rugby_link_time_optimised(<target>...): links the programs across libraries in an optimised
# build with link-time optimisation (see RUGBY_LTO).
function(rugby_link_time_optimised)
  foreach(target IN LISTS ARGN)
    set_target_properties(${target} PROPERTIES RUGBY_LINK_TIME_OPTIMISED ON)
  endforeach()
endfunction()

# rugby_check_layers(): called once every library is declared. Writes the declared graph and
# registers the test that fails on a cycle or on an include of an undeclared library.
function(rugby_check_layers)
  get_property(graph GLOBAL PROPERTY RUGBY_LIBRARY_GRAPH)
  file(WRITE ${CMAKE_BINARY_DIR}/rugby_libraries.txt "${graph}")
  add_test(NAME library_layers
    COMMAND ${CMAKE_COMMAND} -DGRAPH=${CMAKE_BINARY_DIR}/rugby_libraries.txt -DROOT=${CMAKE_SOURCE_DIR}
            -DREADME=${CMAKE_SOURCE_DIR}/README.md
            -P ${CMAKE_SOURCE_DIR}/tools/CheckLayers.cmake)
  add_test(NAME library_layers_check
    COMMAND ${CMAKE_COMMAND} -DCHECK=${CMAKE_SOURCE_DIR}/tools/CheckLayers.cmake
            -DWORK=${CMAKE_BINARY_DIR}/check_layers_cases -P ${CMAKE_SOURCE_DIR}/tools/CheckLayers_test.cmake)
endfunction()
