# CORVANE_SANITIZERS=ON instruments every target (the libraries, the shell, the tests and the tools)
# with AddressSanitizer and UndefinedBehaviorSanitizer. Undefined behaviour stops the process like an
# address error does, so a finding fails its test instead of scrolling past in a log.
option(CORVANE_SANITIZERS "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(CORVANE_SANITIZERS)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
