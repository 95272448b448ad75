# The program's icon beside a program: the recordings' file association names Kelvaron_free.ico
# in the program's folder as their icon. Copied after every link of the target, and the target
# relinked when the icon changes.
set(KV_PROGRAM_ICON ${CMAKE_CURRENT_LIST_DIR}/../src/support/resources/Kelvaron_free.ico)

function(kv_put_program_icon target)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${KV_PROGRAM_ICON})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KV_PROGRAM_ICON} $<TARGET_FILE_DIR:${target}>/Kelvaron_free.ico
    VERBATIM)
endfunction()
