# The libraries below the windows link no Qt Widgets and no Qt PrintSupport, neither directly nor
# through any library they link (their link closure). A library comes under the rule with one
# line in its CMakeLists.txt:
#
#   kv_check_no_widgets(kv_heat)
#
# The check runs once every target of the project is defined, at the end of the configure step,
# and fails the configure step with the chain of libraries that breaks the rule, for example
# "kv_header -> kv_support -> kv_platform -> Qt6::Widgets".

set(KV_WIDGET_LIBRARIES Qt6::Widgets Qt6::PrintSupport Qt::Widgets Qt::PrintSupport)

function(kv_check_no_widgets target)
  set_property(GLOBAL APPEND PROPERTY KV_NO_WIDGETS_TARGETS ${target})
  get_property(scheduled GLOBAL PROPERTY KV_NO_WIDGETS_SCHEDULED)
  if(NOT scheduled)
    set_property(GLOBAL PROPERTY KV_NO_WIDGETS_SCHEDULED TRUE)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _kv_check_no_widgets_now)
  endif()
endfunction()

# The names of the libraries one link item stands for: the item itself, the library inside
# $<LINK_ONLY:...> (a static library's private link), or, for any other generator expression,
# every name in it that is a target or a widget library.
function(_kv_link_item_names item out)
  if(item MATCHES "^\\$<LINK_ONLY:([^<>]+)>$")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  elseif(item MATCHES "\\$<")
    string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)?" words "${item}")
    set(names "")
    foreach(word IN LISTS words)
      if(TARGET ${word} OR word IN_LIST KV_WIDGET_LIBRARIES)
        list(APPEND names ${word})
      endif()
    endforeach()
    set(${out} ${names} PARENT_SCOPE)
  else()
    set(${out} ${item} PARENT_SCOPE)
  endif()
endfunction()

# Sets `out` to the chain by which `name` reaches a widget library ("a -> b -> Qt6::Widgets"),
# or to the empty text. `own_links` also follows the library's private links, which is right
# for the library under the rule itself; its dependencies' private links of static libraries
# are in their interface as $<LINK_ONLY:...>.
function(_kv_widget_chain name own_links out)
  set(${out} "" PARENT_SCOPE)
  if(name IN_LIST KV_WIDGET_LIBRARIES)
    set(${out} ${name} PARENT_SCOPE)
    return()
  endif()
  if(NOT TARGET ${name})
    return()
  endif()
  get_target_property(aliased ${name} ALIASED_TARGET)
  if(aliased)
    _kv_widget_chain(${aliased} ${own_links} chain)
    if(chain)
      set(${out} "${name} -> ${chain}" PARENT_SCOPE)
    endif()
    return()
  endif()
  get_property(seen GLOBAL PROPERTY KV_NO_WIDGETS_SEEN)
  if(name IN_LIST seen)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY KV_NO_WIDGETS_SEEN ${name})

  get_target_property(links ${name} INTERFACE_LINK_LIBRARIES)
  if(NOT links)
    set(links "")
  endif()
  if(own_links)
    get_target_property(own ${name} LINK_LIBRARIES)
    if(own)
      list(APPEND links ${own})
    endif()
  endif()
  foreach(item IN LISTS links)
    _kv_link_item_names("${item}" names)
    foreach(linked IN LISTS names)
      _kv_widget_chain(${linked} FALSE chain)
      if(chain)
        set(${out} "${name} -> ${chain}" PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
endfunction()

function(_kv_check_no_widgets_now)
  get_property(targets GLOBAL PROPERTY KV_NO_WIDGETS_TARGETS)
  list(REMOVE_DUPLICATES targets)
  foreach(target IN LISTS targets)
    if(NOT TARGET ${target})
      message(SEND_ERROR "kv_check_no_widgets: ${target} is no target")
      continue()
    endif()
    set_property(GLOBAL PROPERTY KV_NO_WIDGETS_SEEN "")
    _kv_widget_chain(${target} TRUE chain)
    if(chain)
      message(SEND_ERROR
        "${target} is a library below the windows and must not link Qt Widgets or Qt PrintSupport, "
        "but it does: ${chain}")
    endif()
  endforeach()
endfunction()
