# Writes PAGE_DIR/sw.js from TEMPLATE: @PAGE_FILES_JSON@ the list of files, @PAGE_VERSION@ a hash of
# their contents.
set(list "")
set(hashes "")
foreach(f IN LISTS PAGE_FILES)
  file(SHA256 "${PAGE_DIR}/${f}" hash)
  string(APPEND hashes "${hash}")
  string(APPEND list "\"${f}\", ")
endforeach()
string(SHA256 PAGE_VERSION "${hashes}")
string(SUBSTRING "${PAGE_VERSION}" 0 16 PAGE_VERSION)
set(PAGE_FILES_JSON "[\"./\", ${list}]")
string(REPLACE ", ]" "]" PAGE_FILES_JSON "${PAGE_FILES_JSON}")
configure_file("${TEMPLATE}" "${PAGE_DIR}/sw.js" @ONLY)
