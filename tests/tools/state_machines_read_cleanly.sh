#!/usr/bin/env bash
# Every state machine under the resources reads cleanly with the inspection
# tool, as the app would read it: each curve drives a property its object has,
# each clip and state exists. Prints the problems of each file that has some.
#   state_machines_read_cleanly.sh <animation-inspect> <resources root>
set -uo pipefail
inspect=$1
root=$2
failed=0
count=0
while IFS= read -r file; do
  machine=${file#"$root"/}
  machine=${machine%.xml}
  count=$((count + 1))
  if ! problems=$("$inspect" "$root" "$machine" 2>&1 >/dev/null); then
    echo "$machine:"
    echo "$problems"
    failed=1
  fi
done < <(grep -rl --include='*.xml' '<stateMachine' "$root" | sort)
if [ "$count" -eq 0 ]; then
  echo "no state machine found below $root"
  exit 1
fi
exit $failed
