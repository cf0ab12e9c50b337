# Which folder may include which: run as `cmake -DROOT=<repository> -P cmake/layers.cmake` (CTest
# runs it as build.layers). The build already stops an engine area from including an area it does
# not link; this catches what include paths cannot: relative includes, system headers (curl sits
# on the default path), and the direction between the game's own folders.

cmake_minimum_required(VERSION 3.25)

# FOLDER: FOLDERS it may include besides itself. The longest FOLDER that contains a file decides
# ("game/" with its slash: only the files directly in game/); a file in no listed folder is a
# fault, so a new folder gets its line here.
set(LAYER_RULES
  "engine: engine"
  "game/: engine game"
  "game/state: engine"
  "game/services: engine game/state"
  "game/level: engine game/state game/services"
  "game/frontend: engine game/state game/services game/level"
  "game/missions: engine game/state game/services game/level"
  # The vehicle levels place the school's button-arrow hint; its one class may serve both.
  "game/missions/vehicle: engine game/state game/services game/level game/missions/school"
  "game/modes: engine game/state game/services game/level"
  "game/station: engine game/state game/services game/level"
  # app_lib knows no game; the program meets it in one file.
  "app: engine app"
  "app/game_layer.cpp: engine app game"
)

# LIBRARY REGEX: FOLDERS whose files may include headers matching REGEX (angle brackets).
set(SYSTEM_RULES
  "Bullet ^(bt[A-Za-z]+\\.h|bullet/|BulletCollision/|BulletDynamics/|LinearMath/): engine/physics"
  "curl ^curl/: engine/net"
)

# Known, being removed: includes that break the rules above while their code is moved. Delete
# each line when its include goes; a line that no longer occurs is a fault too. None are left.
set(KNOWN_VIOLATIONS)

