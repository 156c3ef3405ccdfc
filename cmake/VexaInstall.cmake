# `cmake --install` produces a package that another project finds with find_package(Vexa).
include(CMakePackageConfigHelpers)

install(TARGETS vexa_platform vexa vexa_testing EXPORT VexaTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vexa/platform
  FILES_MATCHING PATTERN "*.h" PATTERN "qt" EXCLUDE)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/pack/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vexa/pack
  FILES_MATCHING PATTERN "*.h")
install(FILES ${PROJECT_SOURCE_DIR}/testing/Vexa.Testing.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vexa/testing)
install(EXPORT VexaTargets NAMESPACE Vexa:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Vexa)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VexaConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VexaConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Vexa)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VexaConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VexaConfig.cmake ${PROJECT_BINARY_DIR}/VexaConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Vexa)
