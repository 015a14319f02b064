# The web build's page: lawh.js/.wasm/.worker.js with the assets packed into lawh.data, the page that
# loads them (index.html, page.js), and the service worker that keeps them for offline visits. Every
# file lands in ${CMAKE_CURRENT_BINARY_DIR}/site, which lawh-server serves at /app/.
# Included from app/CMakeLists.txt, where the lawh target is made.
set(lawh_web ${CMAKE_CURRENT_SOURCE_DIR}/web)
set(lawh_site ${CMAKE_CURRENT_BINARY_DIR}/web/site)
set_target_properties(lawh PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${lawh_site} SUFFIX ".js")

# The fonts the text renderer looks for, packed where it looks (FontRenderer::systemFontFolders).
set(lawh_web_fonts
    /usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf /usr/share/fonts/truetype/noto/NotoNaskhArabic-Bold.ttf
    /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
# SHELL: keeps each option with its value (CMake drops repeated options otherwise).
set(lawh_pack "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets" "SHELL:--exclude-file *.svg"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/scripts/journey.input@/replays/journey.input")
foreach(font IN LISTS lawh_web_fonts)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing (scripts/setup.sh installs the fonts)")
  endif()
  list(APPEND lawh_pack "SHELL:--preload-file ${font}@${font}")
endforeach()
if(NOT EXISTS ${PROJECT_SOURCE_DIR}/assets/generated/.art.stamp)
  message(FATAL_ERROR "assets/generated is not made yet: build the native app first (it generates the sounds and pictures)")
endif()

target_link_options(lawh PRIVATE
  ${lawh_pack}
  "SHELL:--pre-js ${lawh_web}/pre.js"
  -lidbfs.js
  # The renderer's bands (one per core, at most 6), the picture writers and the art shelf's loaders.
  -sPTHREAD_POOL_SIZE=12
  -sINITIAL_MEMORY=512MB -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=2GB
  -sTOTAL_STACK=8MB
  -sFORCE_FILESYSTEM=1
  -sEXIT_RUNTIME=0
  -sENVIRONMENT=web,worker
  -sEXPORTED_RUNTIME_METHODS=FS
  # SDL's audio calls these from its JavaScript; only emscripten's own SDL port would pull them in.
  # (A file, since a "$" in a link option does not survive the build tools.)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${lawh_web}/sdl_library_functions.json)

# The link reads these too: a change to one links the app again.
# (The generated assets' stamps stand for the packed assets: the native build touches them when it
# makes the sounds and pictures again.)
set_property(TARGET lawh APPEND PROPERTY LINK_DEPENDS ${lawh_web}/pre.js ${lawh_web}/sdl_library_functions.json
             ${PROJECT_SOURCE_DIR}/scripts/journey.input ${PROJECT_SOURCE_DIR}/assets/generated/.art.stamp
             ${PROJECT_SOURCE_DIR}/assets/generated/.sounds.stamp ${PROJECT_SOURCE_DIR}/assets/generated/.pictures.stamp)

foreach(file index.html page.js)
  configure_file(${lawh_web}/${file} ${lawh_site}/${file} COPYONLY)
endforeach()
# The service worker names its cache after the build it keeps, so a new build replaces the old files
# together (a new lawh.js never meets an old lawh.wasm).
add_custom_command(TARGET lawh POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSITE=${lawh_site} -DTEMPLATE=${lawh_web}/service-worker.js
          -P ${lawh_web}/stamp_service_worker.cmake
  VERBATIM)
