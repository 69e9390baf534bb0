option(UNORM16_TESTS "Build the tests" OFF)
option(UNORM16_DEMO "Build the demo" OFF)
option(UNORM16_BENCH "Build the benchmark" OFF)
option(UNORM16_WERROR "Treat warnings as errors" OFF)
option(UNORM16_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# Baseline first: where objects share an inline function of the standard library, the linker keeps
# the first copy, and that one must run on every processor.
set(UNORM16_VARIANTS SSE3 SSE41 AVX10)
set(UNORM16_FLAGS_SSE3 -msse2)
set(UNORM16_FLAGS_SSE41 -msse4.1)
set(UNORM16_FLAGS_AVX10 -mavx)

# Results are fixed to the bit: one rounding for each operation, and none of it on the x87.
add_compile_options(-ffp-contract=off -msse2 -mfpmath=sse)

set(UNORM16_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
if(UNORM16_WERROR)
  list(APPEND UNORM16_WARNINGS -Werror)
endif()

if(UNORM16_SANITIZE)
  add_compile_options(-g -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
