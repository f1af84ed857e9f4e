# Pads FILE with zero bytes up to SIZE bytes; fails if it is already larger.
file(SIZE ${FILE} current)
if(current GREATER SIZE)
    message(FATAL_ERROR "${FILE} is ${current} bytes, larger than ${SIZE}")
endif()
math(EXPR missing "${SIZE} - ${current}")
if(missing GREATER 0)
    # truncate extends with zero bytes and keeps the content.
    execute_process(COMMAND truncate -s ${SIZE} ${FILE})
endif()
