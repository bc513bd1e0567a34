# The game binary, and the game it runs as a library so tests can drive the whole game. Kept apart
# from src/app/CMakeLists.txt (the scene library) so each has one owner.
file(GLOB _volleyra_game_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/main/*.cpp)
list(REMOVE_ITEM _volleyra_game_sources ${CMAKE_SOURCE_DIR}/src/app/main/main.cpp)
add_library(volleyra_game STATIC ${_volleyra_game_sources})
target_include_directories(volleyra_game PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/app/main)
target_link_libraries(volleyra_game PUBLIC platform_core)
foreach(_lib platform_input platform_prefs platform_device platform_tween platform_physics platform_render
             platform_window platform_audio platform_ui platform_anim platform_services volleyra_scene volleyra_board
             volleyra_skills volleyra_story volleyra_screens)
  if(TARGET ${_lib})
    target_link_libraries(volleyra_game PUBLIC ${_lib})
  endif()
endforeach()

add_executable(volleyra ${CMAKE_SOURCE_DIR}/src/app/main/main.cpp)
target_link_libraries(volleyra PRIVATE volleyra_game)
set_target_properties(volleyra PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/src/app)
