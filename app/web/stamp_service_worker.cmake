# Writes SITE/service-worker.js from TEMPLATE with @LAWH_BUILD@ set to a hash of the built files.
set(parts "")
foreach(name lawh.js lawh.wasm lawh.worker.js lawh.data index.html page.js)
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND parts ${hash})
endforeach()
string(SHA256 build "${parts}")
string(SUBSTRING ${build} 0 16 LAWH_BUILD)
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
