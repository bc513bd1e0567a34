# The game binary. Kept apart from src/app/CMakeLists.txt (the scene library) so each has one owner.
file(GLOB _volleyra_app_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/main/*.cpp)
add_executable(volleyra ${_volleyra_app_sources})
target_include_directories(volleyra PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(volleyra PRIVATE platform_core)
foreach(_lib platform_input platform_prefs platform_device platform_tween platform_physics platform_render
             platform_window platform_audio platform_ui platform_anim volleyra_scene volleyra_board
             volleyra_skills volleyra_story volleyra_screens)
  if(TARGET ${_lib})
    target_link_libraries(volleyra PRIVATE ${_lib})
    string(TOUPPER ${_lib} _upper)
    target_compile_definitions(volleyra PRIVATE VOLLEYRA_HAS_${_upper}=1)
  endif()
endforeach()
set_target_properties(volleyra PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/src/app)
