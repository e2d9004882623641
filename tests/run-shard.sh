#!/usr/bin/env bash
# Runs one share of a Qt Test program's test functions: those whose place in
# the program's list (from 0) leaves `share` when divided by `shares`. Every
# function runs in exactly one share, so the shares together run them all;
# a long program split this way runs on several processors at once.
#
#   run-shard.sh <test program> <share> <shares>
set -euo pipefail
program=$1 share=$2 shares=$3
mapfile -t functions < <("$program" -functions 2>/dev/null | sed -n 's/()$//p')
if [ ${#functions[@]} -eq 0 ]; then
  echo "run-shard.sh: $program lists no test functions" >&2
  exit 1
fi
mine=()
for i in "${!functions[@]}"; do
  if [ $(( i % shares )) -eq "$share" ]; then
    mine+=("${functions[$i]}")
  fi
done
if [ ${#mine[@]} -eq 0 ]; then
  echo "run-shard.sh: share $share of $shares of $program is empty" >&2
  exit 0
fi
exec "$program" "${mine[@]}"
