# Whom the program trusts. These values are compiled in; no flag or variable changes them later.
set(development_origin "https://launcher.waypost.example")

option(WAYPOST_PUBLISH "Build for players, refusing every development value" OFF)
set(WAYPOST_SERVICE_ORIGIN ${development_origin} CACHE STRING "The service's HTTPS origin")
set(WAYPOST_IDENTIFIER "example.quillmere.waypost" CACHE STRING "The application identifier")
set(WAYPOST_SIGNING_PREFIX "quillmere-release-v2" CACHE STRING
  "The line that stands before a manifest in what is signed")
set(WAYPOST_AVATAR_HOST "cdn.discordapp.com" CACHE STRING "The host that account pictures come from")
set(WAYPOST_RELEASE_KEY "" CACHE STRING "The Ed25519 key that signs releases, as 64 hex digits")
set(WAYPOST_UPDATE_KEY "" CACHE STRING "The minisign public-key file, as base64")
set(WAYPOST_EXTRA_ROOT "" CACHE FILEPATH "A PEM certificate to trust besides the usual roots")

set(WAYPOST_DEVELOPMENT_KEYS ${PROJECT_SOURCE_DIR}/build/keys)
execute_process(
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/lib/development-keys ${WAYPOST_DEVELOPMENT_KEYS}
  COMMAND_ERROR_IS_FATAL ANY)
file(READ ${WAYPOST_DEVELOPMENT_KEYS}/release.hex development_RELEASE_KEY)
execute_process(
  COMMAND openssl base64 -A -in ${WAYPOST_DEVELOPMENT_KEYS}/update.pub
  OUTPUT_VARIABLE development_UPDATE_KEY
  OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
set(development_EXTRA_ROOT ${WAYPOST_DEVELOPMENT_KEYS}/ca.pem)

if(WAYPOST_PUBLISH)
  if(WAYPOST_SERVICE_ORIGIN MATCHES "//(localhost|127\\.[0-9.]+|[^/:]*\\.example)(:[0-9]+)?/*$")
    message(FATAL_ERROR "A build for publishing needs a real WAYPOST_SERVICE_ORIGIN.")
  endif()
  foreach(setting RELEASE_KEY UPDATE_KEY)
    if(NOT WAYPOST_${setting} OR WAYPOST_${setting} STREQUAL development_${setting})
      message(FATAL_ERROR "A build for publishing needs your own WAYPOST_${setting}.")
    endif()
  endforeach()
  if(WAYPOST_EXTRA_ROOT)
    file(SHA256 ${WAYPOST_EXTRA_ROOT} supplied_root)
    file(SHA256 ${development_EXTRA_ROOT} development_root)
    if(supplied_root STREQUAL development_root)
      message(FATAL_ERROR "A build for publishing must not trust the development authority.")
    endif()
  endif()
else()
  foreach(setting RELEASE_KEY UPDATE_KEY EXTRA_ROOT)
    if(NOT WAYPOST_${setting})
      set(WAYPOST_${setting} ${development_${setting}})
    endif()
  endforeach()
endif()

if(NOT WAYPOST_SERVICE_ORIGIN MATCHES "^https://[^/?#@ ]+/*$")
  message(FATAL_ERROR "WAYPOST_SERVICE_ORIGIN must be an https:// origin without a path.")
endif()
string(LENGTH ${WAYPOST_RELEASE_KEY} release_key_length)
if(NOT WAYPOST_RELEASE_KEY MATCHES "^[0-9a-f]+$" OR NOT release_key_length EQUAL 64)
  message(FATAL_ERROR "WAYPOST_RELEASE_KEY must be 64 lower-case hex digits.")
endif()

set(WAYPOST_EXTRA_ROOT_PEM "")
if(WAYPOST_EXTRA_ROOT)
  file(READ ${WAYPOST_EXTRA_ROOT} WAYPOST_EXTRA_ROOT_PEM)
endif()
