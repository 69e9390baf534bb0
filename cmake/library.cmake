add_library(unorm16_rgba_headers INTERFACE)
target_include_directories(unorm16_rgba_headers INTERFACE
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>)
target_compile_features(unorm16_rgba_headers INTERFACE cxx_std_20)
# A 32-bit caller has no vector registers unless it asks for them. And Clang warns that wide vectors
# travel differently without AVX, which is just what is wanted.
target_compile_options(unorm16_rgba_headers INTERFACE -msse2 -Wno-psabi)

set(sources
  core/plain_table.cpp core/transposed_table.cpp core/read.cpp core/write.cpp
  read4_2d/read4_2d.cpp read4_2d/read8_2d.cpp
  read4_3d/read4_3d.cpp
  span/read.cpp span/stretch.cpp span/write.cpp)

add_library(unorm16_rgba SHARED)
target_link_libraries(unorm16_rgba PUBLIC unorm16_rgba_headers)

foreach(variant IN LISTS UNORM16_VARIANTS)
  set(objects unorm16_rgba_${variant})
  add_library(${objects} OBJECT ${sources})
  set_target_properties(${objects} PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden)
  target_include_directories(${objects} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${objects} PRIVATE unorm16_rgba_headers)
  target_compile_definitions(${objects} PRIVATE UNORM16_VARIANT=${variant})
  target_compile_options(${objects} PRIVATE
    ${UNORM16_FLAGS_${variant}} ${UNORM16_WARNINGS}
    -fno-exceptions -fno-rtti -fno-stack-protector
    # Results follow the caller's rounding mode, down to the sign of a zero.
    -frounding-math
    # Addresses are quicker in general registers than in the vectors that this pass would build.
    -fno-slp-vectorize
    # The code is many small functions on wide vectors, and a call would pass those through memory.
    "SHELL:-mllvm -inline-threshold=5000")
  target_sources(unorm16_rgba PRIVATE $<TARGET_OBJECTS:${objects}>)
endforeach()

if(NOT UNORM16_SANITIZE)
  # No start-up code, no C++ runtime, and the tables are read-only once relocated.
  target_link_options(unorm16_rgba PRIVATE
    -nostartfiles -nostdlib++ -static-libgcc LINKER:--as-needed,-z,defs,-z,relro,-z,now)
endif()
