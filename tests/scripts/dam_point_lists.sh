#!/usr/bin/env bash
# The data manager's point lists open with the focus on the point: in the
# fixed-point list LEFT steps to the job's point before, not to another
# job, and the job is one UP away; in the measurement search a typed id
# goes into the point id. After the first survey's job and known points,
# with the simulator's UI package.
set -u
driver=$1
package=$2
source "$(dirname "$0")/check.sh"
examples=$(dirname "$0")/../../docs/examples

{ echo "package $package"; echo "sys short 30 0"
  sed -n '/^start/,/^# 4\./p' "$examples/first-survey.txt" | grep -v '^#'
  printf '%s\n' "key ESC ESC ESC" "key 3" "key 2" widgets "key LEFT" widgets "key UP LEFT" widgets \
      "key ESC" "key 3" stack "key 7" widgets stop
} | "$driver" 2> "$work/err.txt" | grep -E '^(DamApplC|714[14] list|7203 point-id)' > "$work/out.txt"
got=$(tr '\n' '|' < "$work/out.txt" | tr -s ' ')
check "the lists open on the point ($got)" test "$got" = \
    '7141 list 79 42 201 24 24 "JOB1"|7144 list 79 105 201 24 24 "2"|7141 list 79 42 201 24 24 "JOB1"|7144 list 79 105 201 24 24 "1"|7141 list 79 42 201 24 24 "*"|7144 list 79 105 201 24 24 "2"|DamApplC 7200|7203 point-id 96 84 176 24 24 " 7 "|'
check "no script errors ($(head -c 300 "$work/err.txt"))" test ! -s "$work/err.txt"

exit $failures
