# Options of clang builds under the sanitizers, and of the fuzz build (libFuzzer, clang only):
# with FARM_FUZZ every target is compiled with coverage for the fuzzer and runs under
# AddressSanitizer and UndefinedBehaviorSanitizer.
option(FARM_FUZZ "Build the fuzz targets in fuzz/ (needs clang)" OFF)
if(FARM_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(WARNING "FARM_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++); the fuzz targets are left out")
    set(FARM_FUZZ OFF CACHE BOOL "" FORCE)
  else()
    set(FARM_SANITIZE ON CACHE BOOL "" FORCE)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()
# Clang's checks that the packaged libraries' headers trip by design (see the list).
if(FARM_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/sanitizer-ignorelist.txt)
endif()
