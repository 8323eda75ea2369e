# The maps are committed, because a standard map must have the same CRC everywhere and zlib's output may differ
# between versions. The build only copies them.
set(map_dir ${CMAKE_CURRENT_SOURCE_DIR}/maps)
file(GLOB maps CONFIGURE_DEPENDS RELATIVE ${map_dir} maps/*.map)
foreach(map ${maps})
	data_copy(${map_dir}/${map} maps/${map})
endforeach()

# The target `regenerate_maps` makes them anew from their layouts. The tool writes through the engine's storage, which
# is pointed at a scratch folder.
set(map_scratch ${CMAKE_CURRENT_BINARY_DIR}/regenerated_maps)
file(CONFIGURE OUTPUT ${map_scratch}/storage.cfg CONTENT "add_path $CURRENTDIR\n")
file(GLOB layouts CONFIGURE_DEPENDS RELATIVE ${map_dir} maps/*.txt)
list(TRANSFORM layouts REPLACE "txt$" map OUTPUT_VARIABLE regenerated)
list(TRANSFORM layouts PREPEND ${map_dir}/)
add_custom_target(regenerate_maps
	COMMAND map_maker ${layouts}
	COMMAND ${CMAKE_COMMAND} -E copy_if_different ${regenerated} ${map_dir}
	WORKING_DIRECTORY ${map_scratch} VERBATIM)