if(NOT ROOT)
  get_filename_component(ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
endif()

set(_faults "")
set(_seen_known "")

# The rule whose folder is the longest prefix of `file` (a repository path), as _rule_key and
# _rule_allowed; empty when none.
function(find_rule file)
  set(_best "")
  set(_best_allowed "")
  foreach(rule IN LISTS LAYER_RULES)
    string(REGEX MATCH "^([^:]+): *(.*)$" _m "${rule}")
    set(_key ${CMAKE_MATCH_1})
    string(REPLACE " " ";" _allowed "${CMAKE_MATCH_2}")
    string(LENGTH "${_key}" _len)
    string(LENGTH "${_best}" _best_len)
    if(_key MATCHES "/$")
      set(_pattern "^${_key}[^/]+$")
    else()
      set(_pattern "^${_key}(/|$)")
    endif()
    if(file MATCHES "${_pattern}" AND _len GREATER _best_len)
      set(_best ${_key})
      set(_best_allowed ${_allowed})
    endif()
  endforeach()
  set(_rule_key "${_best}" PARENT_SCOPE)
  set(_rule_allowed "${_best_allowed}" PARENT_SCOPE)
endfunction()

# True when `path` is `folder` or lies inside it.
function(inside path folder out)
  if(path STREQUAL folder OR path MATCHES "^${folder}/")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The library and owning folder of a system header, as _lib and _owner; empty when it is none of
# SYSTEM_RULES.
function(system_owner header)
  set(_lib "" PARENT_SCOPE)
  set(_owner "" PARENT_SCOPE)
  set(_header "${header}" PARENT_SCOPE)
  foreach(rule IN LISTS SYSTEM_RULES)
    string(REGEX MATCH "^([^ ]+) ([^:]+): *(.*)$" _m "${rule}")
    set(_name ${CMAKE_MATCH_1})
    set(_folder ${CMAKE_MATCH_3})
    if(header MATCHES "${CMAKE_MATCH_2}")
      set(_lib ${_name} PARENT_SCOPE)
      set(_owner ${_folder} PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

file(GLOB_RECURSE _files RELATIVE ${ROOT} ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp ${ROOT}/game/*.h
     ${ROOT}/game/*.cpp ${ROOT}/app/*.h ${ROOT}/app/*.cpp)
list(SORT _files)

foreach(file IN LISTS _files)
  find_rule(${file})
  if(NOT _rule_key)
    list(APPEND _faults "${file}: its folder has no line in LAYER_RULES (cmake/layers.cmake)")
    continue()
  endif()
  get_filename_component(_dir ${file} DIRECTORY)
  file(STRINGS ${ROOT}/${file} _lines REGEX "^[ \t]*#[ \t]*include")
  set(_deps_${file} "")
  foreach(line IN LISTS _lines)
    if(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      system_owner(${CMAKE_MATCH_1})
      if(_owner)
        inside(${file} ${_owner} _ok)
        if(NOT _ok)
          list(APPEND _faults "${file} includes <${_header}>: ${_lib} belongs to ${_owner} alone")
        endif()
      endif()
      continue()
    endif()
    if(NOT line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    # A name next to the file first, as the compiler looks, then from the repository root.
    set(_inc ${CMAKE_MATCH_1})
    if(EXISTS ${ROOT}/${_dir}/${_inc})
      get_filename_component(_abs ${ROOT}/${_dir}/${_inc} ABSOLUTE)
      file(RELATIVE_PATH _target ${ROOT} ${_abs})
    else()
      set(_target ${_inc})
    endif()
    list(APPEND _deps_${file} ${_target})
    inside(${_target} ${_rule_key} _ok)
    foreach(folder IN LISTS _rule_allowed)
      inside(${_target} ${folder} _in)
      if(_in)
        set(_ok TRUE)
      endif()
    endforeach()
    if(_ok)
      continue()
    endif()
    set(_pair "${file} -> ${_target}")
    if(_pair IN_LIST KNOWN_VIOLATIONS)
      list(APPEND _seen_known "${_pair}")
    else()
      string(REPLACE ";" ", " _list "${_rule_allowed}")
      list(APPEND _faults "${file} includes ${_target}: ${_rule_key} may include ${_list}")
    endif()
  endforeach()
endforeach()

foreach(pair IN LISTS KNOWN_VIOLATIONS)
  if(NOT pair IN_LIST _seen_known)
    list(APPEND _faults "known violation \"${pair}\" no longer occurs: delete it from KNOWN_VIOLATIONS")
  endif()
endforeach()

# Headers the game and the program reach, through any chain of includes, name no Bullet or curl
# type: those libraries are private to their areas, so their headers are not on the game's path.
set(_queue "")
foreach(file IN LISTS _files)
  if(file MATCHES "^(game|app)/")
    list(APPEND _queue ${_deps_${file}})
  endif()
endforeach()
set(_reached "")
while(_queue)
  list(POP_FRONT _queue _header)
  if(_header IN_LIST _reached OR NOT _header MATCHES "^engine/")
    continue()
  endif()
  list(APPEND _reached ${_header})
  list(APPEND _queue ${_deps_${_header}})
  if(EXISTS ${ROOT}/${_header})
    file(STRINGS ${ROOT}/${_header} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*<")
    set(_reached_header ${_header})
    foreach(line IN LISTS _lines)
      string(REGEX MATCH "<([^>]+)>" _m "${line}")
      system_owner(${CMAKE_MATCH_1})
      if(_owner)
        list(APPEND _faults "${_reached_header} includes <${_header}> and is reached from game/ or \
app/: ${_lib} stays inside ${_owner}'s own files")
      endif()
    endforeach()
  endif()
endwhile()

if(_faults)
  list(REMOVE_DUPLICATES _faults)
  list(LENGTH _faults _count)
  foreach(fault IN LISTS _faults)
    message(NOTICE "${fault}")
  endforeach()
  message(FATAL_ERROR "${_count} include rule faults (rules: cmake/layers.cmake)")
endif()
list(LENGTH _files _count)
message(STATUS "layers: ${_count} files keep their include rules")
