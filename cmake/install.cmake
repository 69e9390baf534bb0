include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/unorm16_rgba)
set_target_properties(unorm16_rgba_headers PROPERTIES EXPORT_NAME headers)

install(TARGETS unorm16_rgba unorm16_rgba_headers EXPORT unorm16_rgba
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/unorm16_rgba TYPE INCLUDE)
install(EXPORT unorm16_rgba NAMESPACE unorm16_rgba:: DESTINATION ${package_dir}
  FILE unorm16_rgbaConfig.cmake)
write_basic_package_version_file(unorm16_rgbaConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/unorm16_rgbaConfigVersion.cmake DESTINATION ${package_dir})
