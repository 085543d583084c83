# Runs CheckLayers.cmake on small planted trees: a clean graph passes, an include of an
# undeclared library and a cycle fail with a message naming them.
#   cmake -DCHECK=tools/CheckLayers.cmake -DWORK=<scratch dir> -P tools/CheckLayers_test.cmake

cmake_minimum_required(VERSION 3.25)

set(failures "")

# rugby_case(<name> <expect: pass|fail> <output regex> GRAPH <lines>... FILES <path> <text>... [README <text>])
function(rugby_case name expect pattern)
  cmake_parse_arguments(ARG "" "README" "GRAPH;FILES" ${ARGN})
  set(root "${WORK}/${name}")
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}")
  list(JOIN ARG_GRAPH "\n" graph)
  file(WRITE "${root}/graph.txt" "${graph}\n")
  while(ARG_FILES)
    list(POP_FRONT ARG_FILES path text)
    file(WRITE "${root}/${path}" "${text}\n")
  endwhile()
  set(readme "")
  if(DEFINED ARG_README)
    file(WRITE "${root}/README.md" "${ARG_README}\n")
    set(readme "-DREADME=${root}/README.md")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DGRAPH=${root}/graph.txt -DROOT=${root} ${readme} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(passed FALSE)
  if(result EQUAL 0)
    set(passed TRUE)
  endif()
  if((expect STREQUAL "pass") AND NOT passed)
    set(failures "${failures}\n${name}: expected to pass, failed: ${err}" PARENT_SCOPE)
  elseif((expect STREQUAL "fail") AND passed)
    set(failures "${failures}\n${name}: expected to fail, passed: ${out}" PARENT_SCOPE)
  elseif(NOT "${out}${err}" MATCHES "${pattern}")
    set(failures "${failures}\n${name}: output does not match '${pattern}': ${out}${err}" PARENT_SCOPE)
  endif()
endfunction()

# Layers: base (platform/base) <- mid (mid) <- top (top); side (platform/side) stands alone.
set(layers
  "base|platform/base||"
  "mid|mid|base ext::lib|"
  "top|top|mid|"
  "side|platform/side||")
set(headers
  platform/base/Base.h "#pragma once"
  mid/Mid.h "#pragma once\n#include \"base/Base.h\""
  platform/side/Side.h "#pragma once")

rugby_case(clean pass "4 libraries"
  GRAPH ${layers}
  FILES ${headers}
        top/Top.cpp "#include \"mid/Mid.h\"\n#include \"base/Base.h\"\n#include <vector>\n#include \"Local.h\""
        top/Local.h "#pragma once")

rugby_case(undeclared_include fail "top/Top.cpp includes \"side/Side.h\" of library side, which top does not declare"
  GRAPH ${layers}
  FILES ${headers} top/Top.cpp "#include \"mid/Mid.h\"\n  #  include \"side/Side.h\"")

rugby_case(upward_include fail "platform/base/Base.cpp includes \"mid/Mid.h\" of library mid, which base does not declare"
  GRAPH ${layers}
  FILES ${headers} platform/base/Base.cpp "#include \"mid/Mid.h\"")

rugby_case(test_deps pass "4 libraries"
  GRAPH "base|platform/base||" "mid|mid|base|" "top|top|mid|side" "side|platform/side||"
  FILES ${headers} top/Top_test.cpp "#include \"side/Side.h\"" top/TopTestSupport.h "#include \"side/Side.h\"")

rugby_case(test_deps_not_for_library fail "top/Top.cpp includes \"side/Side.h\""
  GRAPH "base|platform/base||" "mid|mid|base|" "top|top|mid|side" "side|platform/side||"
  FILES ${headers} top/Top.cpp "#include \"side/Side.h\"")

rugby_case(cycle fail "cycle: (base -> top -> mid -> base|mid -> base -> top -> mid|top -> mid -> base -> top)"
  GRAPH "base|platform/base|top|" "mid|mid|base|" "top|top|mid|" "side|platform/side||"
  FILES ${headers})

# A library nested in another's folder owns its own headers.
rugby_case(nested_folder fail "outer/Outer.cpp includes \"outer/inner/Inner.h\" of library inner, which outer does not declare"
  GRAPH "inner|outer/inner||" "outer|outer||"
  FILES outer/inner/Inner.h "#pragma once" outer/Outer.cpp "#include \"outer/inner/Inner.h\"")

# The README's layout table: one row a library, with its folder and what it declares.
set(table_head "| folder | library | what it holds | declares |\n|---|---|---|---|")
set(table_rows
  "| `platform/base/` | base | the base | - |"
  "| `mid/` | mid | the middle | base |"
  "| `top/` | top | the top | mid |"
  "| `platform/side/` | side | beside | - |"
  "| `tools/` | - | scripts | - |")
list(JOIN table_rows "\n" rows)
rugby_case(readme_agrees pass "4 libraries" GRAPH ${layers} FILES ${headers} README "${table_head}\n${rows}")
string(REPLACE "| the top | mid |" "| the top | mid, side |" stale "${rows}")
rugby_case(readme_stale_declares fail "README: library top declares 'mid, side' there, 'mid' in the build"
  GRAPH ${layers} FILES ${headers} README "${table_head}\n${stale}")
string(REPLACE "| `platform/side/` | side | beside | - |" "" missing "${rows}")
rugby_case(readme_missing_row fail "README: the layout table has no row for library side"
  GRAPH ${layers} FILES ${headers} README "${table_head}\n${missing}")
string(REPLACE "`top/`" "`upper/`" moved "${rows}")
rugby_case(readme_wrong_folder fail "README: library top is in `upper/` there, in `top/` in the build"
  GRAPH ${layers} FILES ${headers} README "${table_head}\n${moved}")
rugby_case(readme_unknown_library fail "README: the row of `gone/` names library gone"
  GRAPH ${layers} FILES ${headers} README "${table_head}\n${rows}\n| `gone/` | gone | was here | - |")

if(failures)
  message(FATAL_ERROR "CheckLayers cases failed:${failures}")
endif()
message(STATUS "CheckLayers cases pass")
