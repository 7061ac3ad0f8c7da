# orrin_check_game_includes(SRC): fails when a game folder under SRC includes an engine/
# header. Run as a script (cmake -DORRIN_CHECK_ROOT=SRC -P this file) it checks SRC alone.
set(ORRIN_GAME_DIRS state missions shooting animals screens ads content)

function(orrin_check_game_includes root)
  foreach(dir ${ORRIN_GAME_DIRS})
    file(GLOB_RECURSE game_files ${root}/${dir}/*.h ${root}/${dir}/*.cpp)
    foreach(file ${game_files})
      if(CMAKE_SCRIPT_MODE_FILE STREQUAL "")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
      endif()
      file(STRINGS ${file} engine_includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]engine/")
      if(engine_includes)
        message(FATAL_ERROR "${file} includes an engine header (${engine_includes}): "
          "game code reaches the engine through platform/ headers only")
      endif()
    endforeach()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED ORRIN_CHECK_ROOT)
  orrin_check_game_includes(${ORRIN_CHECK_ROOT})
endif()
