# What a fuzz harness is: a C++ source (.cpp, .cc, .cxx) anywhere under fuzz/, whatever its name or
# folder; each defines LLVMFuzzerTestOneInput, libFuzzer's entry. Its name is its file's without
# the suffix; its seeds are fuzz/seeds/<name>/ and its dictionary fuzz/<name>.dict.
# fuzz/CMakeLists.txt builds and registers what this finds, and tests/arch/fuzz_harnesses reads
# the built objects' symbols: the entry defined in an object of anything else, or missing from a
# harness's, is named.

# qb_fuzz_harnesses(FOLDER OUT): the harnesses under FOLDER, sorted; two of one name stop the
# configure, as their targets and tests would clash.
function(qb_fuzz_harnesses folder out)
    set(depends)
    if(NOT CMAKE_SCRIPT_MODE_FILE)
        set(depends CONFIGURE_DEPENDS)
    endif()
    file(GLOB_RECURSE sources ${depends} LIST_DIRECTORIES false
        ${folder}/*.cpp ${folder}/*.cc ${folder}/*.cxx)
    set(found)
    set(names)
    foreach(src IN LISTS sources)
        get_filename_component(name ${src} NAME_WLE)
        if(name IN_LIST names)
            message(FATAL_ERROR "Two fuzz harnesses are named ${name}: ${src} and another of "
                "${found}; a harness's name (its file's) names its target, test and seeds")
        endif()
        list(APPEND names ${name})
        list(APPEND found ${src})
    endforeach()
    list(SORT found)
    set(${out} ${found} PARENT_SCOPE)
endfunction()
