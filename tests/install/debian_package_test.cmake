# The Debian package of the library: `cpack -G DEB` in the build tree makes libcli-parse-dev alone;
# its fields and its file list are checked (the library's files under /usr, nothing of vesk's), and
# it is unpacked into a scratch root (`dpkg -x`, as any user may) that examples/consumer is then built
# against twice: with find_package (CMAKE_PREFIX_PATH into the root) and with pkg-config alone (the
# package's cli_parse.pc, made for /usr, finding its prefix where it was unpacked).
#
# With CONFIG_CONSUMER_DIR, the package depends on toml++'s and examples/config_consumer is built both
# ways too.
#
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DCONSUMER_DIR=... -DLIBRARIES=a,b -DHEADER_DIRS=a,b -DLIBDIR=...
#         -DGENERATOR=... -DCXX_COMPILER=... -DVERSION=... [-DCONFIG_CONSUMER_DIR=...] [-DCONFIG=...]
#         -P debian_package_test.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/checks.cmake)
require_variables(BUILD_DIR WORK_DIR CONSUMER_DIR LIBRARIES HEADER_DIRS LIBDIR GENERATOR CXX_COMPILER VERSION)
fresh_work_dir(${WORK_DIR})

set(package_dir ${WORK_DIR}/package)
set(config_option "")
if(CONFIG)
  set(config_option -C ${CONFIG})
endif()
run(${CMAKE_CPACK_COMMAND} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake ${config_option} -B ${package_dir})
file(GLOB packages RELATIVE ${package_dir} ${package_dir}/*.deb)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT packages STREQUAL "libcli-parse-dev_${VERSION}_${architecture}.deb")
  message(FATAL_ERROR "cpack -G DEB made [${packages}], not libcli-parse-dev_${VERSION}_${architecture}.deb alone")
endif()
set(deb ${package_dir}/${packages})

# --- its control fields ---

execute_process(COMMAND dpkg-deb --field ${deb} RESULT_VARIABLE status OUTPUT_VARIABLE control)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb --field ${deb} failed (${status})")
endif()
set(fields "Package: libcli-parse-dev" "Version: ${VERSION}" "Architecture: ${architecture}"
           "Section: libdevel" "Maintainer: [^\n<>]+ <[^\n<>@]+@[^\n<>@]+>" "Description: [^\n]+\n [^\n]+")
# The configuration layer reads TOML through toml++, whose development package comes with it.
if(CONFIG_CONSUMER_DIR)
  list(APPEND fields "Depends: libtomlplusplus-dev \\(>= 3\\)")
endif()
foreach(field IN LISTS fields)
  if(NOT control MATCHES "(^|\n)${field}(\n|$)")
    message(FATAL_ERROR "the package's control has no line ${field}:\n${control}")
  endif()
endforeach()

# --- its files: the library's, under /usr ---

execute_process(COMMAND dpkg-deb --contents ${deb} RESULT_VARIABLE status OUTPUT_VARIABLE listing)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb --contents ${deb} failed (${status})")
endif()
# Lines such as "-rw-r--r-- root/root 1234 2025-01-01 00:00 ./usr/include/cli_parse/version.hpp".
string(REGEX MATCHALL "(^|\n)-[^\n]* \\./[^\n]*" lines "${listing}")
set(files "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^.* \\./" "" file "${line}")
  list(APPEND files "${file}")
endforeach()
list(SORT files)
expect_library_files("${files}" ROOT usr/ CONFIGS "${CONFIG}")
if(listing MATCHES "(^|\n)[^-d][^\n]*")
  message(FATAL_ERROR "the package holds something that is neither a file nor a folder:\n${listing}")
endif()

# --- unpacked under a scratch root, then used ---

set(root ${WORK_DIR}/root)
run(dpkg -x ${deb} ${root})

set(consumer_build ${WORK_DIR}/consumer)
run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${consumer_build} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=${root}/usr -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
    -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF -DCMAKE_NO_SYSTEM_FROM_IMPORTED=ON)
run(${CMAKE_COMMAND} --build ${consumer_build})
expect_package_from(${consumer_build} ${root})
expect_consumer_works(${consumer_build}/greet ${VERSION})

set(module cli_parse)
if(CONFIG STREQUAL "Debug")
  set(module cli_parse-debug)
endif()
build_with_pkg_config(${root}/usr/${LIBDIR}/pkgconfig ${module} ${WORK_DIR}/greet)
expect_consumer_works(${WORK_DIR}/greet ${VERSION})

# examples/config_consumer, both ways, against the package's configuration layer.
if(CONFIG_CONSUMER_DIR)
  set(config_build ${WORK_DIR}/config_consumer)
  run(${CMAKE_COMMAND} -S ${CONFIG_CONSUMER_DIR} -B ${config_build} -G ${GENERATOR}
      -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=${root}/usr
      -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF
      -DCMAKE_NO_SYSTEM_FROM_IMPORTED=ON)
  run(${CMAKE_COMMAND} --build ${config_build})
  expect_package_from(${config_build} ${root})
  expect_config_consumer_works(${config_build}/greeter ${config_build})
  string(REPLACE "cli_parse" "cli_parse-config" config_module "${module}")
  build_with_pkg_config(${root}/usr/${LIBDIR}/pkgconfig ${config_module} ${WORK_DIR}/greeter
                        SOURCE ${CONFIG_CONSUMER_DIR}/main.cpp)
  expect_config_consumer_works(${WORK_DIR}/greeter ${WORK_DIR})
endif()
