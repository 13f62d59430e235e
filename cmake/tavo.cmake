# Helpers that keep the per-folder CMakeLists to one line each.

# tavo_floor_links(<name>): the include root of a library, ${CMAKE_BINARY_DIR}/floors/<name>, holds
# links to the folders of the library itself and of every library before it in TAVO_LIBS only, so
# that an include of a header from a higher floor does not compile.
function(tavo_floor_links name)
  file(RELATIVE_PATH dir ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  list(FIND TAVO_LIBS ${dir} floor)
  if(floor LESS 0)
    message(FATAL_ERROR "src/${dir} has no floor: add it to TAVO_LIBS")
  endif()
  set(root ${CMAKE_BINARY_DIR}/floors/${name})
  list(LENGTH TAVO_LIBS count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    list(GET TAVO_LIBS ${i} lib)
    if(i GREATER floor)
      file(REMOVE ${root}/${lib})   # a link left from an earlier order
    else()
      get_filename_component(parent ${root}/${lib} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${lib} ${root}/${lib} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# tavo_library(<name> [DEPS targets...] [PRIVATE_DEPS targets...]): static library tavo_<name> from
# every .cpp/.h in the calling folder. DEPS reach every library above it; PRIVATE_DEPS are linked but
# lend their include paths and definitions to its own sources only (the widgets, which only the
# platform's sources and the window may see).
function(tavo_library name)
  cmake_parse_arguments(A "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
                                   ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
  if(NOT srcs)
    # A folder whose code has not arrived yet still gives a target others can link.
    set(srcs ${CMAKE_CURRENT_BINARY_DIR}/empty_${name}.cpp)
    file(WRITE ${srcs} "// no sources yet\n")
  endif()
  add_library(tavo_${name} STATIC ${srcs})
  target_include_directories(tavo_${name} PUBLIC ${CMAKE_BINARY_DIR}/floors/${name})
  tavo_floor_links(${name})
  target_link_libraries(tavo_${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  tavo_link_check(${name})
endfunction()

# tavo_link_check(<name>): a program of every object of tavo_<name>, linked with the libraries it
# declares in their plain dependency order (no --start-group). A symbol that only an undeclared or a
# higher library defines, as a cycle needs, leaves it unresolved and fails the build.
function(tavo_link_check name)
  if(TAVO_FUZZ)
    return()
  endif()
  set(src ${CMAKE_BINARY_DIR}/link_check/link_check_${name}.cpp)
  file(CONFIGURE OUTPUT ${src} CONTENT "int main() { return 0; }\n")
  add_executable(link_check_${name} ${src})
  set_target_properties(link_check_${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/link_check)
  target_link_libraries(link_check_${name} PRIVATE -Wl,--whole-archive tavo_${name} -Wl,--no-whole-archive)
endfunction()

# tavo_check_floor_folders(): called when the top folder has been read (cmake_language DEFER), so that
# whatever a CMakeLists gave a library is there. A library of TAVO_LIBS, and each of its sources, sees the
# sources' headers only through its floor's include root (no source has include folders of its own): an include folder of the sources (src/gui), src or a folder above
# it, on the library or lent by what it links, would find a higher floor's headers by their bare or
# their library's names ("fixed_text.h"), and fails the configuration.
function(tavo_check_floor_folders)
  get_filename_component(src ${CMAKE_SOURCE_DIR}/src REALPATH)
  foreach(lib ${TAVO_LIBS})
    string(REPLACE "/" "_" name ${lib})
    if(NOT TARGET tavo_${name})
      continue()
    endif()
    set(dirs)
    foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
      get_target_property(own tavo_${name} ${property})
      if(own)
        list(APPEND dirs ${own})
      endif()
    endforeach()
    # A folder given to one source of the library is searched as the library's own would be.
    get_target_property(sources tavo_${name} SOURCES)
    get_target_property(source_dir tavo_${name} SOURCE_DIR)
    foreach(source ${sources})
      if(source MATCHES "^\\$<")
        continue()
      elseif(NOT IS_ABSOLUTE "${source}")
        set(source ${source_dir}/${source})
      endif()
      get_source_file_property(own ${source} TARGET_DIRECTORY tavo_${name} INCLUDE_DIRECTORIES)
      if(own)
        message(SEND_ERROR "tavo_${name}'s source ${source} is given the include folders ${own}: a source "
                           "sees headers through its library's floor root only, never a folder of its own")
      endif()
      foreach(property COMPILE_OPTIONS COMPILE_FLAGS)
        get_source_file_property(flags ${source} TARGET_DIRECTORY tavo_${name} ${property})
        if(flags MATCHES "(^|[ ;])-(I|isystem|iquote|idirafter)")
          message(SEND_ERROR "tavo_${name}'s source ${source} is given an include folder by ${property} "
                             "(${flags}): a source sees headers through its library's floor root only")
        endif()
      endforeach()
    endforeach()
    get_target_property(links tavo_${name} LINK_LIBRARIES)
    foreach(link ${links})
      if(TARGET ${link})
        get_target_property(lent ${link} INTERFACE_INCLUDE_DIRECTORIES)
        if(lent)
          list(APPEND dirs ${lent})
        endif()
      endif()
    endforeach()
    foreach(dir ${dirs})
      string(REGEX REPLACE "^\\$<BUILD_INTERFACE:(.*)>$" "\\1" dir "${dir}")
      if(dir MATCHES "^\\$<" OR NOT IS_ABSOLUTE "${dir}")
        continue()
      endif()
      get_filename_component(real ${dir} REALPATH)
      string(FIND "${real}/" "${src}/" inside)
      string(FIND "${src}/" "${real}/" above)
      if(inside EQUAL 0 OR above EQUAL 0)
        message(SEND_ERROR "tavo_${name} searches ${dir} for headers: a library sees the sources' headers "
                           "only through its floor's include root, ${CMAKE_BINARY_DIR}/floors/${name}")
      endif()
    endforeach()
  endforeach()
endfunction()

# tavo_tests(<name> LIBS targets...): one gtest program test_<name> from every test_*.cpp in the folder,
# plus one fuzzer per fuzz_*.cpp when fuzzing is on.
function(tavo_tests name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_*.cpp)
  if(TAVO_FUZZ)
    foreach(f ${fuzzers})
      get_filename_component(fname ${f} NAME_WE)
      add_executable(${fname} ${f})
      target_link_libraries(${fname} PRIVATE ${A_LIBS})
      target_include_directories(${fname} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
      target_link_options(${fname} PRIVATE -fsanitize=fuzzer)
    endforeach()
    return()
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE tavo_test_main ${A_LIBS})
  target_compile_definitions(test_${name} PRIVATE TAVO_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300 LABELS gtest)
endfunction()

# The lines of the position file that hold fields (its declaration, src/core/position_fields.cpp; the
# loads block stands at line 4): a field added by route A at the end of each is run over.
set(TAVO_FIELD_LINES 2 3 5 6 7 8 9 10 11 12 13 14)
set(TAVO_ADDED_FIELD_ROUTES)
foreach(line ${TAVO_FIELD_LINES})
  list(APPEND TAVO_ADDED_FIELD_ROUTES A${line})
endforeach()
list(APPEND TAVO_ADDED_FIELD_ROUTES B)

# tavo_added_field_tests(<name> <gtest filter> [ROUTES routes...] [COMMAND program] [SHARDS n]): runs the
# tests of test_<name> (or of the program named) that the filter names over a declaration of the position's
# fields with one more field, added by each route of README's "Adding a field" (TAVO_ADDED_FIELD,
# tests/common/added_field.h): by default every route, on each line of fields and on a line of its own.
# SHARDS splits each route's run into n runs of a share of the tests each (gtest's shards), run side by side.
function(tavo_added_field_tests name filter)
  cmake_parse_arguments(A "" "COMMAND;SHARDS" "ROUTES" ${ARGN})
  if(NOT A_SHARDS)
    set(A_SHARDS 1)
  endif()
  if(NOT TARGET test_${name})
    return()
  endif()
  if(NOT A_ROUTES)
    set(A_ROUTES ${TAVO_ADDED_FIELD_ROUTES})
  endif()
  if(NOT A_COMMAND)
    set(A_COMMAND test_${name})
  endif()
  # Under the sanitizers the route of a line of its own stands for all: the others run the same reader.
  if(TAVO_SANITIZE)
    if(NOT "B" IN_LIST A_ROUTES)
      return()
    endif()
    set(A_ROUTES B)
  endif()
  math(EXPR last_shard "${A_SHARDS} - 1")
  foreach(route ${A_ROUTES})
    foreach(shard RANGE ${last_shard})
      set(test added_field_${route}_${name})
      set(environment "QT_QPA_PLATFORM=offscreen;TAVO_ADDED_FIELD=${route}")
      if(A_SHARDS GREATER 1)
        set(test ${test}_${shard})
        list(APPEND environment GTEST_TOTAL_SHARDS=${A_SHARDS} GTEST_SHARD_INDEX=${shard})
      endif()
      add_test(NAME ${test} COMMAND ${A_COMMAND} --gtest_filter=${filter})
      # A run over many tests: started first, so that it does not end a parallel run alone.
      set_tests_properties(${test} PROPERTIES TIMEOUT 900 COST 1000 ENVIRONMENT "${environment}")
    endforeach()
  endforeach()
endfunction()

# tavo_qt_module_folders(<module>...): Qt's headers include each other as <QtCore/...>, so each Qt
# target lends Qt's base include folder, through which <QtWidgets/...> compiles wherever any Qt
# module is linked. Each module named here (those the libraries below the window link) lends instead
# a folder of its own, ${CMAKE_BINARY_DIR}/qt_modules/<module>, that holds a link to its own header
# folder only; the targets of the widgets keep the base folder for the window and the platform's sources.
function(tavo_qt_module_folders)
  foreach(module ${ARGN})
    get_target_property(dirs Qt5::${module} INTERFACE_INCLUDE_DIRECTORIES)
    set(own ${CMAKE_BINARY_DIR}/qt_modules/${module})
    set(lent)
    set(replaced FALSE)
    foreach(dir ${dirs})
      if(IS_DIRECTORY ${dir}/Qt${module} AND IS_DIRECTORY ${dir}/QtWidgets)
        file(MAKE_DIRECTORY ${own})
        file(CREATE_LINK ${dir}/Qt${module} ${own}/Qt${module} SYMBOLIC)
        list(APPEND lent ${own})
        set(replaced TRUE)
      else()
        list(APPEND lent ${dir})
      endif()
    endforeach()
    if(NOT replaced)
      message(FATAL_ERROR "Qt5::${module} lends no base include folder beside QtWidgets: ${dirs}")
    endif()
    set_target_properties(Qt5::${module} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${lent}")
  endforeach()
endfunction()
