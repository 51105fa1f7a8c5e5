# Lays out the default content in the build folder: data as it is, art rasterised, sounds synthesised, fonts copied.

add_custom_target(content ALL
  COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/content/build_content.py ${PROJECT_SOURCE_DIR}/content
          ${PROJECT_BINARY_DIR}/content
  COMMENT "Laying out the content")
