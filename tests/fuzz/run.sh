#!/usr/bin/env bash
# run.sh SOURCE BUILD [TARGET SECONDS]: with only SOURCE and BUILD, configures BUILD as a clang
# libFuzzer build of the fuzz targets and builds them; with TARGET, runs that fuzzer for SECONDS
# from an empty corpus with its dictionary. Exits 77 (skipped) when clang cannot build a fuzzer.
set -u
source=$1 build=$2 target=${3:-} seconds=${4:-10}
skip() {
  echo "skipped: $1" >&2
  exit 77
}
if [ -z "$target" ]; then
  command -v clang++ >/dev/null || skip "no clang++ (scripts/setup.sh installs clang and libclang-rt-14-dev)"
  probe=$(mktemp -d)
  trap 'rm -rf "$probe"' EXIT
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe/p.cpp"
  clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" 2>/dev/null ||
    skip "clang++ cannot link libFuzzer (install libclang-rt-14-dev)"
  cmake -S "$source" -B "$build" -DOMOK_FUZZ=ON -DOMOK_GUI=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >"$build.log" 2>&1 ||
    { cat "$build.log"; exit 1; }
  # Every rules layer too (the flow links them all), so code that clang alone refuses is caught.
  cmake --build "$build" -j 4 --target omok_flow story_reader_fuzz play_counter_fuzz >>"$build.log" 2>&1 ||
    { tail -n 40 "$build.log"; exit 1; }
  exit 0
fi
fuzzer=$build/tests/fuzz/$target
[ -x "$fuzzer" ] || skip "$target was not built (see the fuzz build test)"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
dict=$source/tests/fuzz/${target%_fuzz}.dict
# Crash files go to the scratch corpus; the fuzzer's own exit status says whether it found one.
cd "$corpus" && "$fuzzer" -max_total_time="$seconds" -dict="$dict" -print_final_stats=1 "$corpus" 2>&1 | tail -n 15
exit "${PIPESTATUS[0]}"
