# Each subsystem is one static library built from the sources of its folder.
# Linking them one way (ui -> app -> api/persistence/backup -> domain) keeps
# the layering honest: a lower layer that reaches up fails to link.
function(hv_add_library name)
    cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
    set(sources "")
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB dir_sources CONFIGURE_DEPENDS
             "${dir}/*.cpp" "${dir}/*.h" "${dir}/*.qrc")
        list(APPEND sources ${dir_sources})
    endforeach()
    set(compiled ${sources})
    list(FILTER compiled INCLUDE REGEX "\\.cpp$|\\.qrc$")
    if(NOT compiled)
        # A subsystem whose folder holds only headers so far.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/src/generated)
        target_link_libraries(${name} INTERFACE ${ARG_LIBS})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/src/generated)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# One test program per subsystem, from every *.cpp of its test folder.
function(hv_add_test_suite name)
    cmake_parse_arguments(ARG "" "MAIN" "DIRS;LIBS;ENVIRONMENT" ${ARGN})
    set(sources "")
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB dir_sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h" "${dir}/*.qrc")
        list(APPEND sources ${dir_sources})
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_MAIN} ${ARG_LIBS} GTest::gtest GTest::gmock)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENVIRONMENT}" TIMEOUT 120)
endfunction()
