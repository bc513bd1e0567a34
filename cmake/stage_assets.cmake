# cmake -DBUILD_DIR=... -P stage_assets.cmake: installs the assets component into the build folder.
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --component assets --prefix "${BUILD_DIR}"
                OUTPUT_QUIET RESULT_VARIABLE _failed)
if(_failed)
  message(FATAL_ERROR "could not copy the designer files into ${BUILD_DIR}")
endif()
