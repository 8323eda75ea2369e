# Sets `result` to the source files that lie directly in `folder`.
function(vellorium_sources result folder)
	file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
	set(${result} ${sources} PARENT_SCOPE)
endfunction()

# vellorium_library(name folder [libraries...])
# Makes a static library of one folder. A folder's main.cpp belongs to its program instead.
function(vellorium_library name folder)
	vellorium_sources(sources ${folder})
	list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
	if(NOT sources)
		add_library(${name} INTERFACE)
		target_link_libraries(${name} INTERFACE ${ARGN})
		return()
	endif()
	add_library(${name} STATIC ${sources})
	target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()
