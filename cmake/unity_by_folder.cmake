# qrorb_unity_by_folder(TARGET [SEPARATE folder ...]): compiles TARGET's sources one folder at a
# time, each folder as one translation unit, so that the headers and inline templates its files
# share are parsed and optimised once. Names at file scope (anonymous namespace, static) must
# then be unique within a folder: a clash fails the build and names both files. Folders listed
# after SEPARATE (relative to the project) still hold such clashes and compile file by file.
function(qrorb_unity_by_folder target)
  cmake_parse_arguments(ARG "" "" "SEPARATE" ${ARGN})
  get_target_property(sources ${target} SOURCES)
  foreach(src ${sources})
    if(src MATCHES "^\\$<")  # objects of another target
      continue()
    endif()
    get_filename_component(dir ${src} DIRECTORY)
    file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${dir})
    if(dir IN_LIST ARG_SEPARATE)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    else()
      set_source_files_properties(${src} PROPERTIES UNITY_GROUP ${dir})
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # GCC takes every file a unity source includes for a header, and warns of a type with internal
  # linkage held by a template's lambda or class there, which in a source of its own is sound.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
  endif()
endfunction()
