# The store writer: a child process that the local store's kill test stops
# with SIGKILL in the middle of its writes.
add_executable(qp_store_writer ${CMAKE_CURRENT_LIST_DIR}/store_writer.cpp)
target_link_libraries(qp_store_writer PRIVATE qplatform)
# It uses no media library; not loading them keeps each of its many starts short.
target_link_options(qp_store_writer PRIVATE LINKER:--as-needed)
target_include_directories(qp_store_writer PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
if(TARGET qp_tests)
  add_dependencies(qp_tests qp_store_writer)
  target_compile_definitions(qp_tests PRIVATE QUARVEL_STORE_WRITER="$<TARGET_FILE:qp_store_writer>")
endif()
