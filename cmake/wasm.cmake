# The WebAssembly build (configured with emscripten's `emcmake cmake`):
# the libraries from outside come from the prefixes that
# scripts/wasm-deps.sh builds (TESSK_WASM_DEPS, a list), header-only ones
# from Debian's packages through a folder that holds just them, and
# GoogleTest from Debian's sources. Each gets the target name the native
# build's find modules give it, so the rest of the build is the same.

set(TESSK_WASM_DEPS "" CACHE STRING
    "Prefixes of the WebAssembly builds of MPFR, zlib and FFTW (scripts/wasm-deps.sh prints them)")
if(NOT TESSK_WASM_DEPS)
  message(FATAL_ERROR "The WebAssembly build needs -DTESSK_WASM_DEPS=\"$(bash scripts/wasm-deps.sh)\"")
endif()

# tessk_wasm_library(TARGET HEADER LIBRARY...): an imported library from
# the prefixes; the libraries in link order.
function(tessk_wasm_library target header)
  string(MAKE_C_IDENTIFIER ${target} id)
  find_path(${id}_INCLUDE ${header} PATHS ${TESSK_WASM_DEPS}
            PATH_SUFFIXES include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${id}_INCLUDE)
    message(FATAL_ERROR "${header} is in none of TESSK_WASM_DEPS (${TESSK_WASM_DEPS})")
  endif()
  set(libs)
  foreach(name ${ARGN})
    find_library(${id}_${name} NAMES ${name} PATHS ${TESSK_WASM_DEPS}
                 PATH_SUFFIXES lib NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT ${id}_${name})
      message(FATAL_ERROR "lib${name}.a is in none of TESSK_WASM_DEPS")
    endif()
    list(APPEND libs ${${id}_${name}})
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${${id}_INCLUDE}
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

# MPFR carries mini-gmp inside it; mini-gmp's header stands beside mpfr.h.
tessk_wasm_library(PkgConfig::MPFR mpfr.h mpfr)
set_property(TARGET PkgConfig::MPFR APPEND PROPERTY
  INTERFACE_COMPILE_DEFINITIONS MPFR_USE_MINI_GMP=1)
tessk_wasm_library(PkgConfig::FFTW3 fftw3.h fftw3)
tessk_wasm_library(ZLIB::ZLIB zlib.h z)

# Header-only libraries: Debian's headers, each seen through a folder of
# its own (the system's include folder would bring glibc's headers).
set(TESSK_WASM_HEADERS ${CMAKE_BINARY_DIR}/wasm-headers)
function(tessk_wasm_headers target dir)
  get_filename_component(name ${dir} NAME)
  file(MAKE_DIRECTORY ${TESSK_WASM_HEADERS}/${name})
  if(NOT EXISTS ${dir})
    message(FATAL_ERROR "${dir} is missing: run scripts/deps.sh")
  endif()
  if(NOT EXISTS ${TESSK_WASM_HEADERS}/${name}/${name})
    file(CREATE_LINK ${dir} ${TESSK_WASM_HEADERS}/${name}/${name} SYMBOLIC)
  endif()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${TESSK_WASM_HEADERS}/${name})
endfunction()
tessk_wasm_headers(nlohmann_json::nlohmann_json /usr/include/nlohmann)
tessk_wasm_headers(FastFloat::fast_float /usr/include/fast_float)
add_library(dragonbox::dragonbox INTERFACE IMPORTED GLOBAL)
set_target_properties(dragonbox::dragonbox PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES /usr/include/dragonbox-1.1.3)

# C++ exceptions are used (the runner's usage errors, snapshot refusals):
# emscripten leaves them off unless asked, at compile and link time.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# GoogleTest from Debian's sources, without threads.
if(TESSK_BUILD_TESTS)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest
                   EXCLUDE_FROM_ALL)
endif()

# Node runs the programs under CTest (emcmake's default emulator adds a
# flag of older node that node 20 refuses).
find_program(TESSK_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TESSK_NODE} CACHE FILEPATH
    "Runs the WebAssembly programs" FORCE)

# tessk_node_program(TARGET): a program node runs with the real file
# system, its exit status its own.
function(tessk_node_program target)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1
                      -sEXIT_RUNTIME=1
                      --pre-js ${CMAKE_SOURCE_DIR}/cmake/node-pre.js)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               ${CMAKE_SOURCE_DIR}/cmake/node-pre.js)
endfunction()
