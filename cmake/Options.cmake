option(ORV_CHECKED "Trap undefined behaviour and abort on any exception" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
  # ccache hashes a response file as it stands, and so would miss in every other checkout.
  set(CMAKE_CXX_USE_RESPONSE_FILE_FOR_INCLUDES OFF)
endif()

add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601)
add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Werror)
add_link_options(-static)

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  # SSE2 arithmetic rounds as the 64-bit build does. The host aligns its stack to four bytes only.
  add_compile_options(-msse2 -mfpmath=sse -mincoming-stack-boundary=2)
  # Exports are stdcall, yet go by their plain names.
  add_link_options(LINKER:--kill-at)
endif()

# The plug-ins run on the host's one user-interface thread. Guarded statics would make every DLL take a
# thread-local slot of the process that it never gives back, and a host that loads and unloads it often
# would run out of them.
add_compile_options(-fno-threadsafe-statics)

# How the product's code is compiled. The workbench and the tests are left unoptimised, to build fast.
if(ORV_CHECKED)
  add_compile_definitions(ORV_CHECKED _GLIBCXX_ASSERTIONS)
  set(PRODUCT_OPTIONS -Og -g1 -fsanitize=undefined -fsanitize-undefined-trap-on-error -fstack-protector-strong)
  link_libraries(ssp)
else()
  set(PRODUCT_OPTIONS -O2)
  add_link_options(-s LINKER:--gc-sections)
endif()
