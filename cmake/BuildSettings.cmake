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
  COMMAND base64 --wrap=0 ${WAYPOST_DEVELOPMENT_KEYS}/update.pub
  OUTPUT_VARIABLE development_UPDATE_KEY
  COMMAND_ERROR_IS_FATAL ANY)
set(development_EXTRA_ROOT ${WAYPOST_DEVELOPMENT_KEYS}/ca.pem)

if(NOT WAYPOST_PUBLISH)
  foreach(setting RELEASE_KEY UPDATE_KEY EXTRA_ROOT)
    if(NOT WAYPOST_${setting})
      set(WAYPOST_${setting} ${development_${setting}})
    endif()
  endforeach()
endif()

if(NOT WAYPOST_SERVICE_ORIGIN MATCHES "^https://[^/?#@ ]+/*$")
  message(FATAL_ERROR "WAYPOST_SERVICE_ORIGIN must be an https:// origin without a path.")
endif()
string(LENGTH "${WAYPOST_RELEASE_KEY}" release_key_length)
if(NOT WAYPOST_RELEASE_KEY MATCHES "^[0-9a-f]+$" OR NOT release_key_length EQUAL 64)
  message(FATAL_ERROR "WAYPOST_RELEASE_KEY must be 64 lower-case hex digits.")
endif()

# A program that went out with a mangled update key could never be mended by an update.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E echo_append "${WAYPOST_UPDATE_KEY}"
  COMMAND base64 --decode
  OUTPUT_VARIABLE update_key_file
  ERROR_QUIET)
string(REPEAT "[A-Za-z0-9+/]" 54 key_digits)
if(NOT WAYPOST_UPDATE_KEY MATCHES "^[A-Za-z0-9+/]+=?=?$" OR
   NOT update_key_file MATCHES "^untrusted comment: [^\n]*\nRW${key_digits}\n?$")
  message(FATAL_ERROR "WAYPOST_UPDATE_KEY must be a minisign public-key file as one line of base64.")
endif()

set(WAYPOST_EXTRA_ROOT_PEM "")
if(WAYPOST_EXTRA_ROOT)
  file(READ ${WAYPOST_EXTRA_ROOT} WAYPOST_EXTRA_ROOT_PEM)
endif()

# Stops the build if `value` holds the line at `index` of the development file `name`. A line that
# is part of the key gives it away whatever stands around it.
function(refuse_development_value setting value name index)
  file(STRINGS ${WAYPOST_DEVELOPMENT_KEYS}/${name} lines)
  list(GET lines ${index} line)
  string(FIND "${value}" ${line} position)
  if(position GREATER -1)
    message(FATAL_ERROR "A build for publishing refuses a development ${setting}.")
  endif()
endfunction()

if(WAYPOST_PUBLISH)
  string(TOLOWER ${WAYPOST_SERVICE_ORIGIN} origin)
  if(origin MATCHES "([/.](example|invalid|localhost|test)|/127\\.[0-9.]+|/\\[::1])(:[0-9]+)?/*$")
    message(FATAL_ERROR "A build for publishing refuses a development WAYPOST_SERVICE_ORIGIN.")
  endif()
  refuse_development_value(WAYPOST_RELEASE_KEY ${WAYPOST_RELEASE_KEY} release.hex 0)
  refuse_development_value(WAYPOST_UPDATE_KEY "${update_key_file}" update.pub 1)
  refuse_development_value(WAYPOST_EXTRA_ROOT "${WAYPOST_EXTRA_ROOT_PEM}" ca.pem 1)
endif()
