# The benchmark against the peer: lumarint-fonts and hershey_peer, a plain
# C program on Debian's libhersheyfont and cairo, writing the same text;
# only here, never in the product.
enable_language(C)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LUMARINT_CAIRO REQUIRED IMPORTED_TARGET cairo cairo-svg cairo-pdf cairo-png)
find_library(LUMARINT_HERSHEYFONT_LIBRARY hersheyfont)
find_path(LUMARINT_HERSHEYFONT_INCLUDE hersheyfont.h)
if(NOT LUMARINT_HERSHEYFONT_LIBRARY OR NOT LUMARINT_HERSHEYFONT_INCLUDE)
  message(FATAL_ERROR "The peer benchmark needs Debian's libhersheyfont-dev (scripts/install-deps)")
endif()
add_executable(hershey_peer ${CMAKE_CURRENT_LIST_DIR}/HersheyPeer.c)
set_target_properties(hershey_peer PROPERTIES C_STANDARD 11 C_STANDARD_REQUIRED ON)
target_include_directories(hershey_peer PRIVATE ${LUMARINT_HERSHEYFONT_INCLUDE})
target_link_libraries(hershey_peer PRIVATE PkgConfig::LUMARINT_CAIRO ${LUMARINT_HERSHEYFONT_LIBRARY} m)
target_compile_options(hershey_peer PRIVATE -Wall -Wextra)

add_executable(lumarint_peer_bench
  ${CMAKE_CURRENT_LIST_DIR}/PeerBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlotTravel.cpp ${CMAKE_CURRENT_LIST_DIR}/PlotTravel.h
  ${CMAKE_CURRENT_LIST_DIR}/WholeRuns.cpp ${CMAKE_CURRENT_LIST_DIR}/WholeRuns.h)
target_compile_options(lumarint_peer_bench PRIVATE -Wall -Wextra)

file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/bench/peer-programs.env CONTENT
"peer_bench=$<TARGET_FILE:lumarint_peer_bench>
peer=$<TARGET_FILE:hershey_peer>
")
