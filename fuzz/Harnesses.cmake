# What a fuzz harness is: a C++ source (.cpp, .cc, .cxx) anywhere under fuzz/ that defines
# LLVMFuzzerTestOneInput, libFuzzer's entry, whatever its name or folder. Its name is its file's
# without the suffix; its seeds are fuzz/seeds/<name>/ and its dictionary fuzz/<name>.dict.
# fuzz/CMakeLists.txt builds and registers what this finds, and tests/arch/fuzz_harnesses names
# any file of the tree defining the entry that it does not find.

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
        # A file that begins or stops defining the entry is configured again.
        if(NOT CMAKE_SCRIPT_MODE_FILE)
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src})
        endif()
        file(STRINGS ${src} entries REGEX "LLVMFuzzerTestOneInput[ \t]*\\(")
        list(FILTER entries EXCLUDE REGEX ";[ \t]*(//.*)?$")
        if(NOT entries)
            continue()
        endif()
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
