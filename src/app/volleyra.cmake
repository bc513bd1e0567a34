# The game binary, and the game it runs as a library so tests can drive the whole game. Kept apart
# from src/app/CMakeLists.txt (the scene library) so each has one owner.
# One folder per concern: start/ (the command line and start-up), scene/ (the whole game's scene),
# screens/ (one builder per screen), screenshots/ (the stages played before a picture).
set(_app ${CMAKE_SOURCE_DIR}/src/app)
file(GLOB _volleyra_game_sources CONFIGURE_DEPENDS ${_app}/start/*.cpp ${_app}/screens/*.cpp ${_app}/screenshots/*.cpp)
list(REMOVE_ITEM _volleyra_game_sources ${_app}/start/main.cpp)
list(APPEND _volleyra_game_sources ${_app}/scene/game_scene.cpp ${_app}/scene/screens_scene.cpp)
add_library(volleyra_game STATIC ${_volleyra_game_sources})
target_include_directories(volleyra_game PUBLIC ${CMAKE_SOURCE_DIR}/src ${_app}/start ${_app}/scene ${_app}/screens
                                                ${_app}/screenshots)
target_link_libraries(volleyra_game PUBLIC platform_core)
foreach(_lib platform_input platform_prefs platform_device platform_tween platform_physics platform_render
             platform_window platform_audio platform_ui platform_anim platform_services volleyra_scene volleyra_board
             volleyra_skills volleyra_story volleyra_screens volleyra_bots)
  if(TARGET ${_lib})
    target_link_libraries(volleyra_game PUBLIC ${_lib})
  endif()
endforeach()

add_executable(volleyra ${_app}/start/main.cpp)
target_link_libraries(volleyra PRIVATE volleyra_game)
set_target_properties(volleyra PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/src/app)
