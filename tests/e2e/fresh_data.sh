#!/bin/sh
# Runs the given command with a data folder of its own, so every scenario starts from a fresh
# save, and removes the folder afterwards.
dir=$(mktemp -d) || exit 2
trap 'rm -rf "$dir"' EXIT
"$@" --data "$dir"
