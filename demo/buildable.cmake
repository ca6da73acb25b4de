# Sets CASEMENT_DEMO_BUILDABLE when the demo is wanted and the tree has what it needs (the button
# and the list view). Read by the demo's own CMakeLists.txt and by its end-to-end test, which is
# configured before it.
set(CASEMENT_DEMO_BUILDABLE OFF)
if(CASEMENT_BUILD_DEMO AND EXISTS ${PROJECT_SOURCE_DIR}/controls/button.h
   AND EXISTS ${PROJECT_SOURCE_DIR}/controls/list_view.h)
  set(CASEMENT_DEMO_BUILDABLE ON)
endif()
