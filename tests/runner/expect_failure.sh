#!/usr/bin/env bash
# Runs a command that must fail: passes when it exits non-zero and its output (standard output and
# error together) matches every given pattern.
#
#   expect_failure.sh [--match REGEX]... [--fresh DIR]... [--absent FILE]... [--path DIR]
#                     -- COMMAND [ARGS...]
#   --fresh DIR    DIR is deleted before the command runs
#   --absent FILE  FILE must not exist after the command ran
#   --path DIR     DIR goes first in the command's PATH
set -uo pipefail
patterns=()
fresh=()
absent=()
path_first=
while [ $# -gt 0 ]; do
  case "$1" in
    --match) patterns+=("$2"); shift 2 ;;
    --fresh) fresh+=("$2"); shift 2 ;;
    --absent) absent+=("$2"); shift 2 ;;
    --path) path_first=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "expect_failure: unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] || { echo "expect_failure: no command" >&2; exit 2; }

for d in "${fresh[@]}"; do rm -rf "$d" "$d.lock"; done
output=$(mktemp)
trap 'rm -f "$output"' EXIT
if [ -n "$path_first" ]; then
  PATH="$path_first:$PATH" "$@" >"$output" 2>&1
else
  "$@" >"$output" 2>&1
fi
rc=$?
cat "$output"
echo "expect_failure: the command exited with $rc"

status=0
if [ $rc -eq 0 ]; then
  echo "expect_failure: FAILED: the command succeeded, it should have failed"
  status=1
fi
for p in "${patterns[@]}"; do
  if ! grep -qE -- "$p" "$output"; then
    echo "expect_failure: FAILED: no line of the output matches: $p"
    status=1
  fi
done
for f in "${absent[@]}"; do
  if [ -e "$f" ]; then
    echo "expect_failure: FAILED: $f exists"
    status=1
  fi
done
[ $status -eq 0 ] && echo "expect_failure: the command failed as expected"
exit $status
