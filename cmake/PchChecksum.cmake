# The checksum of a target's precompiled header, written beside it as <header>.sum, for the
# compiler cache: with CCACHE_PCH_EXTSUM a compile that takes the header hashes the small
# .sum and not the header itself (hundreds of megabytes, seconds of processor time each
# compile, hit or miss). The .sum is written from the header once it is built, and the targets
# that take it wait for it (qb_takes_pch_checksum); the target that builds the header compiles
# its own sources without the .sum, so that none of them can read one left from an older header.
# The checksum is the same in every checkout of the same sources (pch_checksum.py: it is of what
# the header is made of, not of the header, which clang writes with its checkout's paths and g++
# differently at each compile), so that a second checkout's build takes the first one's objects.
set(QB_PCH_CHECKSUM_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/pch_checksum.py)
find_program(QB_PYTHON3 python3 HINTS /usr/bin REQUIRED)

function(qb_pch_checksum target)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        set(extension pch)
    else()
        set(extension gch)
    endif()
    get_target_property(folder ${target} BINARY_DIR)
    set(header ${folder}/CMakeFiles/${target}.dir/cmake_pch.hxx.${extension})
    add_custom_command(OUTPUT ${header}.sum
        COMMAND ${QB_PYTHON3} ${QB_PCH_CHECKSUM_SCRIPT} ${header} ${header}.sum ${CMAKE_BINARY_DIR}
            ${PROJECT_SOURCE_DIR}
        DEPENDS ${header} ${QB_PCH_CHECKSUM_SCRIPT}
        COMMENT "Checksum of ${target}'s precompiled header"
        VERBATIM)
    add_custom_target(${target}_pch_checksum DEPENDS ${header}.sum)
endfunction()

# Makes the target wait for the checksum of the precompiled header it takes from the given
# target and hands the compiler cache the .sum.
function(qb_takes_pch_checksum target from)
    add_dependencies(${target} ${from}_pch_checksum)
    if(CMAKE_CXX_COMPILER_LAUNCHER)
        set_target_properties(${target} PROPERTIES
            CXX_COMPILER_LAUNCHER "/usr/bin/env;CCACHE_PCH_EXTSUM=true;${CMAKE_CXX_COMPILER_LAUNCHER}")
    endif()
endfunction()
