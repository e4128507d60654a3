# The tool's benchmark: whole runs of lumarint-fonts against a minimal
# stdio program writing the same bytes. Neither links Qt.
add_executable(lumarint_tool_bench ${CMAKE_CURRENT_LIST_DIR}/ToolBench.cpp ${CMAKE_CURRENT_LIST_DIR}/WholeRuns.cpp)
target_compile_options(lumarint_tool_bench PRIVATE -Wall -Wextra)
add_executable(tool_baseline ${CMAKE_CURRENT_LIST_DIR}/ToolBaseline.cpp)
target_compile_options(tool_baseline PRIVATE -Wall -Wextra)

# Where scripts/bench finds them.
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/bench/tool-programs.env CONTENT
"tool_bench=$<TARGET_FILE:lumarint_tool_bench>
tool_baseline=$<TARGET_FILE:tool_baseline>
")

# The peak memory of long texts through the streaming writers: a program
# with no Qt and no library of ours, so that its children are measured alone.
find_package(ZLIB REQUIRED)
add_executable(lumarint_output_bench ${CMAKE_CURRENT_LIST_DIR}/OutputBench.cpp ${CMAKE_CURRENT_LIST_DIR}/WholeRuns.cpp)
target_link_libraries(lumarint_output_bench PRIVATE ZLIB::ZLIB)
target_compile_options(lumarint_output_bench PRIVATE -Wall -Wextra)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/bench/output-programs.env CONTENT
"output_bench=$<TARGET_FILE:lumarint_output_bench>
")
