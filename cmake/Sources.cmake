# Source lists come from the folders, so a new class needs no edit here.

# farm_glob(OUT dir pattern...): the files matching the patterns in the folder's tree, or, for a
# folder written as "dir/.", directly in the folder.
function(farm_glob out dir)
  set(mode GLOB_RECURSE)
  if(dir MATCHES "/\\.$")
    set(mode GLOB)
    string(REGEX REPLACE "/\\.$" "" dir "${dir}")
  endif()
  set(patterns)
  foreach(pattern ${ARGN})
    list(APPEND patterns ${CMAKE_SOURCE_DIR}/${dir}/${pattern})
  endforeach()
  set(found)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir})
    file(${mode} found CONFIGURE_DEPENDS ${patterns})
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# farm_glob_sources(OUT dir...): every .cpp under the given folders.
function(farm_glob_sources out)
  set(files)
  foreach(dir ${ARGN})
    farm_glob(found ${dir} *.cpp *.c)
    list(APPEND files ${found})
  endforeach()
  if(NOT files)
    # A target must have a source; an empty one keeps a not-yet-filled folder buildable.
    set(files ${CMAKE_BINARY_DIR}/empty.cpp)
    if(NOT EXISTS ${files})
      file(WRITE ${files} "// placeholder for an empty source folder\n")
    endif()
  endif()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
