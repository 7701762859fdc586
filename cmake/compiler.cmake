# Flags, the compiler cache and the precompiled headers, behind shelter_library() and shelter_program().

set(SHELTER_SANITIZERS "" CACHE STRING "Sanitizers to build with, as -fsanitize takes them")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

# Damage and prices depend on float arithmetic in the written order, hence no contraction.
set(shelter_flags -ffp-contract=off -DGLM_FORCE_CTOR_INIT -DFMT_SHARED -DGTEST_HAS_PTHREAD=1 -fdebug-compilation-dir=.
    -Wall -Wextra -Wshadow -Wno-missing-field-initializers -Wno-missing-designated-field-initializers -Werror)
# Clang would blame us for the deprecated function that libstdc++ 12 calls inside its own std::stable_sort.
list(APPEND shelter_flags -U__DEPRECATED)
if(SHELTER_SANITIZERS)
    list(APPEND shelter_flags -fsanitize=${SHELTER_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${SHELTER_SANITIZERS})
    add_compile_definitions(SHELTER_SANITIZED)
endif()
add_compile_options(${shelter_flags})
add_link_options(-fuse-ld=mold)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# A precompiled header of system headers alone names no path inside the checkout. It is the same, byte for byte, in
# every clone, so that clones share their cached objects; CMake's own precompiled headers do not allow that.
function(shelter_precompile name)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
    separate_arguments(type_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${type}}")
    list(TRANSFORM ARGN PREPEND "--include=" OUTPUT_VARIABLE includes)
    set(pch ${PROJECT_BINARY_DIR}/${name}.pch)
    add_custom_command(OUTPUT ${pch} DEPFILE ${pch}.d WORKING_DIRECTORY / VERBATIM COMMENT "Precompiling ${name}"
        COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 ${type_flags} ${shelter_flags} -fpch-instantiate-templates
                -Xclang -fno-pch-timestamp ${includes} -MD -MF ${pch}.d -x c++-header /usr/include/stdint.h -w -o ${pch})
    add_custom_target(${name} DEPENDS ${pch})
endfunction()

set(common_headers algorithm array chrono cmath coroutine deque filesystem functional limits list map memory numeric
    optional set span stdexcept string string_view typeindex unordered_map utility variant vector
    fmt/format.h glm/common.hpp glm/geometric.hpp glm/vec2.hpp glm/vec3.hpp)
shelter_precompile(common_pch ${common_headers})
shelter_precompile(test_pch ${common_headers} gmock/gmock.h)

function(shelter_use_pch target name)
    set(pch ${PROJECT_BINARY_DIR}/${name}.pch)
    get_target_property(sources ${target} SOURCES)
    set_source_files_properties(${sources} PROPERTIES OBJECT_DEPENDS ${pch})
    target_compile_options(${target} PRIVATE "SHELL:-include-pch \"${pch}\"")
    add_dependencies(${target} ${name})
endfunction()

function(shelter_library target)
    add_library(${target} STATIC ${ARGN})
    shelter_use_pch(${target} common_pch)
endfunction()

function(shelter_program target)
    add_executable(${target} ${ARGN})
    shelter_use_pch(${target} common_pch)
endfunction()
