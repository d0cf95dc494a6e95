include_guard(GLOBAL)

# Common settings every target links: language level, warnings as errors, strict Qt.
add_library(tovalo_options INTERFACE)
target_compile_features(tovalo_options INTERFACE cxx_std_20)
target_compile_options(tovalo_options INTERFACE -Wall -Wextra -Werror)
target_compile_definitions(tovalo_options INTERFACE
    QT_NO_CONTEXTLESS_CONNECT
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_FOREACH
    QT_NO_URL_CAST_FROM_STRING)
target_include_directories(tovalo_options INTERFACE ${PROJECT_SOURCE_DIR}/src)

# tovalo_subsystem(NAME DEPENDS libs... [UI_DEPENDS libs...])
# Builds tovalo_NAME from the sources at the top of src/NAME (no QtWidgets there) and, when
# src/NAME/widgets holds sources, tovalo_NAME_ui from those.
function(tovalo_subsystem name)
    cmake_parse_arguments(ARG "" "" "DEPENDS;UI_DEPENDS" ${ARGN})
    set(dir ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB core_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    file(GLOB core_headers CONFIGURE_DEPENDS ${dir}/*.h)
    if(core_sources)
        # Headers are listed so that moc sees every Q_OBJECT class.
        add_library(tovalo_${name} STATIC ${core_sources} ${core_headers})
        target_link_libraries(tovalo_${name} PUBLIC tovalo_options ${ARG_DEPENDS})
    else()
        # A subsystem without code yet still gives its dependents a target to link.
        add_library(tovalo_${name} INTERFACE)
        target_link_libraries(tovalo_${name} INTERFACE tovalo_options ${ARG_DEPENDS})
    endif()
    file(GLOB ui_sources CONFIGURE_DEPENDS ${dir}/widgets/*.cpp)
    file(GLOB ui_headers CONFIGURE_DEPENDS ${dir}/widgets/*.h)
    if(ui_sources)
        add_library(tovalo_${name}_ui STATIC ${ui_sources} ${ui_headers})
        target_link_libraries(tovalo_${name}_ui PUBLIC tovalo_${name} Qt6::Widgets ${ARG_UI_DEPENDS})
    endif()
endfunction()
