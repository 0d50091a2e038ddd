# The store's web application address, compiled into the shell.
# Production builds use https; plain http is accepted only for loopback hosts (tests, demos).
set(CORVANE_STORE_URL "https://shop.corvane.com/" CACHE STRING
    "Address of the store web application (https, path \"/\"; http only for loopback hosts)")

function(corvane_check_store_url url)
  if(NOT url MATCHES "^(https?)://([^/?#@]+)(/.*)?$")
    message(FATAL_ERROR "CORVANE_STORE_URL='${url}' is not an absolute http(s) address")
  endif()
  set(scheme "${CMAKE_MATCH_1}")
  set(authority "${CMAKE_MATCH_2}")
  set(path "${CMAKE_MATCH_3}")
  if(NOT path STREQUAL "/")
    message(FATAL_ERROR "CORVANE_STORE_URL='${url}' must have the path \"/\" and nothing after it")
  endif()
  if(authority MATCHES "^\\[([^]]+)\\](:[0-9]+)?$")
    set(host "[${CMAKE_MATCH_1}]")
  elseif(authority MATCHES "^([^:]+)(:[0-9]+)?$")
    set(host "${CMAKE_MATCH_1}")
  else()
    message(FATAL_ERROR "CORVANE_STORE_URL='${url}' has an invalid host or port")
  endif()
  string(TOLOWER "${host}" host)
  if(scheme STREQUAL "http")
    if(NOT (host STREQUAL "localhost" OR host STREQUAL "[::1]" OR host MATCHES "^127\\.[0-9]+\\.[0-9]+\\.[0-9]+$"))
      message(FATAL_ERROR "CORVANE_STORE_URL='${url}': plain http is allowed only for loopback hosts "
                          "(localhost, 127.0.0.0/8, [::1]); use https")
    endif()
  endif()
endfunction()

corvane_check_store_url("${CORVANE_STORE_URL}")
message(STATUS "Store address: ${CORVANE_STORE_URL}")
