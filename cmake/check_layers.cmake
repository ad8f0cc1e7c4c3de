# check-layers: what each file of src/ may include, by where it stands.
# Run as cmake -DSOURCE_ROOT=<src> "-DORDER=<core layers from the bottom>"
#   "-DWINDOW_CALLS=<from>:<to> ..." -P check_layers.cmake.
#
# A file is of its area (the first folder under src/) and of one kind by its place:
#   core    <area>/... outside windows/ and qt/: plain C++; includes no Qt header, only the
#           core of its own area and of the areas before it in ORDER, and zeichwerk/.
#   qt      <area>/qt/...: Qt adapters; the core as the area's core may, and Qt adapters.
#   windows <area>/windows/... and widgets/ (the controls all windows share): never app/;
#           the core, the Qt adapters, widgets/, the windows of its own area, and those of
#           another area only as WINDOW_CALLS states ("functions:view" lets the functions
#           windows include the view's windows).
#   app     app/...: the program; anything.
# Every include is written from src/ ("area/file.h"); one with ../ is refused.
cmake_minimum_required(VERSION 3.25)

string(REPLACE " " ";" order "${ORDER}")
string(REPLACE " " ";" window_calls "${WINDOW_CALLS}")
set(problems "")

file(GLOB_RECURSE files RELATIVE "${SOURCE_ROOT}" "${SOURCE_ROOT}/*.h" "${SOURCE_ROOT}/*.cpp")
list(SORT files)

# Area and kind of a path relative to src/.
function(place_of path area_out kind_out)
  string(REGEX MATCH "^[^/]+" area "${path}")
  if(area STREQUAL "app")
    set(kind app)
  elseif(area STREQUAL "widgets" OR path MATCHES "^[^/]+/windows/")
    set(kind windows)
  elseif(path MATCHES "^[^/]+/qt/")
    set(kind qt)
  else()
    set(kind core)
  endif()
  set(${area_out} "${area}" PARENT_SCOPE)
  set(${kind_out} "${kind}" PARENT_SCOPE)
endfunction()

foreach(path IN LISTS files)
  place_of("${path}" area kind)
  if(kind STREQUAL "core")
    list(FIND order "${area}" rank)
    if(rank LESS 0)
      list(APPEND problems "src/${path}: the area ${area} is not in the layer order")
      continue()
    endif()
  endif()
  file(STRINGS "${SOURCE_ROOT}/${path}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    if(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(header "${CMAKE_MATCH_1}")
      if(kind STREQUAL "core" AND header MATCHES "^Q")
        list(APPEND problems "src/${path}: <${header}> is a Qt header in the core of ${area}")
      endif()
      continue()
    endif()
    if(NOT line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(include "${CMAKE_MATCH_1}")
    if(include MATCHES "(^|/)\\.\\./")
      list(APPEND problems "src/${path}: \"${include}\" is written with ../ (write it from src/)")
      continue()
    endif()
    if(include MATCHES "^zeichwerk/" OR NOT include MATCHES "/")
      continue()  # the library header; a generated or same-folder name stays unchecked
    endif()
    if(NOT EXISTS "${SOURCE_ROOT}/${include}")
      continue()  # not ours (a system header written in quotes)
    endif()
    place_of("${include}" to_area to_kind)
    if(kind STREQUAL "app")
      continue()
    endif()
    if(to_kind STREQUAL "app")
      list(APPEND problems "src/${path}: \"${include}\" is of app/, which no ${kind} file includes")
    elseif(kind STREQUAL "windows")
      if(to_kind STREQUAL "windows" AND NOT to_area STREQUAL area AND NOT to_area STREQUAL "widgets"
         AND NOT "${area}:${to_area}" IN_LIST window_calls)
        list(APPEND problems "src/${path}: \"${include}\" is a window of ${to_area}, which windows of ${area} include only when WINDOW_CALLS lists ${area}:${to_area}")
      endif()
    elseif(to_kind STREQUAL "windows" OR (kind STREQUAL "core" AND to_kind STREQUAL "qt"))
      list(APPEND problems "src/${path}: \"${include}\" is of ${to_area}/${to_kind}, which the ${kind} of ${area} does not include")
    else()
      # core and qt files: the core of their own area and of the areas below it
      list(FIND order "${area}" rank)
      list(FIND order "${to_area}" to_rank)
      if(to_rank LESS 0 OR rank LESS 0 OR to_rank GREATER rank)
        list(APPEND problems "src/${path}: \"${include}\" is of layer ${to_area}, not at or below ${area}")
      endif()
    endif()
  endforeach()
endforeach()

list(LENGTH files count)
if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "check-layers: a file includes what it may not:\n  ${text}")
endif()
message(STATUS "check-layers: all ${count} files of src/ include only what their place allows")
