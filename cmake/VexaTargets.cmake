# Shared settings for the project's own targets.
function(vexa_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
endfunction()

# Compiles the given files into OUTPUT as byte arrays, one per file named after it, with a
# table kEmbedded of them (cmake/VexaEmbedResources.cmake); DIR names their folder in the
# generated file's header.
function(vexa_embed_resources output dir comment)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} "-DINPUTS=${ARGN}" -DINPUTS_DIR=${dir}
            -P ${PROJECT_SOURCE_DIR}/cmake/VexaEmbedResources.cmake
    DEPENDS ${ARGN} ${PROJECT_SOURCE_DIR}/cmake/VexaEmbedResources.cmake
    COMMENT "${comment}"
    VERBATIM)
endfunction()
