# Sourced by test.sh and fuzz.sh: configures the sanitised clang build that compiles the library
# once for the tests and the libFuzzer harnesses (AddressSanitizer, UndefinedBehaviorSanitizer
# with float-cast-overflow). Without debug information, which costs a tenth of the build, the
# sanitizer reports name the functions of their stacks; for file and line numbers pass
# -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" as one of the arguments. lld links
# the many sanitised programs in less than half the time of the default linker. Warnings are
# errors here (QRORB_WERROR), as in the GCC warning pass.
#
#   configure_sanitised_build BUILD_DIR [CMAKE_ARGUMENTS ...]
configure_sanitised_build() {
  local build=$1
  shift
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER="${QRORB_CC:-clang-14}" -DCMAKE_CXX_COMPILER="${QRORB_CXX:-clang++-14}" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld \
    -DQRORB_FUZZ=ON -DQRORB_WERROR=ON "$@"
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
