#!/bin/sh
# Installs the build into a scratch prefix, moves the prefix elsewhere (the program must find its
# content relative to itself, not where it was installed or built), and plays the campus demo
# from there. Then takes the installed content away: the program must say which folder it looked
# for instead of falling back on the source tree's content.
# The scratch folder lies outside the build folder, where a program of the build would still
# read the source tree's content.
#     install_plays.sh BUILD_FOLDER
set -eu
build=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/firebell-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
mv "$scratch/prefix" "$scratch/moved"
program=$scratch/moved/bin/firebell
content=$scratch/moved/share/firebell/content

out=$("$program" run --data "$scratch/data" --script "$content/campaigns/campus/demo.scenario" 2>&1) || {
  echo "$out"
  echo "install_plays: the installed program failed to play the demo" >&2
  exit 1
}
echo "$out" | tail -n 3
echo "$out" | grep -q "expectations held"

mv "$content" "$scratch/content-away"
if out=$("$program" campaigns 2>&1); then
  echo "$out"
  echo "install_plays: the installed program ran without its content" >&2
  exit 1
fi
echo "$out"
echo "$out" | grep -q "share/firebell/content"
