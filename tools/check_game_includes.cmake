# Include rules of the game folders, checked at every configure:
#  - game code reaches the engine through platform/ headers only;
#  - a game folder includes only itself, platform/ and the game folders its library
#    declares (orrin_game_library's DEPS), so a dependency between them is never
#    accidental.
# Run as a script (cmake -DORRIN_CHECK_ROOT=SRC -P this file) it checks SRC alone: every
# game folder for engine headers, and with -DORRIN_CHECK_DIR=dir
# -DORRIN_CHECK_DEPS="a;b" that folder's includes against those dependencies.
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST), also when run as a script
set(ORRIN_GAME_DIRS state missions shooting animals hud screens ads content)
# Folders no game folder may include: the engine's, and the ones built on the game.
set(ORRIN_UPPER_DIRS app adconfig)

# orrin_check_folder_includes(ROOT DIR DEPS...): fails when a file under ROOT/DIR
# includes an engine/ header or a folder outside DIR, platform/ and DEPS.
function(orrin_check_folder_includes root dir)
  set(allowed ${dir} platform ${ARGN})
  file(GLOB_RECURSE files ${root}/${dir}/*.h ${root}/${dir}/*.cpp)
  foreach(file ${files})
    if(CMAKE_SCRIPT_MODE_FILE STREQUAL "")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    endif()
    file(STRINGS ${file} engine_includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]engine/")
    if(engine_includes)
      message(FATAL_ERROR "${file} includes an engine header (${engine_includes}): "
        "game code reaches the engine through platform/ headers only")
    endif()
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z_]+)/.*" "\\1" folder "${line}")
      if(folder IN_LIST ORRIN_GAME_DIRS OR folder IN_LIST ORRIN_UPPER_DIRS)
        if(NOT folder IN_LIST allowed)
          message(FATAL_ERROR "${file} includes ${folder}/, which ${dir}/ does not declare "
            "(it may include: ${allowed}): declare the dependency in CMakeLists.txt "
            "or move the code to a folder both can use")
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED ORRIN_CHECK_ROOT)
  if(DEFINED ORRIN_CHECK_DIR)
    orrin_check_folder_includes(${ORRIN_CHECK_ROOT} ${ORRIN_CHECK_DIR} ${ORRIN_CHECK_DEPS})
  else()
    # Engine headers only: any game folder may include any other here.
    foreach(dir ${ORRIN_GAME_DIRS})
      orrin_check_folder_includes(${ORRIN_CHECK_ROOT} ${dir} ${ORRIN_GAME_DIRS})
    endforeach()
  endif()
endif()
