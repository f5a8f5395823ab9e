#!/usr/bin/env bash
# scripts/quarlo.sh decides from cmake's target list whether the window can be
# built. The decision must be the same on every run: here the list is long,
# with the window's target near its top, as cmake's list is where Qt 6 is
# installed, and the script runs many times with stand-ins for the configure
# step, for cmake and for the window, so that nothing is installed or built.
set -u
script=$1
source "$(dirname "$0")/check.sh"

mkdir -p "$work/root/scripts" "$work/root/build/bin" "$work/path"
cp "$script" "$work/root/scripts/quarlo.sh"
printf '#!/usr/bin/env bash\nexit 0\n' > "$work/root/scripts/configure.sh"
# The stand-in cmake writes far more than a pipe holds after the window's
# line, so a reader that stops at the first match leaves it writing to a
# closed pipe; a build records the targets it was asked for.
cat > "$work/path/cmake" <<'STUB'
#!/usr/bin/env bash
if [ "$*" = "--build $QUARLO_TEST_BUILD --target help" ]; then
  echo 'The following are some of the valid targets for this Makefile:'
  echo 'quarlo: phony'
  for ((i = 0; i < 4000; i++)); do echo "tests/target_$i.cpp.o: phony"; done
  exit 0
fi
shift 2
echo "$*" >> "$QUARLO_TEST_BUILD/targets"
STUB
printf '#!/usr/bin/env bash\necho "window $*"\n' > "$work/root/build/bin/quarlo"
chmod +x "$work/root/scripts/"*.sh "$work/path/cmake" "$work/root/build/bin/quarlo"

# The window's target alone, not quarlo-headless.
asks_for_window() { grep -qE '(^| )quarlo( |$)' "$work/root/build/targets"; }
not_asking_for_window() { ! asks_for_window; }

runs=40
with_window=0
for ((run = 0; run < runs; run++)); do
  rm -f "$work/root/build/targets"
  PATH=$work/path:$PATH QUARLO_TEST_BUILD=$work/root/build QUARLO_JOBS=1 \
    bash "$work/root/scripts/quarlo.sh" > "$work/out" 2> "$work/err"
  if asks_for_window && grep -q '^window ' "$work/out"; then
    with_window=$((with_window + 1))
  fi
done
check "the window is built and started on $runs of $runs runs (was $with_window)" \
  test "$with_window" -eq "$runs"
check "... with the UI package of every program" grep -q 'build/ui/quarlo-ui.lay' "$work/out"
check "... and the headless driver built with it" grep -qw quarlo-headless "$work/root/build/targets"

# Without the window's target there is nothing to start, and the script says why.
sed -i 's/^  echo .quarlo: phony.$//' "$work/path/cmake"
rm -f "$work/root/build/targets" "$work/root/build/bin/quarlo"
PATH=$work/path:$PATH QUARLO_TEST_BUILD=$work/root/build QUARLO_JOBS=1 \
  bash "$work/root/scripts/quarlo.sh" > "$work/out" 2> "$work/err"
check "without Qt 6 the script ends with 1" test $? -eq 1
check "... building the rest" grep -qw quarlo-headless "$work/root/build/targets"
check "... without asking for the window" not_asking_for_window
check "... saying that Qt 6 is missing" grep -q 'Qt 6 is missing' "$work/out"
exit $failures
