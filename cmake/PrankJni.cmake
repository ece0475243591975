# The JDK for the JNI backend: its headers, its libjvm.so (loaded at run time, never linked) and its
# javac for the Java classes. Without a JDK the rest still builds; in CI one is required.
#   PRANK_HAVE_JNI       a JDK was found: prank_platform_jni and the Java classes are built
#   PRANK_JAVA_CLASSES   the folder of the compiled classes (the class path of the embedded VM)

# The JDK of the javac on the path unless JAVA_HOME names one, so headers, VM and compiler match.
find_program(PRANK_JAVAC javac)
if(PRANK_JAVAC AND NOT DEFINED ENV{JAVA_HOME} AND NOT JAVA_HOME)
  file(REAL_PATH ${PRANK_JAVAC} javac_real)
  cmake_path(GET javac_real PARENT_PATH javac_bin)
  cmake_path(GET javac_bin PARENT_PATH JAVA_HOME)
endif()
if(DEFINED ENV{CI} AND NOT "$ENV{CI}" STREQUAL "" AND NOT "$ENV{CI}" STREQUAL "false")
  find_package(JNI REQUIRED COMPONENTS JVM)
else()
  find_package(JNI COMPONENTS JVM)
endif()

set(PRANK_HAVE_JNI OFF)
if(JNI_FOUND AND JAVA_JVM_LIBRARY)
  cmake_path(GET JAVA_INCLUDE_PATH PARENT_PATH jdk_home)
  find_program(PRANK_JDK_JAVAC javac HINTS ${jdk_home}/bin NO_DEFAULT_PATH)
  if(PRANK_JDK_JAVAC)
    set(PRANK_HAVE_JNI ON)
  endif()
endif()
message(STATUS "JNI backend and Java double: ${PRANK_HAVE_JNI}")

if(PRANK_HAVE_JNI)
  set(PRANK_JAVA_CLASSES ${PROJECT_BINARY_DIR}/java-classes)
  # The engine's callback entry and the generic double, and the app's Android side as a double.
  file(GLOB_RECURSE prank_java_sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/platform/device/jni/java/*.java
       ${PROJECT_SOURCE_DIR}/player/android/*.java)
  add_custom_command(
    OUTPUT ${PRANK_JAVA_CLASSES}/.built
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${PRANK_JAVA_CLASSES}
    COMMAND ${PRANK_JDK_JAVAC} -Xlint:all -Werror -encoding UTF-8 -d ${PRANK_JAVA_CLASSES} ${prank_java_sources}
    COMMAND ${CMAKE_COMMAND} -E touch ${PRANK_JAVA_CLASSES}/.built
    DEPENDS ${prank_java_sources}
    COMMENT "Compiling the Java classes of the JNI backend and its double"
    VERBATIM)
  add_custom_target(prank_java_classes ALL DEPENDS ${PRANK_JAVA_CLASSES}/.built)
endif()
