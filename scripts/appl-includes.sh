#!/usr/bin/env bash
# The include graph between the folders of src/appl: which folder takes
# headers from which, and the circles that this makes.
#   scripts/appl-includes.sh [SRC]            folder -> folder edges and circles
#   scripts/appl-includes.sh --check ALLOW [SRC]
# --check fails (exit 1) for every include of one program folder's header
# from another program folder that ALLOW does not name, for every program
# header that a common folder takes, and for every line of ALLOW that no
# include uses any more. A line of ALLOW reads
#   FOLDER appl/OTHER/HEADER.h  why the one program needs the other's header
# where FOLDER and the header may hold * for any characters.
set -euo pipefail
# The folders that every program may use: the common services and the
# station library. They take no program's header themselves.
common="com stnset"
allow=
if [ "${1:-}" = --check ]; then
  allow=$(realpath "${2:?--check needs the allow-list}")
  [ -r "$allow" ] || { echo "cannot read the allow-list $allow" >&2; exit 2; }
  shift 2
fi
src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}
cd "$src"

# from-folder, header, file:line, one line per include that crosses folders.
includes=$(grep -rnE --include='*.h' --include='*.cpp' \
                '^[[:space:]]*#[[:space:]]*include[[:space:]]*"appl/[^/"]+/[^"]+"' appl |
           sed -E 's#^(appl/([^/]+)/[^:]*:[0-9]+):.*"(appl/([^/"]+)/[^"]+)".*#\2 \4 \3 \1#' |
           awk '$1 != $2 { print $1, $3, $4 }' | sort)

if [ -z "$allow" ]; then
  echo "$includes" | awk '
    { split($2, p, "/"); n[$1 " -> " p[2]]++ }
    END { for (e in n) printf "%s (%d)\n", e, n[e] }' | sort
  # Circles: the strongly connected folders, found from the closure of
  # the folder graph (a few dozen folders, so the cubic closure is cheap).
  echo "$includes" | awk '
    { split($2, p, "/"); reach[$1, p[2]] = 1; node[$1]; node[p[2]] }
    END {
      for (k in node) for (i in node) if ((i, k) in reach)
        for (j in node) if ((k, j) in reach) reach[i, j] = 1
      for (i in node) {
        if (i in seen) continue
        members = i; count = 1; seen[i]
        for (j in node) if (j != i && (i, j) in reach && (j, i) in reach) {
          members = members " " j; count++; seen[j]
        }
        if (count > 1) print members
      }
    }' | while read -r members; do
      members=$(printf "%s\n" $members | sort | tr "\n" " ")
      files=$(for m in $members; do ls "appl/$m"; done | grep -cE "\.(h|cpp)$")
      echo "circle of $(wc -w <<<"$members") folders, $files files: $members"
    done
  exit 0
fi

# The check: the common folders take no program header, and programs take
# each other's only where the allow-list says why.
echo "$includes" | awk -v allow="$allow" -v common="$common" '
  function glob(g) { gsub(/\./, "\\.", g); gsub(/\*/, ".*", g); return "^" g "$" }
  BEGIN {
    n = split(common, c, " ")
    for (i = 1; i <= n; i++) isCommon[c[i]]
    while ((getline line < allow) > 0) {
      if (line ~ /^[[:space:]]*(#|$)/) continue
      split(line, w, " ")
      if (w[3] == "") { printf "%s: no reason given: %s\n", allow, line; bad++ }
      rules++; from[rules] = glob(w[1]); header[rules] = glob(w[2]); text[rules] = w[1] " " w[2]; used[rules] = 0
    }
  }
  NF < 3 { next }
  {
    split($2, p, "/")
    if ($1 in isCommon) {
      if (!(p[2] in isCommon)) { printf "%s: the common folder %s takes a program header: %s\n", $3, $1, $2; bad++ }
      next
    }
    if (p[2] in isCommon) next
    for (r = 1; r <= rules; r++) if ($1 ~ from[r] && $2 ~ header[r]) { used[r]++; next }
    printf "%s: %s takes another program'"'"'s header: %s\n", $3, $1, $2; bad++
  }
  END {
    for (r = 1; r <= rules; r++) if (!used[r]) { printf "%s: no include needs any more: %s\n", allow, text[r]; bad++ }
    exit bad > 0
  }'
