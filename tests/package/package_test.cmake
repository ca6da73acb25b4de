# The release archive as an application meets it. Configures and builds the library alone (no
# tests, benchmark or demo) in a scratch folder, makes its archive with CPack (as tools/package
# does), deletes the build and unpacks the archive into a prefix; then builds the application of
# app/ against the prefix with the toolchain file found there, copies each of its programs alone
# into an empty folder and runs it: every one must exit 0 and report ok.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... [-DTOOLCHAIN=toolchain-TRIPLE.cmake]
#         [-DEMULATOR=...] [-DWINEPREFIX=...] [-DCXX_COMPILER=...] -P package_test.cmake
cmake_minimum_required(VERSION 3.20)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message("${out}")
    message(FATAL_ERROR "package test: ${what} failed (${rc})")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
set(lib_build ${WORK_DIR}/library)
set(prefix ${WORK_DIR}/prefix)
set(archives ${WORK_DIR}/archives)
set(app_build ${WORK_DIR}/application)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

set(library_args)
set(app_args)
if(TOOLCHAIN)
  list(APPEND library_args -DCMAKE_TOOLCHAIN_FILE=${SOURCE_DIR}/cmake/${TOOLCHAIN})
  list(APPEND app_args -DCMAKE_TOOLCHAIN_FILE=${prefix}/lib/cmake/casement/${TOOLCHAIN})
elseif(CXX_COMPILER)
  list(APPEND library_args -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
  list(APPEND app_args -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
endif()

run("configuring the library" ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${lib_build} -G ${GENERATOR}
    ${library_args} -DCMAKE_BUILD_TYPE=Release -DCASEMENT_BUILD_TESTS=OFF
    -DCASEMENT_BUILD_BENCH=OFF -DCASEMENT_BUILD_DEMO=OFF)
run("building the library" ${CMAKE_COMMAND} --build ${lib_build} --parallel ${jobs})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G ZIP -B ${archives}
                WORKING_DIRECTORY ${lib_build} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message("${out}")
  message(FATAL_ERROR "package test: making the archive failed (${rc})")
endif()
file(REMOVE_RECURSE ${lib_build})
file(GLOB archive ${archives}/casement-*.zip)
list(LENGTH archive count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "package test: expected one archive in ${archives}, found: ${archive}")
endif()
get_filename_component(archive_name ${archive} NAME)
if(NOT archive_name MATCHES "^casement-[0-9]+\\.[0-9]+\\.[0-9]+-[a-z0-9_-]+\\.zip$")
  message(FATAL_ERROR "package test: the archive ${archive_name} is not named casement-VERSION-TARGET.zip")
endif()
file(MAKE_DIRECTORY ${prefix})
run("unpacking ${archive_name}" ${CMAKE_COMMAND} -E chdir ${prefix} ${CMAKE_COMMAND} -E tar xf ${archive})
foreach(expected LICENSE README.md CHANGELOG.md bin/casement-run include/casement/casement.h
                 lib/libcasement.a
                 lib/cmake/casement/casement-config.cmake
                 lib/cmake/casement/casement-config-version.cmake
                 lib/cmake/casement/casement_manifest.rc)
  if(NOT EXISTS ${prefix}/${expected})
    message(FATAL_ERROR "package test: ${archive_name} holds no ${expected}")
  endif()
endforeach()
message("package test: ${archive_name} unpacked")

# Nothing installed may lead back to the source tree.
file(GLOB_RECURSE installed_cmake ${prefix}/*.cmake)
foreach(file IN LISTS installed_cmake)
  file(READ ${file} text)
  string(FIND "${text}" "${SOURCE_DIR}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "package test: ${file} refers to the source tree ${SOURCE_DIR}")
  endif()
endforeach()

run("configuring the application" ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/app
    -B ${app_build} -G ${GENERATOR} ${app_args} -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_BUILD_TYPE=Release)
run("building the application" ${CMAKE_COMMAND} --build ${app_build} --parallel ${jobs})

# The programs run through the archive's own runner (in the build tree's prefix, with the null
# driver whether or not a display is there).
set(runner)
if(EMULATOR)
  set(runner ${CMAKE_COMMAND} -E env CASEMENT_WINEPREFIX=${WINEPREFIX} CASEMENT_WINE_DRIVER=null
             ${prefix}/bin/casement-run)
endif()
foreach(program package_user package_user_unicode package_user_cxx14 package_utf8
                package_own_manifest)
  set(alone ${WORK_DIR}/run-${program})
  file(MAKE_DIRECTORY ${alone})
  file(COPY ${app_build}/${program}.exe DESTINATION ${alone})
  run("running ${program}.exe alone in ${alone}" ${runner} ${alone}/${program}.exe)
  message("${last_output}")
  if(NOT last_output MATCHES "package user \\([A-Z]+\\): ok")
    message(FATAL_ERROR "package test: ${program}.exe did not report ok")
  endif()
endforeach()
message("package test: the package from the archive built five applications that run alone")
