set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

add_compile_options(-Wall -Wextra -fno-exceptions)
if(VELLORIUM_WERROR)
	add_compile_options(-Werror)
endif()

# The client predicts what the server computes, so floats must give the same bits on every machine.
add_compile_options(-ffp-contract=off)

# Assertions and the allocation tracker name source files relative to the repository.
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)

if(VELLORIUM_SANITIZERS)
	add_compile_options(-fsanitize=${VELLORIUM_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
	add_link_options(-fsanitize=${VELLORIUM_SANITIZERS})
endif()
