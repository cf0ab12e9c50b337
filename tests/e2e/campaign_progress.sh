#!/bin/sh
# A win in one campaign unlocks nothing in another: the campus's level 1 is won on a data
# folder, then the school's level screen on the same folder still opens only its first level,
# while the campus's opens its second.
firebell=$1
here=$(dirname "$0")
dir=$(mktemp -d) || exit 2
trap 'rm -rf "$dir"' EXIT
"$firebell" run 3 --campaign campus --data "$dir" --set Level=1 --set levelCondiotions=1 \
  --script "$here/level1_finish_zone.scenario" || exit 1
"$firebell" run 2 --campaign school --data "$dir" --script "$here/school_untouched.scenario" || exit 1
"$firebell" run 2 --campaign campus --data "$dir" --script "$here/campus_unlocked.scenario"
