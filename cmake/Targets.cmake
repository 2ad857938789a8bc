# Option structs are filled with designated initializers that leave most fields at their defaults.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -fPIC)
if(CORVANEL_STRICT)
    add_compile_options(-Werror -g1 -fsanitize=address,undefined -fno-sanitize-recover=all)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Qt's headers are compiled once, for every target that has windows.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/widget_headers.cpp CONTENT "")
add_library(widget_headers OBJECT ${PROJECT_BINARY_DIR}/widget_headers.cpp)
target_link_libraries(widget_headers PRIVATE Qt6::Widgets)
target_precompile_headers(widget_headers PRIVATE
    <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QDateEdit> <QFormLayout> <QKeyEvent> <QLabel>
    <QLineEdit> <QMdiArea> <QPainter> <QPlainTextEdit> <QPointer> <QPushButton> <QTableView> <QTreeView>)

# corvanel_library(<name> [WIDGETS] [USES <library>...]): the sources of the current folder as one library.
function(corvanel_library name)
    cmake_parse_arguments(ARG "WIDGETS" "" "USES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS *.cpp *.h)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_USES})
    if(ARG_WIDGETS)
        # Without the dependency a header added to an existing build folder is never given to moc.
        set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOGEN_TARGET_DEPENDS "${sources}")
        target_link_libraries(${name} PUBLIC Qt6::Widgets)
        target_precompile_headers(${name} REUSE_FROM widget_headers)
    endif()
endfunction()
